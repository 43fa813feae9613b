/*
 * Copies the renderer's current output into a temporary 32-bit surface, makes every pixel opaque
 * and saves it as PNG. Each failure goes through one lambda that fills the optional error text and
 * returns false.
 */
#include "platform/sdl/png_writer.h"

#include <SDL_image.h>

#include <filesystem>

namespace snack {

bool writeRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write screenshot " + path + ": " + why;
    return false;
  };
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail(SDL_GetError());
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // The error code is ignored: if the folder could not be made, saving the PNG fails and reports
  // it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return fail(SDL_GetError());
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  std::string why = ok ? "" : SDL_GetError();
  if (ok) {
    // The frame is opaque; read-backs may leave alpha undefined.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    // The pitch is in bytes and may include row padding, so it is divided by 4 to step in pixels.
    // Alpha is the top byte: 0x00123456 becomes 0xFF123456.
    auto* px = static_cast<Uint32*>(shot->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * (shot->pitch / 4) + x] |= 0xFF000000u;
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) why = IMG_GetError();
  }
  SDL_FreeSurface(shot);
  return ok || fail(why);
}

}  // namespace snack
