#pragma once
// A real window for the windowed tests: X11 (under xvfb-run) unless the environment names another
// video driver, no sound, no vsync. The display the tests share, busy with many windows opening
// side by side, refuses a connection now and then, so with a display named an open tries again
// for up to 2 s. Once a window is open, the libraries it loaded stay (loaded_libraries.h).
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/support/loaded_libraries.h"

namespace snack::test {

inline SdlBackendOptions windowOptions() {
  SdlBackendOptions options;
  options.sound = false;
  options.vsync = false;
  return options;
}

// Opens backend's window; renderer ("software", "gpu"; null: the default) is chosen for this
// open only. False, with *error, when no window opens.
inline bool openTestWindow(SdlBackend& backend, const SdlBackendOptions& options, std::string* error,
                           const char* renderer = nullptr) {
  setenv("SDL_VIDEODRIVER", "x11", 0);  // an explicit choice in the environment wins
  if (renderer) setenv(RendererChooser::kEnvironment, renderer, 1);
  const int attempts = std::getenv("DISPLAY") ? 10 : 1;
  bool opened = backend.open(options, error);
  for (int i = 1; i < attempts && !opened; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    opened = backend.open(options, error);
  }
  if (renderer) unsetenv(RendererChooser::kEnvironment);
  if (opened) keepLoadedLibraries();
  return opened;
}

}  // namespace snack::test
