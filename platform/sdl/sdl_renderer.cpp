#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/assets.h"
#include "platform/draw/screen.h"

namespace snack {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_Rect pixelRect(const Rect& r) {
  const int x0 = int(std::lround(r.min.x)), y0 = int(std::lround(r.min.y));
  return {x0, y0, int(std::lround(r.max.x)) - x0, int(std::lround(r.max.y)) - y0};
}

}  // namespace

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, const Options& options)
    : engine_(engine),
      renderer_(renderer),
      options_(options),
      art_(renderer, engine.assets(), engine.log()),
      text_(renderer),
      painter_(renderer) {
  const std::string dir = options_.fontDir.empty() ? engine.assets().root() + "/fonts" : options_.fontDir;
  if (std::string error; !text_.loadFonts(dir, &error)) engine.log().error(error);
}

void SdlRenderer::render(ObjectHost& host) {
  Engine& engine = host.engine();
  const int next = 1 - shown_;
  buildDrawList(engine, lists_[next]);
  const bool same = lists_[next].looksLike(lists_[shown_]);
  frameChanged_ = !valid_ || !same;
  if (!frameChanged_) return;
  ++(same ? repaintedFrames_ : changedFrames_);
  shown_ = next;
  valid_ = options_.paintOnRender;
  if (options_.paintOnRender) paint();
}

void SdlRenderer::dropCaches() {
  painter_.clearCaches();  // copies of art textures: before them
  art_.dropTextures();
  text_.clear();
}

SdlRenderer::Mapping SdlRenderer::mappingFor(DrawPass pass, const DrawList& list) const {
  const Screen& screen = engine_.screen();
  const Rect& vp = screen.viewport();
  Mapping m;
  switch (pass) {
    case DrawPass::World: {
      const Vec2 view = list.view.size();
      if (view.x <= 0 || view.y <= 0) break;
      m.sx = (vp.max.x - vp.min.x) / view.x;
      m.sy = -(vp.max.y - vp.min.y) / view.y;
      m.ox = vp.min.x - list.view.min.x * m.sx;
      m.oy = vp.min.y - list.view.max.y * m.sy;
      break;
    }
    case DrawPass::Screen:
    case DrawPass::Front:
      m.sx = m.sy = screen.scale();
      m.ox = vp.min.x;
      m.oy = vp.min.y;
      break;
    case DrawPass::Overlay:
      break;
  }
  return m;
}

void SdlRenderer::beginPass(DrawPass pass) {
  if (pass == DrawPass::Overlay) {
    painter_.setClip(nullptr);
    return;
  }
  // Art beyond the camera's view (customers walking in) must not show on the bars.
  const SDL_Rect clip = pixelRect(engine_.screen().viewport());
  painter_.setClip(&clip);
}

void SdlRenderer::prepareArt(const DrawList& list) {
  frameSprites_.clear();
  for (const DrawCommand& cmd : list.commands())
    if (cmd.sprite) frameSprites_.push_back(cmd.sprite);
  std::sort(frameSprites_.begin(), frameSprites_.end());
  frameSprites_.erase(std::unique(frameSprites_.begin(), frameSprites_.end()), frameSprites_.end());
  art_.prepareAll(frameSprites_, engine_.screen().scale());
}

void SdlRenderer::fillBars(const SDL_Rect& vp) {
  const Screen& screen = engine_.screen();
  const int w = screen.width(), h = screen.height();
  const SDL_Rect bars[] = {{0, 0, w, vp.y},
                           {0, vp.y + vp.h, w, h - vp.y - vp.h},
                           {0, vp.y, vp.x, vp.h},
                           {vp.x + vp.w, vp.y, w - vp.x - vp.w, vp.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
}

bool SdlRenderer::coversViewport(const DrawList& list, const SDL_Rect& vp) {
  const std::vector<DrawCommand>& commands = list.commands();
  if (commands.empty() || commands.front().pass != DrawPass::World) return false;
  const DrawCommand& first = commands.front();
  if (first.kind != DrawCommand::Kind::Quad || !first.sprite || first.rotation != 0 || first.fill != FillMethod::None ||
      first.color.a < 1)
    return false;
  const SvgTexture* t = art_.texture(*first.sprite, engine_.screen().scale());
  if (!t || !t->opaque) return false;
  const Mapping m = mappingFor(DrawPass::World, list);
  const SDL_FPoint c = m.point(first.center);
  const float hw = first.size.x * std::fabs(m.sx) * 0.5f, hh = first.size.y * std::fabs(m.sy) * 0.5f;
  // Every pixel centre of the viewport inside the picture (a background drawn to fit it exactly).
  return c.x - hw <= float(vp.x) + 0.5f && c.x + hw >= float(vp.x + vp.w) - 0.5f && c.y - hh <= float(vp.y) + 0.5f &&
         c.y + hh >= float(vp.y + vp.h) - 0.5f;
}

void SdlRenderer::paint(const DrawList& list) {
  prepareArt(list);
  const Screen& screen = engine_.screen();
  painter_.setClip(nullptr);
  const SDL_Rect vp = pixelRect(screen.viewport());
  fillBars(vp);
  // The camera's colour, unless the first picture of the world hides all of it anyway.
  if (!list.hasCamera || !coversViewport(list, vp)) {
    SDL_Color bg = list.hasCamera ? toSdl(list.background) : kBarColor;
    bg.a = 255;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderFillRect(renderer_, &vp);
  }
  const double now = double(SDL_GetTicks64()) / 1000.0;
  now_ = now;
  ++paints_;
  // Only a software renderer may be asked for its surface: a GPU window has none.
  painter_.beginFrame(now, painter_.software() && options_.target ? options_.target() : nullptr);
  bool started = false;
  DrawPass pass = DrawPass::World;
  Mapping m;
  for (const DrawCommand& cmd : list.commands()) {
    if (cmd.pass == DrawPass::World && !list.hasCamera) continue;
    if (!started || cmd.pass != pass) {
      started = true;
      pass = cmd.pass;
      beginPass(pass);
      m = mappingFor(pass, list);
    }
    if (cmd.kind == DrawCommand::Kind::Text)
      paintText(cmd, list.text(cmd), m, now);
    else
      paintQuad(cmd, m);
  }
  painter_.setClip(nullptr);
  text_.evictUnused(now);
  art_.evictUnused(now);
}

void SdlRenderer::paintQuad(const DrawCommand& cmd, const Mapping& m) {
  PixelBox box;
  box.center = m.point(cmd.center);
  box.size = {cmd.size.x * std::fabs(m.sx), cmd.size.y * std::fabs(m.sy)};
  box.angle = -cmd.rotation;  // SDL turns clockwise as seen
  box.flipX = cmd.flipX;
  box.flipY = cmd.flipY;
  QuadLook look;
  look.tint = toSdl(cmd.color);
  look.fill = cmd.fill;
  look.fillAmount = cmd.fillAmount;
  look.fillOrigin = cmd.fillOrigin;
  look.fillClockwise = cmd.fillClockwise;
  if (cmd.sprite) {
    look.texture = art_.textureAt(*cmd.sprite, engine_.screen().scale(), box.size.x, box.size.y, paints_,
                                  options_.steadyFrames, now_);
    if (!look.texture) return;  // logged by the cache
  }
  painter_.draw(box, look);
}

void SdlRenderer::paintText(const DrawCommand& cmd, std::string_view text, const Mapping& m, double now) {
  const float k = std::fabs(m.sx);
  TextStyle style;
  style.pixelSize = int(std::lround(cmd.fontSize * k));
  if (style.pixelSize < 1 || cmd.color.a <= 0) return;
  style.bold = cmd.bold;
  style.fill = toSdl(cmd.color);
  style.fill.a = 255;
  if (cmd.outlineWidth > 0 && cmd.outlineColor.a > 0) {
    style.outlinePixels = std::max(1, int(std::lround(cmd.outlineWidth * k)));
    style.outline = toSdl(cmd.outlineColor);
    style.outline.a = channel(cmd.outlineColor.a / cmd.color.a);  // drawing applies the fill's alpha
  }
  const float boxWidth = cmd.size.x * k;
  // Words wrap at the box's width; a single word never breaks.
  if (text.find(' ') != std::string_view::npos && boxWidth >= 1) style.wrapWidth = int(std::lround(boxWidth));
  style.align = cmd.align;
  const TextTexture* t = text_.render(text, style, now);
  if (!t) return;

  float dx = 0;
  if (cmd.align == TextAlign::Left) dx = -boxWidth * 0.5f + t->width * 0.5f;
  if (cmd.align == TextAlign::Right) dx = boxWidth * 0.5f - t->width * 0.5f;
  const float angle = -cmd.rotation;
  const float c = std::cos(angle * kDegrees), s = std::sin(angle * kDegrees);
  const SDL_FPoint centre = m.point(cmd.center);
  SDL_FRect dst{centre.x + dx * c - t->width * 0.5f, centre.y + dx * s - t->height * 0.5f, float(t->width),
                float(t->height)};
  if (angle == 0) {
    // Glyphs stay sharp on whole pixels.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, channel(cmd.color.a));
  if (angle == 0)
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

}  // namespace snack
