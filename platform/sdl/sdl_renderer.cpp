/*
 * Turns the engine's draw lists into pixels and repaints as little as it can. render() builds a
 * list in the spare one of two slots, stops when it looks like the shown one, and otherwise runs
 * resolve(), findDamage() and paintDamage() on it; paint() does the same with the whole output as
 * damage. resolve() leaves one Painted entry per command, under the same index, and the damage and
 * painting steps work from those. The entries point into the art and text caches, so unused
 * pictures are evicted only after painting.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/scene/assets.h"
#include "platform/draw/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace snack {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Around a command's box: filtering, SDL's rounding of its rectangles and turned copies' edges
// all stay within this.
constexpr int kBoundsMargin = 2;

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Rounds the edges rather than the size, so rectangles that share an edge still meet. From 10.4 to
// 20.6 gives x 10 and width 11, where rounding the width of 10.2 would give 10.
SDL_Rect pixelRect(const Rect& r) {
  const int x0 = int(std::lround(r.min.x)), y0 = int(std::lround(r.min.y));
  return {x0, y0, int(std::lround(r.max.x)) - x0, int(std::lround(r.max.y)) - y0};
}

// PixelRect holds edges, the far ones just past the last pixel, where SDL_Rect holds a size: x 10
// with w 30 becomes 10 to 40.
PixelRect fromSdl(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
SDL_Rect toSdl(const PixelRect& r) { return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}; }

// The whole pixels under a box of size w x h centred on c and turned by angle degrees.
PixelRect boundsOf(SDL_FPoint c, float w, float h, float angle) {
  // Half extents of the upright box around the turned one: 100 x 20 turned by 90 degrees gives hx
  // 10 and hy 50. The absolute values make it work for angles in every quadrant.
  const float cs = std::fabs(std::cos(angle * kDegrees)), sn = std::fabs(std::sin(angle * kDegrees));
  const float hx = (w * cs + h * sn) * 0.5f, hy = (w * sn + h * cs) * 0.5f;
  // A position or size that is not finite gives the empty rectangle, so the command counts as not
  // showing.
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(hx) || !std::isfinite(hy)) return {};
  // Far beyond any output: clamped before the conversion so the int cannot overflow.
  auto whole = [](float v) { return int(std::clamp(v, -1e8f, 1e8f)); };
  return PixelRect{whole(std::floor(c.x - hx)), whole(std::floor(c.y - hy)), whole(std::ceil(c.x + hx)),
                   whole(std::ceil(c.y + hy))}
      .grown(kBoundsMargin);
}

}  // namespace

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, const Options& options)
    : engine_(engine),
      renderer_(renderer),
      options_(options),
      art_(renderer, engine.assets(), engine.log()),
      text_(renderer),
      painter_(renderer),
      canvas_(renderer) {
  const std::string dir = options_.fontDir.empty() ? engine.assets().root() + "/fonts" : options_.fontDir;
  if (std::string error; !text_.loadFonts(dir, &error)) engine.log().error(error);
}

void SdlRenderer::render(ObjectHost& host) {
  Engine& engine = host.engine();
  // The other slot keeps the shown frame whole, because findDamage() reads the lists and the
  // Painted entries of both.
  const int next = 1 - shown_;
  buildDrawList(engine, lists_[next]);
  const bool same = lists_[next].looksLike(lists_[shown_]);
  // An equal list is still painted when the pixels on screen were lost.
  frameChanged_ = !valid_ || !same;
  if (!frameChanged_) return;
  ++(same ? repaintedFrames_ : changedFrames_);
  // Read before valid_ is overwritten below: only a frame that is still on screen can be repainted
  // in part.
  const bool onScreen = valid_;
  const int before = shown_;
  shown_ = next;
  // Without painting on render this stays false, so each render() reports a changed frame and the
  // list is kept for paint().
  valid_ = options_.paintOnRender;
  if (!options_.paintOnRender) return;
  resolve(lists_[shown_], painted_[shown_], sceneChanged(engine));
  const Screen& screen = engine_.screen();
  damage_.reset(PixelRect{0, 0, screen.width(), screen.height()});
  if (onScreen && options_.partial)
    findDamage(before, shown_);
  else
    damage_.addWhole();
  paintDamage(lists_[shown_], painted_[shown_]);
}

void SdlRenderer::paint(const DrawList& list) {
  // Another list than the one shown (a headless picture): what is on screen is no longer known.
  const bool shownList = &list == &lists_[shown_];
  if (!shownList) valid_ = false;
  // The shown list painted again keeps the current paint number, but the very first paint has none
  // to reuse and takes a new one. A foreign list overwrites the shown frame's entries here; with
  // valid_ false, the next render() does not compare against them.
  resolve(list, painted_[shown_], false, shownList && paints_ > 0);
  const Screen& screen = engine_.screen();
  damage_.reset(PixelRect{0, 0, screen.width(), screen.height()});
  damage_.addWhole();
  paintDamage(list, painted_[shown_]);
}

// Freed pictures leave holes in the heap, which the allocator keeps: their pages go back to the
// system, so that memory follows what is held rather than the most ever held.
void SdlRenderer::returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool SdlRenderer::sceneChanged(Engine& engine) {
  const Scene& scene = engine.scenes().active();
  // The name is compared too, since a new scene may be allocated at the address of a freed one.
  // The stored pointer is only compared, never followed.
  if (&scene == shownScene_ && scene.name() == shownSceneName_) return false;
  const bool first = shownScene_ == nullptr;
  shownScene_ = &scene;
  shownSceneName_ = scene.name();
  // The first scene does not count as a change: there is no earlier scene whose art could be
  // freed.
  return !first;
}

void SdlRenderer::finishFrame() {
  if (canvas_.bound()) {
    canvas_.show();
    return;
  }
  // SDL may hold draw calls back in a queue; with no canvas to show, the flush carries them out
  // before the present.
  SDL_RenderFlush(renderer_);
}

void SdlRenderer::dropCaches() {
  painter_.clearCaches();  // copies of art textures: before them
  art_.dropTextures();
  text_.clear();
  canvas_.release();
  // The released canvas held the frame, so it must be painted whole. The Painted entries still
  // point at freed textures, but render() and paint() both resolve again before they draw.
  invalidate();
}

SdlRenderer::Mapping SdlRenderer::mappingFor(DrawPass pass, const DrawList& list) const {
  const Screen& screen = engine_.screen();
  const Rect& vp = screen.viewport();
  Mapping m;
  switch (pass) {
    case DrawPass::World: {
      const Vec2 view = list.view.size();
      // An empty view would divide by zero; the mapping then stays the identity.
      if (view.x <= 0 || view.y <= 0) break;
      // World y grows upwards and output y downwards, hence the negative sy and the use of
      // view.max.y. With a view of -5..5 by -3..3 on a viewport of 1000 x 600 at 0,0: sx 100, ox
      // 500, sy -100, oy 300. World (0, 3) lands on (500, 0), the middle of the top edge.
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
      // Overlay commands are already in output pixels, so the identity mapping stands.
      break;
  }
  return m;
}

// Art beyond the camera's view (customers walking in) must not show on the bars; overlays cover
// the bars too.
PixelRect SdlRenderer::passClip(DrawPass pass) const {
  const Screen& screen = engine_.screen();
  if (pass == DrawPass::Overlay) return PixelRect{0, 0, screen.width(), screen.height()};
  // Rounded by the same function as the viewport that fillBars() gets, so the clip ends exactly
  // where the bars begin.
  return fromSdl(pixelRect(screen.viewport()));
}

// Goes over the commands twice, with prepareArt() in between: the first pass gives quads their box
// and bounds, the second gives quads and texts their pictures. A command that is skipped keeps a
// default entry with empty bounds, as World commands do when there is no camera.
void SdlRenderer::resolve(const DrawList& list, std::vector<Painted>& out, bool newScene, bool again) {
  now_ = double(SDL_GetTicks64()) / 1000.0;
  if (!again) ++paints_;
  const std::vector<DrawCommand>& commands = list.commands();
  out.assign(commands.size(), Painted{});
  // Geometry first, so that only the art of what shows is rasterized.
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& cmd = commands[i];
    // Texts wait for the second pass, because their bounds depend on the size of the rendered
    // texture.
    if (cmd.kind != DrawCommand::Kind::Quad || (cmd.pass == DrawPass::World && !list.hasCamera)) continue;
    const Mapping m = mappingFor(cmd.pass, list);
    PixelBox& box = out[i].box;
    box.center = m.point(cmd.center);
    // The World mapping has a negative sy, so the scale is made positive to keep the size
    // positive.
    box.size = {cmd.size.x * std::fabs(m.sx), cmd.size.y * std::fabs(m.sy)};
    box.angle = -cmd.rotation;  // SDL turns clockwise as seen
    box.flipX = cmd.flipX;
    box.flipY = cmd.flipY;
    if (box.size.x > 0 && box.size.y > 0 && cmd.color.a > 0)
      out[i].bounds = boundsOf(box.center, box.size.x, box.size.y, box.angle).intersection(passClip(cmd.pass));
    // Only an upright, unflipped and completely filled picture can be tiled. The size is rounded
    // just as in tileRequest(), so the question and the later request speak of the same picture.
    out[i].tiled = cmd.sprite && !out[i].bounds.empty() && box.angle == 0 && !box.flipX && !box.flipY &&
                   cmd.fill == FillMethod::None &&
                   art_.drawsInTiles(*cmd.sprite, int(std::lround(box.size.x)), int(std::lround(box.size.y)),
                                     int64_t(engine_.screen().width()) * engine_.screen().height());
  }
  prepareArt(list, out, newScene);
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& cmd = commands[i];
    if (cmd.pass == DrawPass::World && !list.hasCamera) continue;
    const Mapping m = mappingFor(cmd.pass, list);
    if (cmd.kind == DrawCommand::Kind::Text)
      resolveText(cmd, list.text(cmd), m, out[i]);
    else if (!out[i].bounds.empty())
      resolveQuad(cmd, m, out[i]);
  }
}

void SdlRenderer::resolveQuad(const DrawCommand& cmd, const Mapping&, Painted& p) {
  QuadLook& look = p.quad;
  look.tint = toSdl(cmd.color);
  look.fill = cmd.fill;
  look.fillAmount = cmd.fillAmount;
  look.fillOrigin = cmd.fillOrigin;
  look.fillClockwise = cmd.fillClockwise;
  if (!cmd.sprite) return;
  if (p.tiled) {
    const SvgTextureCache::TileRequest r = tileRequest(*cmd.sprite, p);
    p.tiles = art_.tilesAt(*cmd.sprite, r.width, r.height, r.visible, now_);
    // Empty bounds make paintRect() skip the command, which would otherwise reach painter_.draw()
    // without a texture.
    if (!p.tiles) p.bounds = {};
    p.look = p.tiles ? p.tiles->id : 0;
    return;
  }
  look.texture = art_.textureAt(*cmd.sprite, engine_.screen().scale(), p.box.size.x, p.box.size.y, paints_,
                                options_.steadyFrames, now_);
  if (!look.texture) {  // logged by the cache
    p.bounds = {};
    return;
  }
  p.look = look.texture->id;
  if (painter_.software()) {
    painter_.resolveTurn(p.box, look, now_);
    // findDamage() compares nothing but look for matched commands, so this bit is what makes a
    // switch to or from a turned copy count as damage. Texture ids have to stay below that bit.
    if (look.turned) p.look |= 1u << 31;  // drawn from a turned copy: another picture than turned
  }
  const SvgTexture& t = *look.texture;
  const bool fan = look.fill == FillMethod::Radial360 && look.fillAmount < 1;
  // Up to one pixel of difference is not counted as stretching: a texture 64 wide drawn at 64.6 is
  // not stretched, at 70 it is.
  p.stretched = painter_.software() && !t.flat && !fan &&
                (std::fabs(p.box.size.x - float(t.width)) > 1 || std::fabs(p.box.size.y - float(t.height)) > 1);
}

void SdlRenderer::resolveText(const DrawCommand& cmd, std::string_view text, const Mapping& m, Painted& p) {
  const float k = std::fabs(m.sx);
  TextStyle style;
  style.pixelSize = int(std::lround(cmd.fontSize * k));
  // Returning here leaves the bounds empty, so a text that is invisible or under half a pixel high
  // costs no texture.
  if (style.pixelSize < 1 || cmd.color.a <= 0) return;
  style.bold = cmd.bold;
  style.fill = toSdl(cmd.color);
  // The texture is made with a solid fill and drawText() applies the alpha, so the style's fill
  // stays the same while a text fades.
  style.fill.a = 255;
  if (cmd.outlineWidth > 0 && cmd.outlineColor.a > 0) {
    style.outlinePixels = std::max(1, int(std::lround(cmd.outlineWidth * k)));
    style.outline = toSdl(cmd.outlineColor);
    // Outline alpha 0.4 on text alpha 0.8 is stored as 0.5, and drawing at 0.8 brings it back to
    // 0.4. The quotient is clamped to 1, so an outline never comes out more opaque than its fill.
    style.outline.a = channel(cmd.outlineColor.a / cmd.color.a);  // drawing applies the fill's alpha
  }
  const float boxWidth = cmd.size.x * k;
  // Words wrap at the box's width; a single word never breaks.
  if (text.find(' ') != std::string_view::npos && boxWidth >= 1) style.wrapWidth = int(std::lround(boxWidth));
  style.align = cmd.align;
  const TextTexture* t = text_.renderSteady(text, style, now_, paints_, options_.steadyFrames);
  if (!t) return;
  // A text whose size keeps changing is drawn from the texture of an earlier size, stretched.
  const float stretch = float(style.pixelSize) / float(t->pixelSize);
  const float w = float(t->width) * stretch, h = float(t->height) * stretch;
  p.stretched = stretch != 1 && painter_.software();

  float dx = 0;
  // Offset of the text's middle from the box's middle: a text 80 wide, left-aligned in a box of
  // 200, gets -100 + 40 = -60. Centred text keeps 0.
  if (cmd.align == TextAlign::Left) dx = -boxWidth * 0.5f + w * 0.5f;
  if (cmd.align == TextAlign::Right) dx = boxWidth * 0.5f - w * 0.5f;
  const float angle = -cmd.rotation;
  const float c = std::cos(angle * kDegrees), s = std::sin(angle * kDegrees);
  const SDL_FPoint centre = m.point(cmd.center);
  // The offset is turned along with the text, so aligned text stays at its edge of a rotated box.
  SDL_FRect dst{centre.x + dx * c - w * 0.5f, centre.y + dx * s - h * 0.5f, w, h};
  if (angle == 0 && stretch == 1) {
    // Glyphs stay sharp on whole pixels.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  p.text = t;
  p.look = t->id;
  p.textRect = dst;
  p.textAngle = angle;
  p.bounds = boundsOf({dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, dst.w, dst.h, angle).intersection(passClip(cmd.pass));
}

// A scene's art that the next one does not show would otherwise stay until it ages out, and be
// held beside the new scene's while that is rasterized: it goes first.
void SdlRenderer::prepareArt(const DrawList& list, const std::vector<Painted>& painted, bool newScene) {
  frameSprites_.clear();
  keptSprites_.clear();
  tileRequests_.clear();
  const std::vector<DrawCommand>& commands = list.commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const Painted& p = painted[i];
    if (!commands[i].sprite || p.bounds.empty()) continue;
    // Tiled sprites belong in this list too, or keepOnly() would not be told to spare them;
    // frameSprites_ holds only those that need a whole texture.
    keptSprites_.push_back(commands[i].sprite);
    if (p.tiled)
      tileRequests_.push_back(tileRequest(*commands[i].sprite, p));
    else
      frameSprites_.push_back(commands[i].sprite);
  }
  for (std::vector<const SpriteAsset*>* v : {&frameSprites_, &keptSprites_}) {
    // unique() drops only neighbouring duplicates, so the pointers are sorted first. A sprite
    // drawn by ten commands is then asked for once.
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  if (newScene) {
    art_.keepOnly(keptSprites_);
    // This drops the new scene's texts as well. It has to happen before resolve()'s second pass,
    // which renders them again and stores pointers to them.
    text_.clear();
    painter_.clearCaches();
    returnFreedMemory();
  }
  art_.prepareAll(frameSprites_, engine_.screen().scale(), tileRequests_, now_);
}

SvgTextureCache::TileRequest SdlRenderer::tileRequest(const SpriteAsset& sprite, const Painted& p) {
  const int w = int(std::lround(p.box.size.x)), h = int(std::lround(p.box.size.y));
  const SDL_Point o = QuadPainter::tiledOrigin(p.box, w, h);
  // The visible part is relative to the picture's own top left corner: with the origin at x 100
  // and bounds from 120 to 220, it starts at 20 and is 100 wide.
  return {&sprite, w, h, SDL_Rect{p.bounds.x0 - o.x, p.bounds.y0 - o.y, p.bounds.x1 - p.bounds.x0, p.bounds.y1 - p.bounds.y0}};
}

void SdlRenderer::findDamage(int shown, int next) {
  // When the comparison gives no usable result, the whole output is repainted.
  if (!diff_.compare(lists_[shown], lists_[next])) {
    damage_.addWhole();
    return;
  }
  const std::vector<Painted>& before = painted_[shown];
  const std::vector<Painted>& after = painted_[next];
  // gone() holds indices into the old list and came() into the new one, so each is looked up in
  // its own frame's entries.
  for (uint32_t i : diff_.gone()) damage_.add(before[i].bounds);
  for (uint32_t j : diff_.came()) damage_.add(after[j].bounds);
  // A picture drawn from another texture than last time (a copy at its drawn size came).
  const std::vector<uint32_t>& matches = diff_.matches();
  // matches[j] is the old index of new command j. Both bounds are added, since the new picture may
  // not cover all the old one did.
  for (size_t j = 0; j < matches.size(); ++j)
    if (matches[j] != DrawListDiff::kNone && before[matches[j]].look != after[j].look) {
      damage_.add(before[matches[j]].bounds);
      damage_.add(after[j].bounds);
    }
  // Comes last, as it needs all the damage collected. Only the new frame's pictures matter, since
  // only they are drawn.
  holdStretchedWhole(after);
}

void SdlRenderer::holdStretchedWhole(const std::vector<Painted>& painted) {
  // Starts over after each widening, because the larger rectangle may now cut another stretched
  // picture. Damage 0..50 with a picture at 40..120 grows to 0..120, and a second picture at
  // 100..160 then takes it to 0..160. It ends when a full pass widens nothing or the damage is
  // whole.
  for (bool widened = true; widened && !damage_.whole();) {
    widened = false;
    for (size_t r = 0; r < damage_.rects().size() && !widened; ++r) {
      const PixelRect rect = damage_.rects()[r];
      for (const Painted& p : painted)
        if (p.stretched && p.bounds.overlaps(rect) && !rect.contains(p.bounds)) {
          damage_.widen(r, p.bounds);
          widened = true;
          break;
        }
    }
  }
}

void SdlRenderer::fillBars(const SDL_Rect& vp, const PixelRect& r) {
  const Screen& screen = engine_.screen();
  const int w = screen.width(), h = screen.height();
  // Top and bottom bars run the full width and the side bars fill only the height between them, so
  // no corner is painted twice. A side without a bar gives an empty rectangle.
  const PixelRect bars[] = {{0, 0, w, vp.y},
                            {0, vp.y + vp.h, w, h},
                            {0, vp.y, vp.x, vp.y + vp.h},
                            {vp.x + vp.w, vp.y, w, vp.y + vp.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
  for (const PixelRect& bar : bars) {
    const PixelRect part = bar.intersection(r);
    if (part.empty()) continue;
    const SDL_Rect rect = toSdl(part);
    SDL_RenderFillRect(renderer_, &rect);
  }
}

bool SdlRenderer::coversViewport(const DrawList& list, const std::vector<Painted>& painted, const SDL_Rect& vp) const {
  const std::vector<DrawCommand>& commands = list.commands();
  if (commands.empty() || commands.front().pass != DrawPass::World) return false;
  const DrawCommand& first = commands.front();
  if (first.kind != DrawCommand::Kind::Quad || !first.sprite || first.rotation != 0 || first.fill != FillMethod::None ||
      first.color.a < 1)
    return false;
  const Painted& p = painted.front();
  // Relies on resolve() having run. A picture that could not be made has neither tiles nor
  // texture, so the camera's colour is painted instead.
  if (p.tiles ? !p.tiles->opaque() : !p.quad.texture || !p.quad.texture->opaque) return false;
  const Mapping m = mappingFor(DrawPass::World, list);
  const SDL_FPoint c = m.point(first.center);
  // With vp.x at 100, a left edge at 100.4 still covers the first pixel, whose centre is 100.5;
  // one at 100.6 does not.
  const float hw = first.size.x * std::fabs(m.sx) * 0.5f, hh = first.size.y * std::fabs(m.sy) * 0.5f;
  // Every pixel centre of the viewport inside the picture (a background drawn to fit it exactly).
  return c.x - hw <= float(vp.x) + 0.5f && c.x + hw >= float(vp.x + vp.w) - 0.5f && c.y - hh <= float(vp.y) + 0.5f &&
         c.y + hh >= float(vp.y + vp.h) - 0.5f;
}

void SdlRenderer::paintDamage(const DrawList& list, const std::vector<Painted>& painted) {
  const Screen& screen = engine_.screen();
  if (!painter_.software()) {
    bool fresh = false;
    // A fresh canvas holds nothing of the earlier frame, so partial damage would leave the rest
    // unpainted. This must precede the loop over the rectangles.
    if (canvas_.bind(screen.width(), screen.height(), &fresh) && fresh) damage_.addWhole();
  }
  // Only a software renderer may be asked for its surface: a GPU window has none.
  painter_.beginFrame(now_, painter_.software() && options_.target ? options_.target() : nullptr);
  const bool covered = list.hasCamera && coversViewport(list, painted, pixelRect(screen.viewport()));
  for (const PixelRect& r : damage_.rects()) {
    paintRect(list, painted, r, covered);
    paintedPixels_ += uint64_t(r.area());
  }
  painter_.setClip(nullptr);
  // Measured around the eviction, so the heap is trimmed only when something was really freed.
  // Evicting any earlier could free textures the loop above still draws.
  const size_t held = cacheBytes();
  text_.evictUnused(now_);
  art_.evictUnused(now_);
  if (cacheBytes() < held) returnFreedMemory();
}

void SdlRenderer::paintRect(const DrawList& list, const std::vector<Painted>& painted, const PixelRect& r,
                            bool covered) {
  const SDL_Rect all = toSdl(r);
  painter_.setClip(&all);
  const SDL_Rect vp = pixelRect(engine_.screen().viewport());
  fillBars(vp, r);
  // The camera's colour, unless the first picture of the world hides all of it anyway.
  if (!covered) {
    SDL_Color bg = list.hasCamera ? toSdl(list.background) : kBarColor;
    // The viewport is filled solid, whatever alpha the camera's colour has.
    bg.a = 255;
    const PixelRect inside = fromSdl(vp).intersection(r);
    if (!inside.empty()) {
      const SDL_Rect rect = toSdl(inside);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
      SDL_RenderFillRect(renderer_, &rect);
    }
  }
  const std::vector<DrawCommand>& commands = list.commands();
  bool started = false;
  DrawPass pass = DrawPass::World;
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& cmd = commands[i];
    const Painted& p = painted[i];
    if (!p.bounds.overlaps(r)) continue;
    // The clip still covers all of r at this point, so the first command that touches r must
    // narrow it to its pass; after that it changes only with the pass.
    if (!started || cmd.pass != pass) {
      started = true;
      pass = cmd.pass;
      const SDL_Rect clip = toSdl(passClip(pass).intersection(r));
      painter_.setClip(&clip);
    }
    if (cmd.kind == DrawCommand::Kind::Text)
      drawText(cmd, p);
    else if (p.tiles)
      painter_.drawTiles(p.box, *p.tiles, p.quad);
    else
      painter_.draw(p.box, p.quad);
  }
}

void SdlRenderer::drawText(const DrawCommand& cmd, const Painted& p) {
  if (!p.text) return;
  // The colours are already in the texture, so the tint is white. Both settings stay on a texture
  // between draws, and commands sharing one may differ in alpha, so they are set each time.
  SDL_SetTextureColorMod(p.text->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(p.text->texture, channel(cmd.color.a));
  if (p.textAngle == 0)
    SDL_RenderCopyF(renderer_, p.text->texture, nullptr, &p.textRect);
  else
    SDL_RenderCopyExF(renderer_, p.text->texture, nullptr, &p.textRect, p.textAngle, nullptr, SDL_FLIP_NONE);
}

}  // namespace snack
