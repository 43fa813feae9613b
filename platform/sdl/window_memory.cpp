/*
 * Saves the size as given and fits it only when reading it back.
 */
#include "platform/sdl/window_memory.h"

#include <algorithm>

namespace snack {
namespace {

// The minimum is applied last and wins over a smaller display: length 1600, minimum 640 and
// display 500 give 640.
int fitted(int length, int minimum, int display) {
  if (display > 0) length = std::min(length, display);
  return std::max(length, minimum);
}

}  // namespace

WindowSize WindowMemory::restore(const Store& store, WindowSize fallback, WindowSize minimum, WindowSize display) {
  WindowSize size = fallback;
  const int w = store.getInt(kWidthKey, 0), h = store.getInt(kHeightKey, 0);
  // Both must be positive, so a lone stored width is not paired with the fallback's height.
  if (w > 0 && h > 0) size = {w, h};
  return {fitted(size.width, minimum.width, display.width), fitted(size.height, minimum.height, display.height)};
}

void WindowMemory::remember(Store& store, WindowSize size) {
  if (size.width <= 0 || size.height <= 0) return;
  if (store.getInt(kWidthKey, 0) != size.width) store.setInt(kWidthKey, size.width);
  if (store.getInt(kHeightKey, 0) != size.height) store.setInt(kHeightKey, size.height);
}

}  // namespace snack
