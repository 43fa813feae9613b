#pragma once
// Draws one quad of the draw list on an SDL_Renderer, in output pixels.
//
// A quad is a box (centre, size, rotation about the centre, flips) showing a texture tinted by a
// colour, or a plain colour. A Horizontal or Vertical fill shows the kept part of the texture
// (fillUv) in the matching part of the box, through SDL_RenderCopyEx with the box centre as the
// pivot, so a rotated bar cuts off where it should. A Radial360 fill is a triangle fan from the
// box centre through the square's corners, with texture coordinates (SDL_RenderGeometry). The
// fan's vertices live in fixed arrays: drawing allocates nothing.
//
// A picture drawn within a pixel of its texture's size is drawn at exactly that size on whole
// pixels: crisp on a GPU, and the software renderer's fast unscaled blit. On the software
// renderer turned and mirrored pictures come from a TurnedTextureCache, and an untinted picture
// drawn at its own size with a run-length surface (SvgTexture::runs) is blitted straight onto
// the output surface, after the renderer's queued commands. Art of one flat colour is drawn as a
// filled rectangle of that colour times the tint, not as a stretched texture.
#include <SDL.h>

#include <memory>

#include "platform/draw/draw_list.h"
#include "platform/sdl/turned_texture_cache.h"

namespace snack {

struct SvgTexture;
struct SvgTiles;

// A box in output pixels. angle is SDL's: degrees clockwise as seen.
struct PixelBox {
  SDL_FPoint center{0, 0};
  SDL_FPoint size{0, 0};
  float angle = 0;
  bool flipX = false, flipY = false;
};

struct QuadLook {
  const SvgTexture* texture = nullptr;  // null: a plain colour
  // On the software renderer, a turned or mirrored picture: the copy to draw it with, as
  // resolveTurn() found it (null: turned by the renderer); unresolved, draw() looks it up.
  bool turnResolved = false;
  const SvgTexture* turned = nullptr;
  SDL_Color tint{255, 255, 255, 255};
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

class QuadPainter {
 public:
  explicit QuadPainter(SDL_Renderer* renderer);
  // Starts a frame drawn at now (seconds, monotonic): ages the cached turned copies. target is
  // the surface the software renderer draws on, for direct blits; null: none.
  void beginFrame(double now, SDL_Surface* target);
  // The clip rectangle of what follows (null: the whole output), as given to the renderer.
  void setClip(const SDL_Rect* clip);
  // Draws look in box.
  void draw(const PixelBox& box, const QuadLook& look);
  // Settles before painting how a turned or mirrored picture is drawn (from which turned copy,
  // or turned by the renderer), so that every paint of the frame draws it the same way; now is
  // the paint's time.
  void resolveTurn(const PixelBox& box, QuadLook& look, double now);
  // Draws a picture in tiles in box (unturned, unmirrored, at the tiles' size) with look's tint,
  // tile by tile as plain copies; tiles outside the clip are skipped.
  void drawTiles(const PixelBox& box, const SvgTiles& tiles, const QuadLook& look);
  // Where the top left corner of a width x height picture centred in box lands, on whole pixels.
  static SDL_Point tiledOrigin(const PixelBox& box, int width, int height);
  // Frees the turned copies (low memory, lost render device).
  void clearCaches();
  size_t cacheBytes() const { return turned_ ? turned_->textureBytes() : 0; }
  // Drawing on SDL's software renderer.
  bool software() const { return turned_ != nullptr; }

 private:
  void drawPart(const PixelBox& box, const QuadLook& look, const Rect& uv);
  bool drawTurned(const PixelBox& box, const QuadLook& look);
  // Whether a turned copy may stand for look's picture in box: the whole picture, scaled alike.
  bool turnable(const PixelBox& box, const QuadLook& look) const;
  void blit(const SvgTexture& texture, const SDL_Rect& src, SDL_FRect dst, const QuadLook& look, bool solid);
  void drawRadial(const PixelBox& box, const QuadLook& look);
  void drawFan(const PixelBox& box, const QuadLook& look, const SDL_FPoint* uvs, int count);
  // The look's tint and alpha as the colour and alpha mods of t, the texture about to be drawn.
  void prepareTexture(SDL_Texture* t, const QuadLook& look);
  SDL_FPoint boxPoint(const PixelBox& box, SDL_FPoint uv) const;

  bool blitRuns(const SvgTexture& texture, const SDL_Rect& src, const SDL_FRect& dst, const QuadLook& look);
  void fill(const SDL_FRect& dst, SDL_Color color);
  // A translucent fill blended straight onto the software target; false where it cannot be.
  bool blendFill(const SDL_FRect& dst, SDL_Color color);

  SDL_Renderer* renderer_;
  std::unique_ptr<TurnedTextureCache> turned_;  // software renderers only
  double now_ = 0;
  SDL_Surface* target_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  bool clipped_ = false;
};

}  // namespace snack
