#pragma once
// The frame renderer: paints the engine's draw list on any SDL_Renderer, a window's or a
// software renderer's off-screen surface, so both show the same picture.
//
// Design note. render() (frame step 9) builds the frame's DrawList; paint() turns a list into
// pixels. A window paints a frame only when its list differs from the one shown last (or the
// window asked for a repaint): a page that stands still costs no pixels and, since the back end
// then skips the present too, no copy to the screen.
//
// A window repaints only what changed. The frame on screen stays where it was drawn (the window
// system's image under the software renderer, a canvas texture under a GPU one, frame_canvas.h);
// the new list is compared with the shown one command by command (draw_list_diff.h), and the old
// and new bounds of what moved, came, went or looks different form the damage
// (damage_region.h). Each damaged rectangle is painted from the bars and the camera's colour up,
// every command that touches it clipped to it, so its pixels come out as a whole repaint makes
// them: on the software renderer a picture drawn stretched would sample differently under
// another clip, so a rectangle that cuts through one is first widened to hold all of it. The
// present then copies only those rectangles to the screen (sdl_window.h). A change of the view,
// the output size or lost pixels repaints everything; so does damage over most of the output.
// A headless run makes this renderer only when a screenshot asks, and paints the list
// DeferredFrame kept, whole.
//
// Painting a rectangle, back to front:
//   1. the bars around the letterboxed viewport in the bar colour, the viewport in the camera's
//      colour unless the world's first picture is opaque and covers it (a scene's background)
//   2. the World pass, world units mapped from DrawList::view onto the viewport, clipped to it
//   3. the Screen pass, canvas pixels through Screen::canvasToScreen, clipped to the viewport
//   4. the Overlay pass over the whole output, bars included
// Before painting, every command that shows on the output gets its bounds and its picture:
// sprites from the SVG cache at Screen::scale(), or rasterized at their drawn size when they are
// drawn steadily at another (see svg_texture_cache.h), the art of the commands that show and
// have none yet rasterized at once on a few threads; texts from the text cache at their size in
// output pixels. Commands wholly off the output get nothing, so their art is never rasterized.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/damage_region.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/draw_list_diff.h"
#include "platform/engine/engine.h"
#include "platform/sdl/frame_canvas.h"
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
    // Repaint only what changed since the frame shown (a window); false: every painted frame is
    // painted whole.
    bool partial = true;
  };

  // Draws on renderer, which must outlive this object. Fonts that cannot be read are logged as
  // an error; texts are then not drawn.
  SdlRenderer(Engine& engine, SDL_Renderer* renderer, const Options& options);

  // Frame step 9: builds the draw list, and paints it when painting on render and it differs
  // from the list shown last: only what changed, when the frame on screen is whole.
  void render(ObjectHost& host) override;
  // Paints the last built list whole (nothing but bars before the first frame).
  void paint() { paint(lists_[shown_]); }
  // Paints list whole. Painting the shown list again draws it as its own paint did: the sizes
  // its art and texts are drawn at stay those of that frame.
  void paint(const DrawList& list);
  // Puts the painted frame where a present shows it; the back end calls it before presenting.
  void finishFrame();
  // The last frame changed the picture (it was painted); false for a frame drawn like the one
  // before it, which then needs no present.
  bool frameChanged() const { return frameChanged_; }
  // The next frame paints whatever its list, and whole (the window's pixels were lost or exposed).
  void invalidate() {
    valid_ = false;
    ++invalidations_;
  }
  // Times the frame on screen was declared lost (invalidate(), dropCaches()).
  uint64_t invalidations() const { return invalidations_; }
  // Frames painted because their list differed from the one shown, and frames painted again
  // with the same list because the window had lost its pixels.
  uint64_t changedFrames() const { return changedFrames_; }
  uint64_t repaintedFrames() const { return repaintedFrames_; }
  // What the last paint painted, in output pixels: whole() when it painted everything.
  const DamageRegion& damage() const { return damage_; }
  // Pixels painted since this renderer was made, summed over the painted rectangles.
  uint64_t paintedPixels() const { return paintedPixels_; }

  // The last frame's list, when this renderer is the engine's (a window); headless frames are
  // kept by the back end's DeferredFrame instead.
  const DrawList& drawList() const { return lists_[shown_]; }
  SvgTextureCache& art() { return art_; }
  TextRenderer& text() { return text_; }
  bool fontsLoaded() const { return text_.hasFonts(); }
  // Frees cached textures and texts; they come back as they are drawn. The next frame is
  // painted whole.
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
  // What one command of a frame paints, found before painting.
  struct Painted {
    PixelRect bounds;  // output pixels inside its pass's clip; empty: nothing of it shows
    uint32_t look = 0;  // the texture drawn (SvgTexture::id, TextTexture::id): another one repaints it
    // On the software renderer, drawn stretched: its pixels depend on the clip (see above).
    bool stretched = false;
    PixelBox box;  // quads
    QuadLook quad;
    bool tiled = false;              // drawn in tiles (svg_texture_cache.h)
    const SvgTiles* tiles = nullptr;
    const TextTexture* text = nullptr;  // texts
    SDL_FRect textRect{};
    float textAngle = 0;
  };
  Mapping mappingFor(DrawPass pass, const DrawList& list) const;
  PixelRect passClip(DrawPass pass) const;
  // Bounds and pictures of every command of list, its missing art rasterized at once. With
  // newScene, the art and texts list does not show are freed first. again: the frame painted
  // last is painted once more, which is not another paint in a row at its sizes.
  void resolve(const DrawList& list, std::vector<Painted>& out, bool newScene = false, bool again = false);
  void resolveQuad(const DrawCommand& cmd, const Mapping& m, Painted& p);
  void resolveText(const DrawCommand& cmd, std::string_view text, const Mapping& m, Painted& p);
  // Rasterizes, all at once and in parallel, the art of the commands that show and have none;
  // with newScene, frees all other art first.
  void prepareArt(const DrawList& list, const std::vector<Painted>& painted, bool newScene);
  // The damage from the shown frame (index shown) to the next (index next).
  void findDamage(int shown, int next);
  // Widens rectangles that cut through a stretched picture to hold it whole.
  void holdStretchedWhole(const std::vector<Painted>& painted);
  // Paints the damage of list; starts and ends the paint.
  void paintDamage(const DrawList& list, const std::vector<Painted>& painted);
  void paintRect(const DrawList& list, const std::vector<Painted>& painted, const PixelRect& r, bool covered);
  // The letterbox bars around the viewport vp, inside r (nothing when it fills the output).
  void fillBars(const SDL_Rect& vp, const PixelRect& r);
  // Whether the first thing list draws is an opaque, unturned picture over all of vp.
  bool coversViewport(const DrawList& list, const std::vector<Painted>& painted, const SDL_Rect& vp) const;
  void drawText(const DrawCommand& cmd, const Painted& p);
  // The tiles a command drawn in tiles needs: those under its bounds.
  static SvgTextureCache::TileRequest tileRequest(const SpriteAsset& sprite, const Painted& p);
  static void returnFreedMemory();
  // Whether the active scene is another than the one of the frame shown (and notes it).
  bool sceneChanged(Engine& engine);

  Engine& engine_;
  SDL_Renderer* renderer_;
  Options options_;
  DrawList lists_[2];  // the frame shown and the one being built
  std::vector<Painted> painted_[2];
  int shown_ = 0;
  bool valid_ = false;  // lists_[shown_] is what the output shows
  bool frameChanged_ = false;
  uint64_t changedFrames_ = 0, repaintedFrames_ = 0;
  uint64_t paints_ = 0;  // numbers the paints, for steady drawn sizes
  uint64_t paintedPixels_ = 0;
  uint64_t invalidations_ = 0;
  double now_ = 0;       // the time of the paint under way
  SvgTextureCache art_;
  TextRenderer text_;
  QuadPainter painter_;
  FrameCanvas canvas_;  // GPU renderers only
  DrawListDiff diff_;
  DamageRegion damage_;
  std::vector<const SpriteAsset*> frameSprites_, keptSprites_;  // reused by prepareArt
  std::vector<SvgTextureCache::TileRequest> tileRequests_;
  const void* shownScene_ = nullptr;  // the scene of the frame shown, by address and name
  std::string shownSceneName_;
};

}  // namespace snack
