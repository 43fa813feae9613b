#include "platform/sdl/png_writer.h"

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "platform/services/output_file.h"

namespace snack {

namespace {

// SDL_image writes to a stream; this one appends to a string, so the file is written and checked
// by OutputFile rather than by a stream that drops write errors.
size_t appendToString(SDL_RWops* rw, const void* bytes, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
  return count;
}

bool encodePng(SDL_Surface* shot, std::string& png, std::string& why) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  // SDL_AllocRW leaves every member unset.
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = appendToString;
  rw->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  rw->hidden.unknown.data1 = &png;
  const bool ok = IMG_SavePNG_RW(shot, rw, 1) == 0;
  if (!ok) why = IMG_GetError();
  return ok;
}

// The picture goes in place only once all of it is on the disk.
bool writeFile(const std::string& path, const std::string& png, std::string& why) {
  OutputFile file;
  if (!file.open(path, OutputFile::Mode::Replace, &why)) return false;
  file.write(png);
  return file.close(&why);
}

}  // namespace

bool writeRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write screenshot " + path + ": " + why;
    return false;
  };
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail(SDL_GetError());
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return fail(SDL_GetError());
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  std::string why = ok ? "" : SDL_GetError();
  if (ok) {
    // The frame is opaque; read-backs may leave alpha undefined.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* px = static_cast<Uint32*>(shot->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * (shot->pitch / 4) + x] |= 0xFF000000u;
    std::string png;
    ok = encodePng(shot, png, why) && writeFile(path, png, why);
  }
  SDL_FreeSurface(shot);
  return ok || fail(why);
}

}  // namespace snack
