#pragma once
// The frame renderer: paints the engine's draw list on any SDL_Renderer, a window's or a
// software renderer's off-screen surface, so both show the same picture.
//
// Design note. render() (frame step 9) builds the frame's DrawList; paint() turns a list into
// pixels. A window paints a frame only when its list differs from the one shown last (or the
// window asked for a repaint): a page that stands still costs no pixels and, since the back end
// then skips the present too, no copy to the screen. A headless run makes this renderer only
// when a screenshot asks, and paints the list DeferredFrame kept.
//
// Painting, back to front:
//   1. the bars around the letterboxed viewport in the bar colour, the viewport in the camera's
//      colour unless the world's first picture is opaque and covers it (a scene's background)
//   2. the World pass, world units mapped from DrawList::view onto the viewport, clipped to it
//   3. the Screen pass, canvas pixels through Screen::canvasToScreen, clipped to the viewport
//   4. the Overlay pass over the whole output, bars included
// Sprites come from the SVG cache at Screen::scale(), or rasterized at their drawn size when they
// are drawn steadily at another (see svg_texture_cache.h); texts from the text cache at their size
// in output pixels.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/sdl/quad_painter.h"
#include "platform/sdl/svg_texture_cache.h"
#include "platform/sdl/text_renderer.h"

namespace snack {

class Screen;

class SdlRenderer final : public FrameRenderer {
 public:
  // The colour of the letterbox bars, a dark warm brown.
  static constexpr SDL_Color kBarColor{0x1E, 0x14, 0x10, 0xFF};

  struct Options {
    std::string fontDir;        // empty: <assetDir>/fonts
    bool paintOnRender = true;  // false: render() only keeps the list; paint() on demand
    // The surface a software renderer draws on, asked at each paint (a window's changes when it
    // is resized); empty or null: art is only drawn through the renderer.
    std::function<SDL_Surface*()> target;
    // Paints in a row a sprite must be drawn at one other size before it gets a copy rasterized
    // at that size (svg_texture_cache.h); 1: at once, as a one-off picture wants.
    int steadyFrames = 3;
  };

  // Draws on renderer, which must outlive this object. Fonts that cannot be read are logged as
  // an error; texts are then not drawn.
  SdlRenderer(Engine& engine, SDL_Renderer* renderer, const Options& options);

  // Frame step 9: builds the draw list, and paints it when painting on render and it differs
  // from the list shown last.
  void render(ObjectHost& host) override;
  // Paints the last built list (nothing but bars before the first frame).
  void paint() { paint(lists_[shown_]); }
  // Paints list.
  void paint(const DrawList& list);
  // The last frame changed the picture (it was painted); false for a frame drawn like the one
  // before it, which then needs no present.
  bool frameChanged() const { return frameChanged_; }
  // The next frame paints whatever its list (the window's pixels were lost or exposed).
  void invalidate() { valid_ = false; }
  // Frames painted because their list differed from the one shown, and frames painted again
  // with the same list because the window had lost its pixels.
  uint64_t changedFrames() const { return changedFrames_; }
  uint64_t repaintedFrames() const { return repaintedFrames_; }

  // The last frame's list, when this renderer is the engine's (a window); headless frames are
  // kept by the back end's DeferredFrame instead.
  const DrawList& drawList() const { return lists_[shown_]; }
  SvgTextureCache& art() { return art_; }
  TextRenderer& text() { return text_; }
  bool fontsLoaded() const { return text_.hasFonts(); }
  // Frees cached textures and texts; they come back as they are drawn.
  void dropCaches();
  // Bytes of texture memory held by the caches (art, texts, turned copies).
  size_t cacheBytes() const { return art_.textureBytes() + text_.textureBytes() + painter_.cacheBytes(); }

 private:
  // Pass coordinates -> output pixels: p' = offset + p * scale (per axis; y may flip).
  struct Mapping {
    float ox = 0, oy = 0, sx = 1, sy = 1;
    SDL_FPoint point(Vec2 p) const { return {ox + p.x * sx, oy + p.y * sy}; }
    float length() const { return sx; }
  };
  Mapping mappingFor(DrawPass pass, const DrawList& list) const;
  // Rasterizes, all at once and in parallel, the art of list that has no texture yet.
  void prepareArt(const DrawList& list);
  // The letterbox bars around the viewport vp (nothing when it fills the output).
  void fillBars(const SDL_Rect& vp);
  // Whether the first thing list draws is an opaque, unturned picture over all of vp.
  bool coversViewport(const DrawList& list, const SDL_Rect& vp);
  void beginPass(DrawPass pass);
  void paintQuad(const DrawCommand& cmd, const Mapping& m);
  void paintText(const DrawCommand& cmd, std::string_view text, const Mapping& m, double now);

  Engine& engine_;
  SDL_Renderer* renderer_;
  Options options_;
  DrawList lists_[2];  // the frame shown and the one being built
  int shown_ = 0;
  bool valid_ = false;  // lists_[shown_] is what the output shows
  bool frameChanged_ = false;
  uint64_t changedFrames_ = 0, repaintedFrames_ = 0;
  uint64_t paints_ = 0;  // numbers the paints, for steady drawn sizes
  double now_ = 0;       // the time of the paint under way
  SvgTextureCache art_;
  TextRenderer text_;
  QuadPainter painter_;
  std::vector<const SpriteAsset*> frameSprites_;  // reused by prepareArt
};

}  // namespace snack
