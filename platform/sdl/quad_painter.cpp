#include "platform/sdl/quad_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/sdl/svg_texture_cache.h"

namespace snack {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// One row of RGB888 pixels blended with c, as SDL blends: each channel v becomes
// v * (255 - a) / 255 + c * a / 255, both quotients floored. floor(x / 255) of a product of two
// bytes is (x + 1 + (x >> 8)) >> 8 exactly, and stays within 16 bits, so the pixels are taken as
// 16-bit lanes (blue and red in the low bytes, green and the unused byte in the high ones), four
// pixels at a time where the compiler has vectors.
void blendRow(uint32_t* row, int n, SDL_Color c) {
  const uint32_t a = c.a, keep = 255 - a;
  const uint32_t addR = c.r * a / 255, addG = c.g * a / 255, addB = c.b * a / 255;
  int x = 0;
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  using Lanes = uint16_t __attribute__((vector_size(16)));
  const uint16_t r = uint16_t(addR), g = uint16_t(addG), b = uint16_t(addB);
  const Lanes addLow{b, r, b, r, b, r, b, r}, addHigh{g, 0, g, 0, g, 0, g, 0};
  const Lanes kept{0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF};  // the unused byte is 0
  const uint16_t k = uint16_t(keep);
  for (; x + 4 <= n; x += 4) {
    Lanes v;
    std::memcpy(&v, row + x, sizeof v);
    Lanes low = (v & 0xFF) * k, high = (v >> 8) * k;
    low = (low + 1 + (low >> 8)) >> 8;
    high = (high + 1 + (high >> 8)) >> 8;
    const Lanes out = ((low + addLow) | (high + addHigh) << 8) & kept;
    std::memcpy(row + x, &out, sizeof out);
  }
#endif
  for (; x < n; ++x) {
    const uint32_t p = row[x];
    auto blend = [keep](uint32_t v, uint32_t add) {
      const uint32_t kept = v * keep;
      return ((kept + 1 + (kept >> 8)) >> 8) + add;
    };
    row[x] = blend(p >> 16 & 0xFF, addR) << 16 | blend(p >> 8 & 0xFF, addG) << 8 | blend(p & 0xFF, addB);
  }
}

// Where a ray from the square's centre at angle phi (degrees clockwise from up, as seen) leaves
// the unit texture square (u right, v down).
SDL_FPoint squareEdge(float phi) {
  const float dx = std::sin(phi * kDegrees), dy = -std::cos(phi * kDegrees);
  // Stretches the direction until its longer component is 0.5, the distance from centre to edge.
  // At 45 degrees both components are about 0.707 long, so t is about 0.707 and the result is the
  // top right corner (1, 0). The clamp removes rounding overshoot.
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {std::clamp(0.5f + dx * t, 0.0f, 1.0f), std::clamp(0.5f + dy * t, 0.0f, 1.0f)};
}

// The start of a radial fill, degrees clockwise from up, for DrawCommand::fillOrigin.
float radialStart(int origin) {
  switch (origin) {
    case 1: return 90;   // right
    case 2: return 0;    // top
    case 3: return 270;  // left
    default: return 180;  // bottom
  }
}

}  // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  // The cache exists only for a software renderer, and its presence doubles as the software flag
  // elsewhere in the class.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    turned_ = std::make_unique<TurnedTextureCache>(renderer_);
}

void QuadPainter::beginFrame(double now, SDL_Surface* target) {
  now_ = now;
  // Left null on an accelerated renderer, which makes blitRuns() decline every picture.
  target_ = turned_ ? target : nullptr;
  if (turned_) turned_->evictUnused(now);
}

void QuadPainter::setClip(const SDL_Rect* clip) {
  SDL_RenderSetClipRect(renderer_, clip);
  clipped_ = clip != nullptr;
  // Copied because blitRuns() writes past the renderer and has to set the same clip on the surface
  // itself.
  if (clip) clip_ = *clip;
}

void QuadPainter::fill(const SDL_FRect& dst, SDL_Color color) {
  if (color.a != 255 && blendFill(dst, color)) return;
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &dst);
}

// SDL's software renderer blends a filled rectangle texel by texel through its generic blender,
// about 3 ns a pixel: a dimming layer over the whole output cost 2.7 ms. This is the same sum
// on the same pixels (the rectangle the renderer would fill, cut to the clip), a row at a time.
bool QuadPainter::blendFill(const SDL_FRect& dst, SDL_Color c) {
  if (!target_ || target_->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target_)) return false;
  SDL_Rect rect{int(dst.x), int(dst.y), std::max(int(dst.w), 1), std::max(int(dst.h), 1)};
  SDL_Rect bounds{0, 0, target_->w, target_->h};
  if (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) return true;
  if (!SDL_IntersectRect(&rect, &bounds, &rect)) return true;
  SDL_RenderFlush(renderer_);  // what was queued before lies under this fill
  for (int y = rect.y; y < rect.y + rect.h; ++y)
    blendRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch) + rect.x, rect.w,
             c);
  return true;
}

bool QuadPainter::blitRuns(const SvgTexture& tex, const SDL_Rect& src, const SDL_FRect& dst, const QuadLook& look) {
  const SDL_Color t = look.tint;
  if (!target_ || !tex.runs || t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255) return false;
  if (dst.w != float(src.w) || dst.h != float(src.h) || dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y))
    return false;
  SDL_RenderFlush(renderer_);  // what was queued before lies under this picture
  SDL_SetClipRect(target_, clipped_ ? &clip_ : nullptr);
  SDL_Rect from = src;
  SDL_Rect to{int(dst.x), int(dst.y), src.w, src.h};
  tex.runsNeeded = now_;
  return SDL_BlitSurface(tex.runs, &from, target_, &to) == 0;
}

void QuadPainter::clearCaches() {
  if (turned_) turned_->clear();
}

void QuadPainter::draw(const PixelBox& box, const QuadLook& look) {
  if (box.size.x <= 0 || box.size.y <= 0 || look.tint.a == 0) return;
  if (look.fill == FillMethod::Radial360 && look.fillAmount < 1) {
    // An amount of 0 or less draws nothing; 1 or more skips this branch and is drawn as a quad.
    if (look.fillAmount > 0) drawRadial(box, look);
    return;
  }
  const Rect uv = fillUv(look.fill, look.fillAmount, look.fillOrigin);
  if (uv.max.x <= uv.min.x || uv.max.y <= uv.min.y) return;
  drawPart(box, look, uv);
}

SDL_Point QuadPainter::tiledOrigin(const PixelBox& box, int width, int height) {
  return {int(std::lround(box.center.x - float(width) * 0.5f)), int(std::lround(box.center.y - float(height) * 0.5f))};
}

void QuadPainter::drawTiles(const PixelBox& box, const SvgTiles& tiles, const QuadLook& look) {
  if (look.tint.a == 0) return;
  const SDL_Point origin = tiledOrigin(box, tiles.width, tiles.height);
  for (size_t i = 0; i < tiles.tiles.size(); ++i) {
    const SvgTexture& t = tiles.tiles[i];
    if (!t.made()) continue;
    const SDL_Rect r = tiles.tileRect(i);
    const SDL_Rect dst{origin.x + r.x, origin.y + r.y, t.width, t.height};
    if (clipped_ && !SDL_HasIntersection(&dst, &clip_)) continue;
    blit(t, SDL_Rect{0, 0, t.width, t.height}, SDL_FRect{float(dst.x), float(dst.y), float(dst.w), float(dst.h)}, look,
         true);
  }
}

void QuadPainter::prepareTexture(SDL_Texture* t, const QuadLook& look) {
  SDL_SetTextureColorMod(t, look.tint.r, look.tint.g, look.tint.b);
  SDL_SetTextureAlphaMod(t, look.tint.a);
}

void QuadPainter::drawPart(const PixelBox& box, const QuadLook& look, const Rect& uv) {
  const float w = box.size.x, h = box.size.y;
  // The kept part's box, relative to the centre, mirrored with the picture by the flips.
  const float x0 = box.flipX ? (0.5f - uv.max.x) * w : (uv.min.x - 0.5f) * w;
  const float y0 = box.flipY ? (0.5f - uv.max.y) * h : (uv.min.y - 0.5f) * h;
  const SDL_FRect dst{box.center.x + x0, box.center.y + y0, (uv.max.x - uv.min.x) * w, (uv.max.y - uv.min.y) * h};
  if (look.texture && look.texture->flat && box.angle == 0) {
    const SDL_Color c = look.texture->flatColor, t = look.tint;
    auto times = [](Uint8 a, Uint8 b) { return Uint8((int(a) * int(b) + 127) / 255); };
    fill(dst, SDL_Color{times(c.r, t.r), times(c.g, t.g), times(c.b, t.b), times(c.a, t.a)});
    return;
  }
  if (!look.texture) {
    if (box.angle == 0) {
      fill(dst, look.tint);
      return;
    }
    const std::array<SDL_FPoint, 4> corners{{{uv.min.x, uv.min.y}, {uv.max.x, uv.min.y}, {uv.max.x, uv.max.y},
                                             {uv.min.x, uv.max.y}}};
    drawFan(box, look, corners.data(), int(corners.size()));
    return;
  }
  const SvgTexture& tex = *look.texture;
  const int sx0 = int(std::lround(uv.min.x * tex.width)), sx1 = int(std::lround(uv.max.x * tex.width));
  const int sy0 = int(std::lround(uv.min.y * tex.height)), sy1 = int(std::lround(uv.max.y * tex.height));
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  const bool whole = src.w == tex.width && src.h == tex.height;
  const int flip = (box.flipX ? SDL_FLIP_HORIZONTAL : 0) | (box.flipY ? SDL_FLIP_VERTICAL : 0);
  if (box.angle == 0 && flip == 0) {
    blit(tex, src, dst, look, true);
    return;
  }
  if (whole && drawTurned(box, look)) return;
  SDL_Texture* texture = tex.drawable(renderer_, now_);
  if (!texture) return;
  prepareTexture(texture, look);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const SDL_FPoint pivot{box.center.x - dst.x, box.center.y - dst.y};
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, box.angle, &pivot, SDL_RendererFlip(flip));
}

bool QuadPainter::turnable(const PixelBox& box, const QuadLook& look) const {
  if (!turned_ || !look.texture || look.texture->flat || (box.angle == 0 && !box.flipX && !box.flipY)) return false;
  if (look.fill == FillMethod::Radial360 ? look.fillAmount < 1 : fillUv(look.fill, look.fillAmount, look.fillOrigin).size() != Vec2{1, 1})
    return false;
  const SvgTexture& tex = *look.texture;
  const float kx = box.size.x / float(tex.width), ky = box.size.y / float(tex.height);
  // A turned copy scales as one picture only when both sides scale alike.
  return std::fabs(kx - ky) <= 0.02f * std::max(kx, ky);
}

void QuadPainter::resolveTurn(const PixelBox& box, QuadLook& look, double now) {
  look.turnResolved = true;
  look.turned = turnable(box, look) ? turned_->get(*look.texture, box.angle, box.flipX, box.flipY, now, nullptr) : nullptr;
}

bool QuadPainter::drawTurned(const PixelBox& box, const QuadLook& look) {
  if (!turned_) return false;
  const SvgTexture& tex = *look.texture;
  const float kx = box.size.x / float(tex.width), ky = box.size.y / float(tex.height);
  if (!look.turnResolved && !turnable(box, look)) return false;
  const SvgTexture* t = look.turnResolved ? look.turned : turned_->get(tex, box.angle, box.flipX, box.flipY, now_, nullptr);
  if (!t) return false;
  const SDL_FRect dst{box.center.x - t->width * kx * 0.5f, box.center.y - t->height * ky * 0.5f, t->width * kx,
                      t->height * ky};
  blit(*t, SDL_Rect{0, 0, t->width, t->height}, dst, look, false);
  return true;
}

void QuadPainter::blit(const SvgTexture& tex, const SDL_Rect& src, SDL_FRect dst, const QuadLook& look, bool solid) {
  if (std::fabs(dst.w - float(src.w)) <= 1 && std::fabs(dst.h - float(src.h)) <= 1) {
    // Within a pixel of the texture's own size: exactly that size, on whole pixels.
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    dst = SDL_FRect{std::round(cx - float(src.w) * 0.5f), std::round(cy - float(src.h) * 0.5f), float(src.w),
                    float(src.h)};
  }
  // Unblended copies are much cheaper in software.
  solid = solid && tex.opaque && look.tint.a == 255;
  if (!solid && blitRuns(tex, src, dst, look)) return;
  SDL_Texture* texture = tex.drawable(renderer_, now_);
  if (!texture) return;
  prepareTexture(texture, look);  // tex may be a turned copy of the look's picture
  SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void QuadPainter::drawRadial(const PixelBox& box, const QuadLook& look) {
  const float sweep = std::clamp(look.fillAmount, 0.0f, 1.0f) * 360;
  const float start = radialStart(look.fillOrigin);
  const float dir = look.fillClockwise ? 1.0f : -1.0f;
  // The corners crossed on the way, as distances along the sweep; at most four.
  std::array<float, 4> cornerAt{};
  for (int k = 0; k < 4; ++k) {
    const float corner = 45.0f + 90.0f * float(k);
    // Adding 720 keeps the value positive for fmod. Starting at the right (90) and going
    // clockwise, the corners at 45, 135, 225 and 315 lie at 315, 45, 135 and 225 along the sweep,
    // hence the sort.
    cornerAt[size_t(k)] = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
  }
  std::sort(cornerAt.begin(), cornerAt.end());
  // Room for the centre, the start, four corners and the end. Half a clockwise turn from the right
  // passes two corners, giving five points and three triangles.
  std::array<SDL_FPoint, 7> uvs{};
  int n = 0;
  uvs[size_t(n++)] = {0.5f, 0.5f};
  uvs[size_t(n++)] = squareEdge(start);
  for (float at : cornerAt)
    if (at > 0 && at < sweep) uvs[size_t(n++)] = squareEdge(start + dir * at);
  uvs[size_t(n++)] = squareEdge(start + dir * sweep);
  drawFan(box, look, uvs.data(), n);
}

SDL_FPoint QuadPainter::boxPoint(const PixelBox& box, SDL_FPoint uv) const {
  float x = (uv.x - 0.5f) * box.size.x, y = (uv.y - 0.5f) * box.size.y;
  // Flips come before the rotation, so the picture is mirrored along its own axes. With y pointing
  // down, a positive angle turns clockwise as seen.
  if (box.flipX) x = -x;
  if (box.flipY) y = -y;
  const float c = std::cos(box.angle * kDegrees), s = std::sin(box.angle * kDegrees);
  return {box.center.x + x * c - y * s, box.center.y + x * s + y * c};
}

void QuadPainter::drawFan(const PixelBox& box, const QuadLook& look, const SDL_FPoint* uvs, int count) {
  std::array<SDL_Vertex, 8> vertices{};
  std::array<int, 18> indices{};
  count = std::min(count, int(vertices.size()));
  for (int i = 0; i < count; ++i)
    vertices[size_t(i)] = SDL_Vertex{boxPoint(box, uvs[i]), look.tint, uvs[i]};
  int m = 0;
  for (int i = 1; i + 1 < count; ++i) {
    indices[size_t(m++)] = 0;
    indices[size_t(m++)] = i;
    indices[size_t(m++)] = i + 1;
  }
  SDL_Texture* texture = look.texture ? look.texture->drawable(renderer_, now_) : nullptr;
  if (look.texture && !texture) return;
  if (texture) {
    // The vertex colour carries the tint.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), count, indices.data(), m);
}

}  // namespace snack
