#pragma once
// The SDL2 back end: a window with sound, or headless drawing into an off-screen surface.
//
// Windowed: a window and its renderer (sdl_window.h), SDL2_mixer sound, touch/mouse/keys, the
// app's life cycle, links opened by LinkOpener; a frame is painted at engine step 9 and shown
// by present() only when it differs from the one on screen; frame time is measured.
// Pacing: pollEvents() first waits for the next frame's time, measured from the start of the last
// frame whatever the renderer says about vsync: 1/60 s after a frame that changed the picture;
// after one that did not, until the next routine is due, at most kIdleFrameSeconds. An event
// ends the wait at once, so a touch on a still page is handled in the very next frame. While a
// scene load is pending, and in the first frame of a new scene, there is no wait: the player is
// waiting for that scene, and its load spans two frame ends.
// Headless: no display, no sound, fixed 1/60 s frames. Video and audio are never initialised;
// frames build no draw list (DeferredFrame keeps what the last one needs). The first screenshot
// makes an off-screen surface of the requested size, SDL's software renderer on it and the
// fonts, and paints the last frame, so a headless run pays for pixels only when it writes a
// picture (the same picture a window of that size shows).
//
// Use (the runner's frame loop is backend.h's):
//   SdlBackend backend(engine);
//   if (!backend.open(options, &error)) ... (log the error; a headless back end is the fallback)
//   engine.scenes().loadNow(...);  art of every sprite a scene names is read and checked during
//                                  the load (Assets::spriteCheck): missing or cut-off art fails
//                                  the load; it is rasterized when a frame first shows it
//   backend.preload(engine)        optional: sounds too, and a final check (false: exit 2)
//   loop: pollEvents, frameSeconds, engine.step, present; screenshot(engine, path, &error)
// While the app is in the background pollEvents does not return until it comes back or quits:
// the loop draws nothing and sleeps. The destructor takes the renderer, sound, link opener and
// art check off the engine.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/backend.h"
#include "platform/draw/deferred_frame.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_lifecycle.h"
#include "platform/sdl/window_memory.h"

namespace snack {

class Engine;
class SdlAudioOutput;
class SdlRenderer;
class SdlWindow;
struct SpriteAsset;

struct SdlBackendOptions {
  bool headless = false;
  // Window size in points, or the headless surface in pixels; 0: the size the window had when
  // the last run closed (window_memory.h), else 1152 x 768, windowed; the engine's screen size
  // (1536 x 1024 by default) headless.
  int width = 0, height = 0;
  bool vsync = true;
  bool sound = true;     // windowed only
  // The host calls each frame when it is due (the browser, at its animation frames): the back end
  // never waits or sleeps, and a hidden page simply gets no frames.
  bool hostPaced = false;
  std::string fontDir;  // empty: <assetDir>/fonts
};

class SdlBackend final : public Backend {
 public:
  static constexpr float kHeadlessFrameSeconds = 1.0f / 60;
  static constexpr float kLongestFrameSeconds = 0.1f;  // a stall does not jump the game ahead
  static constexpr double kFrameSeconds = 1.0 / 60;    // the pace while the picture changes
  // The longest wait of a still picture: a timer counted in update() still fires about on time,
  // and no frame stands for more than kLongestFrameSeconds.
  static constexpr double kIdleFrameSeconds = kLongestFrameSeconds;
  // The window's icon, below the art folder: the game's own art.
  static constexpr const char* kIconArt = "menus/app_icon.svg";

  explicit SdlBackend(Engine& engine);
  ~SdlBackend() override;

  // Opens the window (or the off-screen surface) and installs the renderer, sound and art check
  // on the engine. False and *error (one line) when it cannot; the engine is then untouched.
  bool open(const SdlBackendOptions& options, std::string* error);
  // Loads every sprite and clip the engine's assets know; false after an error line for each one
  // that fails ("cannot load art <file>: <reason>"), or when the fonts are missing.
  bool preload(Engine& engine);

  void pollEvents(Engine& engine) override;
  float frameSeconds() override;
  void present(Engine& engine) override;
  bool screenshot(Engine& engine, const std::string& path, std::string* error) override;

  bool headless() const { return headless_; }
  // The frame renderer; headless, made by the first call (or screenshot); null before open().
  SdlRenderer* renderer();
  // Frames shown on the window since it opened.
  uint64_t presentedFrames() const { return presented_; }
  SdlAudioOutput* audio() const { return audio_.get(); }
  SdlWindow* window() const { return window_.get(); }

  // One event, as pollEvents handles it (tests feed synthetic events here).
  void handleEvent(const SDL_Event& event, Engine& engine);

 private:
  bool openWindow(const SdlBackendOptions& options, std::string* error);
  // The store's remembered window size fitted to the first display.
  WindowSize rememberedSize() const;
  bool openHeadless(const SdlBackendOptions& options, std::string* error);
  void install(const SdlBackendOptions& options);
  // Headless: the surface, its renderer and the fonts, made on first use.
  bool makeHeadlessRenderer(std::string* error);
  bool checkArt(const SpriteAsset& sprite, std::string* why);
  // Waits until the next frame is due (see Pacing above), handling the event that ends it.
  void waitForNextFrame(Engine& engine);
  double nextFrameDelay(Engine& engine);
  void syncOutputSize(Engine& engine);
  void waitWhileHidden(Engine& engine);

  Engine& engine_;
  bool headless_ = false;
  bool hostPaced_ = false;
  bool opened_ = false;
  std::string fontDir_;
  DeferredFrame deferred_;  // headless frames
  bool videoStarted_ = false;
  bool rememberSize_ = false;  // opened at the remembered size, so it remembers the size it closes with
  std::unique_ptr<SdlWindow> window_;
  SDL_Surface* surface_ = nullptr;        // headless target
  SDL_Renderer* surfaceRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudioOutput> audio_;
  SdlInput input_;
  SdlLifecycle lifecycle_;
  Uint64 lastFrame_ = 0;
  uint64_t presented_ = 0;
  const void* pacedScene_ = nullptr;  // the scene of the last paced frame, by address and name
  std::string pacedSceneName_;
  std::vector<SDL_Rect> changedRects_;  // the last frame's damage, for the present
  int outputWidth_ = 0, outputHeight_ = 0;
  int pointWidth_ = 0, pointHeight_ = 0;
};

}  // namespace snack
