// Rasterizes SVG art the way the game does (SDL2_image's SVG loader) and writes PNG files, so art
// can be checked without starting the game.
//
//   svgpreview OUT.png [--scale S] [--grey] FILE.svg...
// Several files are laid out side by side on a checkerboard, each at S times its design size.
// --grey writes a greyscale copy too (OUT-grey.png): toppings and sauces must read without colour.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Art {
  std::string path;
  SDL_Surface* surface = nullptr;
};

bool intrinsicSize(const std::string& path, int& w, int& h) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

SDL_Surface* rasterize(const std::string& path, float scale) {
  int w = 0, h = 0;
  if (!intrinsicSize(path, w, h)) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, int(w * scale + 0.5f), int(h * scale + 0.5f));
  SDL_RWclose(rw);
  return s;
}

void checkerboard(SDL_Surface* sheet) {
  for (int y = 0; y < sheet->h; y += 16)
    for (int x = 0; x < sheet->w; x += 16) {
      SDL_Rect r{x, y, 16, 16};
      bool dark = ((x / 16) + (y / 16)) % 2;
      SDL_FillRect(sheet, &r, dark ? SDL_MapRGB(sheet->format, 200, 200, 200)
                                   : SDL_MapRGB(sheet->format, 235, 235, 235));
    }
}

void greyscale(SDL_Surface* s) {
  SDL_LockSurface(s);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < s->w * s->h; ++i) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(px[i], s->format, &r, &g, &b, &a);
    Uint8 l = Uint8(0.299f * r + 0.587f * g + 0.114f * b);
    px[i] = SDL_MapRGBA(s->format, l, l, l, a);
  }
  SDL_UnlockSurface(s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: svgpreview OUT.png [--scale S] [--grey] FILE.svg...\n");
    return 2;
  }
  std::string out = argv[1];
  float scale = 1.0f;
  bool grey = false;
  std::vector<Art> arts;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) {
      scale = std::strtof(argv[++i], nullptr);
    } else if (!std::strcmp(argv[i], "--grey")) {
      grey = true;
    } else {
      arts.push_back({argv[i], nullptr});
    }
  }
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  int width = 8, height = 8;
  for (auto& a : arts) {
    a.surface = rasterize(a.path, scale);
    if (!a.surface) {
      std::fprintf(stderr, "svgpreview: cannot rasterize %s: %s\n", a.path.c_str(), IMG_GetError());
      return 1;
    }
    width += a.surface->w + 8;
    if (a.surface->h + 16 > height) height = a.surface->h + 16;
  }
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  checkerboard(sheet);
  int x = 8;
  for (auto& a : arts) {
    SDL_Rect dst{x, 8, a.surface->w, a.surface->h};
    SDL_BlitSurface(a.surface, nullptr, sheet, &dst);
    x += a.surface->w + 8;
    SDL_FreeSurface(a.surface);
  }
  int rc = IMG_SavePNG(sheet, out.c_str()) == 0 ? 0 : 1;
  if (grey && rc == 0) {
    greyscale(sheet);
    std::string greyOut = out.substr(0, out.size() - 4) + "-grey.png";
    rc = IMG_SavePNG(sheet, greyOut.c_str()) == 0 ? 0 : 1;
  }
  SDL_FreeSurface(sheet);
  IMG_Quit();
  SDL_Quit();
  return rc;
}
