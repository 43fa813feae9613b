#pragma once
// The game's window and its renderer.
//
// Resizable, high-DPI aware (the output size in pixels comes from SDL_GetRendererOutputSize and
// may exceed the window's size in points), F11 toggles desktop fullscreen. The renderer is
// accelerated with vsync where the machine has one, else SDL's software renderer; without vsync
// present() paces frames to 60 a second itself, so the loop never spins.
#include <SDL.h>

#include <string>

namespace snack {

class SdlWindow {
 public:
  static constexpr int kDefaultWidth = 1152;
  static constexpr int kDefaultHeight = 768;
  static constexpr const char* kTitle = "Snack Stand";

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window (video must be initialised); false and *error (one line) when it cannot.
  bool open(int width, int height, bool vsync, std::string* error);
  // Handles window keys (F11); true when it used the event.
  bool handle(const SDL_Event& event);
  void toggleFullscreen();
  // Shows the drawn frame.
  void present();

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The drawable size in pixels, and the window's size in points.
  void outputSize(int& width, int& height) const;
  void pointSize(int& width, int& height) const;
  bool vsync() const { return vsync_; }
  // The renderer's name ("opengl", "software", ...).
  std::string rendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  Uint64 lastPresent_ = 0;
};

}  // namespace snack
