// Rasterizes the game's icon (SVG) into the PNG sizes a desktop's icon theme looks for, the way
// the game draws its art (SDL2_image's SVG loader), at build time for `make install`.
//
//   appicon ICON.svg OUTDIR SIZE...     writes OUTDIR/<SIZE>/snackstand.png for each size
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool writeSize(const std::string& svg, const std::filesystem::path& outDir, int side) {
  SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, side, side) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) {
    std::fprintf(stderr, "appicon: cannot read %s: %s\n", svg.c_str(), rw ? IMG_GetError() : SDL_GetError());
    return false;
  }
  const std::filesystem::path dir = outDir / std::to_string(side);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string png = (dir / "snackstand.png").string();
  const bool ok = IMG_SavePNG(icon, png.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "appicon: cannot write %s: %s\n", png.c_str(), IMG_GetError());
  SDL_FreeSurface(icon);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: appicon ICON.svg OUTDIR SIZE...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    if (side <= 0 || side > 1024) {
      std::fprintf(stderr, "appicon: not an icon size: %s\n", argv[i]);
      return 2;
    }
    if (!writeSize(argv[1], argv[2], side)) return 1;
  }
  return 0;
}
