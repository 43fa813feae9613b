// pngdiff A.png B.png [DIFF.png]
// Compares two pictures pixel by pixel: prints their sizes, how many pixels differ, the largest
// difference of one colour channel (0-255) and the box holding every differing pixel; DIFF.png,
// when given, shows B dimmed with every differing pixel in red, brighter the more it differs.
// Exit status 0 when they are the same, 1 when they differ, 2 when one cannot be read or the
// sizes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* load(const char* path) {
  SDL_Surface* raw = IMG_Load(path);
  if (!raw) {
    std::fprintf(stderr, "pngdiff: cannot read %s: %s\n", path, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

Uint8 channel(const SDL_Surface* s, int x, int y, int c) {
  return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + c];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: pngdiff A.png B.png [DIFF.png]\n");
    return 2;
  }
  SDL_Surface* a = load(argv[1]);
  SDL_Surface* b = a ? load(argv[2]) : nullptr;
  if (!a || !b) return 2;
  if (a->w != b->w || a->h != b->h) {
    std::printf("sizes differ: %dx%d against %dx%d\n", a->w, a->h, b->w, b->h);
    return 2;
  }
  long differing = 0;
  int largest = 0, atX = 0, atY = 0, x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      int d = 0;
      for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(channel(a, x, y, c)) - int(channel(b, x, y, c))));
      Uint8* shown = static_cast<Uint8*>(b->pixels) + y * b->pitch + x * 4;
      if (argc == 4) {
        for (int c = 0; c < 3; ++c) shown[c] = Uint8(shown[c] / 4);
        if (d) shown[0] = Uint8(std::min(255, 96 + d)), shown[1] = shown[2] = 0;
      }
      if (d == 0) continue;
      ++differing;
      if (d > largest) largest = d, atX = x, atY = y;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  std::printf("%dx%d, %ld pixels differ (%.3f %%), largest channel difference %d", a->w, a->h, differing,
              100.0 * double(differing) / (double(a->w) * a->h), largest);
  if (differing) std::printf(" (at %d,%d)", atX, atY);
  if (differing) std::printf(", within x %d-%d y %d-%d", x0, x1, y0, y1);
  std::printf("\n");
  if (argc == 4 && IMG_SavePNG(b, argv[3]) != 0) {
    std::fprintf(stderr, "pngdiff: cannot write %s: %s\n", argv[3], IMG_GetError());
    return 2;
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return differing ? 1 : 0;
}
