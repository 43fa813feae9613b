#pragma once
// The window's size from one run to the next: the windowed size in points (never a fullscreen or
// maximized one), kept in the store under "WindowWidth" and "WindowHeight".
//
// Why the store and not a settings file of its own: it is already the one durable file of the
// run, written a key per transaction, found in the per-user data folder or given by --save (so a
// test's window never reads or changes the player's), and it holds the other setting, sound. A
// second file would need its own format, its own recovery from a torn write and its own path
// rules. The cost: --print-store lists the two keys after a windowed run.
//
// A remembered size is fitted to the display it opens on (a smaller monitor, a lower resolution)
// and never below the window's minimum; a stored value that cannot be a size is ignored.
#include "platform/store/store.h"

namespace snack {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

class WindowMemory {
 public:
  static constexpr const char* kWidthKey = "WindowWidth";
  static constexpr const char* kHeightKey = "WindowHeight";

  // The size to open with: the remembered one, within [minimum, display]; fallback (itself fitted
  // to the display) when none is remembered or a stored value is not positive. A display of 0 x 0
  // (unknown) limits nothing.
  static WindowSize restore(const Store& store, WindowSize fallback, WindowSize minimum, WindowSize display);
  // Remembers size; writes only what changed, and nothing for a size that is not positive.
  static void remember(Store& store, WindowSize size);
};

}  // namespace snack
