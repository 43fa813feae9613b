// cvdsim IN.png OUT.png VISION [--crop X Y W H] [--zoom N]
// Writes IN as a player of that colour vision sees it (tools/vision/colour_vision.h):
// VISION is protanopia, deuteranopia, tritanopia (or their first five letters), or normal to
// leave the colours as they are. --crop keeps a box of IN (pixels, from the top left) and --zoom
// enlarges the result N times without smoothing, to look at small icons closely.
// Exit status 0 when OUT is written, 2 for bad arguments or a file that cannot be read or written.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/vision/colour_vision.h"

namespace {

using snack::vision::Deficiency;

int usage() {
  std::fprintf(stderr, "usage: cvdsim IN.png OUT.png protanopia|deuteranopia|tritanopia|normal "
                       "[--crop X Y W H] [--zoom N]\n");
  return 2;
}

bool number(const char* text, int& out, int least) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end || v < least || v > 100000) return false;
  out = int(v);
  return true;
}

struct Args {
  const char* in = nullptr;
  const char* out = nullptr;
  std::optional<Deficiency> vision;  // none: normal
  SDL_Rect crop{0, 0, 0, 0};          // w 0: the whole picture
  int zoom = 1;
};

bool parse(int argc, char** argv, Args& a) {
  if (argc < 4) return false;
  a.in = argv[1];
  a.out = argv[2];
  if (std::string(argv[3]) != "normal") {
    a.vision = snack::vision::deficiencyNamed(argv[3]);
    if (!a.vision) return false;
  }
  for (int i = 4; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--crop" && i + 4 < argc) {
      if (!number(argv[i + 1], a.crop.x, 0) || !number(argv[i + 2], a.crop.y, 0) || !number(argv[i + 3], a.crop.w, 1) ||
          !number(argv[i + 4], a.crop.h, 1))
        return false;
      i += 4;
    } else if (flag == "--zoom" && i + 1 < argc) {
      if (!number(argv[++i], a.zoom, 1) || a.zoom > 16) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) return usage();
  SDL_Surface* raw = IMG_Load(a.in);
  if (!raw) {
    std::fprintf(stderr, "cvdsim: cannot read %s: %s\n", a.in, IMG_GetError());
    return 2;
  }
  SDL_Surface* in = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!in) return 2;
  SDL_Rect box = a.crop.w ? a.crop : SDL_Rect{0, 0, in->w, in->h};
  if (box.x + box.w > in->w || box.y + box.h > in->h) {
    std::fprintf(stderr, "cvdsim: the crop box lies outside the %dx%d picture\n", in->w, in->h);
    return 2;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, box.w * a.zoom, box.h * a.zoom, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return 2;
  for (int y = 0; y < out->h; ++y)
    for (int x = 0; x < out->w; ++x) {
      const auto* p = static_cast<const Uint8*>(in->pixels) + (box.y + y / a.zoom) * in->pitch + (box.x + x / a.zoom) * 4;
      snack::vision::Srgb c{p[0], p[1], p[2]};
      if (a.vision) c = snack::vision::simulate(c, *a.vision);
      Uint8* q = static_cast<Uint8*>(out->pixels) + y * out->pitch + x * 4;
      q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = p[3];
    }
  const bool written = IMG_SavePNG(out, a.out) == 0;
  if (!written) std::fprintf(stderr, "cvdsim: cannot write %s: %s\n", a.out, IMG_GetError());
  SDL_FreeSurface(in);
  SDL_FreeSurface(out);
  return written ? 0 : 2;
}
