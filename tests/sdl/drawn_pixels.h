#pragma once
// What a window's renderer has drawn so far (its window image or canvas), read back, and how
// two such readings differ: for the tests that paint a frame in parts and then whole.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace snack::test {

// The w x h pixels drawn, as ARGB with the alpha set.
inline std::vector<uint32_t> drawnPixels(SDL_Renderer* renderer, int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  for (uint32_t& p : px) p |= 0xFF000000u;
  return px;
}

struct PixelDifference {
  size_t count = 0;  // pixels that differ
  int x = 0, y = 0;  // the first of them, row by row
};

// The pixels where a and b, both w wide, differ.
inline PixelDifference differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w) {
  PixelDifference d;
  for (size_t p = 0; p < a.size() && p < b.size(); ++p)
    if (a[p] != b[p] && !d.count++) d.x = int(p % size_t(w)), d.y = int(p / size_t(w));
  return d;
}

}  // namespace snack::test
