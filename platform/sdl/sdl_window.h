#pragma once
// The game's window and its renderer.
//
// Resizable, high-DPI aware (the output size in pixels comes from SDL_GetRendererOutputSize and
// may exceed the window's size in points), F11 toggles desktop fullscreen, and it follows its
// windowed size (not a fullscreen or maximized one) for the next run (window_memory.h). Its
// icon is the game's own art, rasterized when the window opens. The renderer is the
// one renderer_choice.h picks: accelerated with vsync on a GPU, else SDL's software renderer on
// the window system's own image. The run loop paces frames itself (sdl_backend.h): present()
// only shows the frame.
#include <SDL.h>

#include <string>

namespace snack {

class SdlWindow {
 public:
  static constexpr int kDefaultWidth = 1152;
  static constexpr int kDefaultHeight = 768;
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 213;
  static constexpr int kIconSide = 128;  // pixels of the icon handed to the window system
  static constexpr const char* kTitle = "Snack Stand";

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // True for SDL's video drivers that draw into memory only ("offscreen", "dummy"): a window
  // there shows nothing to anyone. Null (no driver) too.
  static bool showsNothing(const char* videoDriver);
  // Opens the window (video must be initialised); false and *error (one line) when it cannot.
  bool open(int width, int height, bool vsync, std::string* error);
  // Gives the window the picture of the SVG file at iconPath; false and *error when it cannot
  // (the window keeps the system's default icon).
  bool setIcon(const std::string& iconPath, std::string* error);
  // Handles window keys (F11), true when it used the event; follows the windowed size.
  bool handle(const SDL_Event& event);
  void toggleFullscreen();
  // Shows the drawn frame.
  void present();
  // Shows the drawn frame where only rects (output pixels) changed since the last one shown: a
  // software renderer copies just those to the screen, others present the whole frame.
  void present(const SDL_Rect* rects, int count);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The drawable size in pixels, and the window's size in points.
  void outputSize(int& width, int& height) const;
  void pointSize(int& width, int& height) const;
  // The last size in points the window had while neither fullscreen nor maximized.
  int windowedWidth() const { return windowedWidth_; }
  int windowedHeight() const { return windowedHeight_; }
  bool vsync() const { return vsync_; }
  // The renderer's name ("opengl", "software", ...).
  std::string rendererName() const;
  // Why that renderer was chosen, for the log.
  const std::string& rendererReason() const { return reason_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool createRenderer(bool vsync);
  bool vsync_ = false;
  std::string reason_;
  static constexpr Uint32 kSettleMs = 500;  // after leaving fullscreen, sizes are not the window's own
  int windowedWidth_ = 0, windowedHeight_ = 0;
  Uint32 settledAt_ = 0;  // SDL ticks from which a size change is the windowed size again
};

}  // namespace snack
