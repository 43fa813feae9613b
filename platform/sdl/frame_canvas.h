#pragma once
// The frame kept between presents, for renderers whose back buffer does not keep it.
//
// A GPU renderer's back buffer holds nothing defined after a present, so repainting only what
// changed needs the last frame somewhere else: a render-target texture of the output's size that
// every paint draws into and every present copies to the back buffer (a single textured quad on
// the GPU). SDL's software renderer draws straight into the window's own image, which keeps its
// pixels: it needs no canvas. A canvas of another size (the window was resized) is made anew and
// starts undefined, as does one whose contents the device lost.
#include <SDL.h>

namespace snack {

class FrameCanvas {
 public:
  explicit FrameCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FrameCanvas() { release(); }
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;

  // Makes the canvas (of width x height) the render target; false when the renderer cannot
  // draw into a texture, which leaves the target alone. *fresh: the canvas was just made, so
  // none of its pixels are defined yet.
  bool bind(int width, int height, bool* fresh);
  // Copies the canvas to the renderer's own output, which then becomes the target again.
  void show();
  // The texture is gone with the device (render targets reset): the next bind makes it anew.
  void release();
  bool bound() const { return texture_ && SDL_GetRenderTarget(renderer_) == texture_; }
  size_t bytes() const { return texture_ ? size_t(width_) * size_t(height_) * 4 : 0; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool unsupported_ = false;  // the renderer has no render targets: every frame is painted whole
};

}  // namespace snack
