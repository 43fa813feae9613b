/*
 * Keeps one render-target texture for frames to be painted into. bind makes or reuses it and
 * points drawing at it, show copies it to the renderer's output, and release drops it, so the next
 * bind makes another.
 */
#include "platform/sdl/frame_canvas.h"

namespace snack {

bool FrameCanvas::bind(int width, int height, bool* fresh) {
  *fresh = false;
  if (unsupported_ || width <= 0 || height <= 0) return false;
  if (texture_ && (width != width_ || height != height_)) release();
  if (!texture_) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
      // This answer lasts: later binds fail at once, whereas a failed texture creation is tried
      // again.
      unsupported_ = true;
      return false;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
    *fresh = true;
  }
  if (SDL_GetRenderTarget(renderer_) != texture_ && SDL_SetRenderTarget(renderer_, texture_) != 0) {
    release();
    return false;
  }
  return true;
}

void FrameCanvas::show() {
  if (!texture_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  // The output's own clip rectangle would otherwise cut the copy.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void FrameCanvas::release() {
  if (!texture_) return;
  if (SDL_GetRenderTarget(renderer_) == texture_) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace snack
