/*
 * Connects the engine to an SDL window, or to an off-screen surface made on demand. open()
 * prepares one of the two and install() then hooks renderer, art check, sound and links into the
 * engine; the destructor undoes this in an order that frees users before what they use. In a
 * windowed loop pollEvents() waits, drains events through handleEvent() and syncs the sizes,
 * frameSeconds() measures the step, and present() shows what changed. lastFrame_ ties these
 * together: frameSeconds() stamps it, the next wait counts from it, and zero means there is no
 * earlier frame to measure from.
 */
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/services/app.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/draw/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_memory.h"

namespace snack {
namespace {

// The longest single sleep while hidden, after which the loop looks again at the hidden state and
// at a requested quit: about four times a second when no event comes.
constexpr int kHiddenWaitMs = 250;

// A window shown again, uncovered or resized may have lost the pixels of the still frame; focus
// and pointer changes leave them alone.
bool losesPixels(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return true;
    default:
      return false;
  }
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine) : engine_(engine) {}

// The window size is stored first, while the window still exists. The engine's hooks come off
// before the objects behind them die, and the audio output is removed only if it is still this
// one. The headless renderer is destroyed before the surface it draws on, and the video subsystem
// is left last.
SdlBackend::~SdlBackend() {
  if (window_ && rememberSize_)
    WindowMemory::remember(engine_.store(), {window_->windowedWidth(), window_->windowedHeight()});
  if (opened_) {
    engine_.setRenderer(nullptr);
    engine_.assets().spriteCheck = nullptr;
  }
  if (audio_ && engine_.audio().output() == audio_.get()) engine_.audio().setOutput(nullptr);
  if (window_) engine_.app().urlOpener = nullptr;
  renderer_.reset();  // its textures go before their renderer
  audio_.reset();
  window_.reset();
  if (surfaceRenderer_) SDL_DestroyRenderer(surfaceRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A second call on an open back end returns true and ignores its options. The mode flags are set
// first because install() and the later calls choose their path by headless_.
bool SdlBackend::open(const SdlBackendOptions& options, std::string* error) {
  if (opened_) return true;
  headless_ = options.headless;
  hostPaced_ = options.hostPaced;
  if (!(headless_ ? openHeadless(options, error) : openWindow(options, error))) return false;
  install(options);
  opened_ = true;
  return true;
}

bool SdlBackend::openHeadless(const SdlBackendOptions& options, std::string* error) {
  // Each side falls back by itself: 800 x 0 gives 800 by the engine's screen height. Points equal
  // pixels here, so input is mapped one to one.
  const int w = options.width > 0 ? options.width : engine_.screen().width();
  const int h = options.height > 0 ? options.height : engine_.screen().height();
  if (w <= 0 || h <= 0) {
    if (error) *error = "cannot make an off-screen renderer: no output size";
    return false;
  }
  engine_.screen().resize(w, h);
  outputWidth_ = pointWidth_ = w;
  outputHeight_ = pointHeight_ = h;
  input_.setSizes(w, h, w, h);
  return true;
}

bool SdlBackend::openWindow(const SdlBackendOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  // Set as soon as the subsystem is up, so the destructor quits it even when a later step here
  // fails.
  videoStarted_ = true;
  // Without a display SDL falls back to a driver that draws into memory: a window there is unseen.
  if (const char* driver = SDL_GetCurrentVideoDriver(); SdlWindow::showsNothing(driver)) {
    if (error)
      *error = std::string("no display for a window: SDL's video driver is \"") + (driver ? driver : "none") +
               "\", which shows nothing";
    return false;
  }
  window_ = std::make_unique<SdlWindow>();
  // One missing side is enough to use the remembered size for both: with 800 x 0 the 800 is not
  // used. A size given in full is neither restored nor stored at the end.
  rememberSize_ = options.width <= 0 || options.height <= 0;
  const WindowSize size = rememberSize_ ? rememberedSize() : WindowSize{options.width, options.height};
  if (!window_->open(size.width, size.height, options.vsync, error)) {
    // Other methods take a non-null window_ as an open window, so a failed one must not stay
    // behind.
    window_.reset();
    return false;
  }
  std::string iconError;
  // A missing icon is only logged; the window opens without it.
  if (!window_->setIcon(engine_.assets().root() + "/art/" + kIconArt, &iconError)) engine_.log().error(iconError);
  // Fills outputWidth_ and outputHeight_, which the log line below prints, and gives the engine
  // and the input their first sizes.
  syncOutputSize(engine_);
  engine_.log().info("window " + std::to_string(outputWidth_) + "x" + std::to_string(outputHeight_) + " pixels, " +
                     window_->rendererName() + " renderer: " + window_->rendererReason());
  if (options.sound) audio_ = std::make_unique<SdlAudioOutput>(engine_.assets(), engine_.log());
  return true;
}

// The usable bounds leave out what the system keeps for itself, such as a task bar. If SDL cannot
// tell them, restore() gets an empty size for the display.
WindowSize SdlBackend::rememberedSize() const {
  SDL_Rect usable{};
  const WindowSize display = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? WindowSize{usable.w, usable.h} : WindowSize{};
  return WindowMemory::restore(engine_.store(), {SdlWindow::kDefaultWidth, SdlWindow::kDefaultHeight},
                               {SdlWindow::kMinWidth, SdlWindow::kMinHeight}, display);
}

void SdlBackend::install(const SdlBackendOptions& options) {
  fontDir_ = options.fontDir;
  if (headless_) {
    engine_.setRenderer(&deferred_);
  } else {
    SdlRenderer::Options ro;
    ro.fontDir = fontDir_;
    SDL_Window* window = window_->window();
    // Asked for anew at each use and not kept, because SDL's window surface becomes invalid when
    // the window is resized.
    ro.target = [window] { return SDL_GetWindowSurface(window); };  // used by software renderers only
    renderer_ = std::make_unique<SdlRenderer>(engine_, window_->renderer(), ro);
    engine_.setRenderer(renderer_.get());
  }
  // The check captures this, so it must be taken off the engine before the back end goes.
  engine_.assets().spriteCheck = [this](const SpriteAsset& sprite, std::string* why) { return checkArt(sprite, why); };
  if (audio_) engine_.audio().setOutput(audio_.get());
  if (window_) engine_.app().urlOpener = LinkOpener::open;
#ifdef __ANDROID__
  engine_.app().storeAppLinks = true;  // the store app answers its own links
  engine_.log().addSink([](const std::string& line) { SDL_Log("%s", line.c_str()); });
#endif
}

// Art is read and checked as the scene loads; it is rasterized when a frame first draws it.
bool SdlBackend::checkArt(const SpriteAsset& sprite, std::string* why) {
  if (renderer_) return renderer_->art().prepare(sprite, engine_.screen().scale(), false, why);
  std::vector<char> bytes;  // headless before any picture: checked, and read again if drawn
  return SvgTextureCache::readSvg(engine_.assets().artPath(sprite), bytes, why);
}

// Null before open(), and also when the off-screen renderer cannot be made; that failure is logged
// and the next call tries again.
SdlRenderer* SdlBackend::renderer() {
  if (!renderer_ && opened_ && headless_) {
    std::string error;
    if (!makeHeadlessRenderer(&error)) engine_.log().error(error);
  }
  return renderer_.get();
}

bool SdlBackend::makeHeadlessRenderer(std::string* error) {
  const int w = engine_.screen().width(), h = engine_.screen().height();
  // Opaque pixels, as a window's: blending never leaves alpha in the picture.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  surfaceRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  // SDL's error text is read before the surface is freed. surface_ goes back to null so that a
  // later call starts afresh and the destructor does not free it twice.
  if (!surfaceRenderer_) {
    if (error) *error = std::string("cannot make an off-screen renderer: ") + SDL_GetError();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  SdlRenderer::Options ro;
  ro.fontDir = fontDir_;
  // The engine keeps rendering into deferred_, so this renderer paints only when screenshot()
  // tells it to.
  ro.paintOnRender = false;
  ro.steadyFrames = 1;  // every picture is a one-off: art at its drawn size at once
  SDL_Surface* target = surface_;
  ro.target = [target] { return target; };
  renderer_ = std::make_unique<SdlRenderer>(engine_, surfaceRenderer_, ro);
  return true;
}

bool SdlBackend::preload(Engine& engine) {
  if (!renderer()) return false;
  bool ok = renderer_->art().preloadAll(engine.screen().scale());
  // Sounds are loaded even after art has failed, so one run logs the errors of both.
  if (audio_ && !audio_->preloadAll()) ok = false;
  return renderer_->fontsLoaded() && ok;  // a font error was logged when the renderer was made
}

// The wait comes first and may handle one event itself; the loop then empties the rest of the
// queue. Sizes are synced last, so the coming frame is laid out for the window as it is after all
// events, including those handled while hidden.
void SdlBackend::pollEvents(Engine& engine) {
  if (!window_) return;
  if (!hostPaced_) waitForNextFrame(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event, engine);
  if (lifecycle_.hidden() && !hostPaced_) waitWhileHidden(engine);
  syncOutputSize(engine);
}

// Events are still handled here, since one of them has to end the hidden state or ask to quit.
// Clearing lastFrame_ makes the next wait return at once and the next frame count as 1/60 s.
void SdlBackend::waitWhileHidden(Engine& engine) {
  SDL_Event event;
  while (lifecycle_.hidden() && !engine.app().quitRequested())
    if (SDL_WaitEventTimeout(&event, kHiddenWaitMs)) handleEvent(event, engine);
  lastFrame_ = 0;  // the time away is not a frame
}

double SdlBackend::nextFrameDelay(Engine& engine) {
  // A scene on its way in (built at one frame's end, put in place at the next) or just put in
  // place: the player waits for it, so its frames follow at once.
  const Scene& scene = engine.scenes().active();
  // The name is compared as well as the address, since a new scene can be allocated where the old
  // one was. Both are recorded before the returns below, so a change cancels the wait only once.
  const bool sceneChanged = &scene != pacedScene_ || scene.name() != pacedSceneName_;
  pacedScene_ = &scene;
  pacedSceneName_ = scene.name();
  if (engine.scenes().hasPendingLoad() || sceneChanged) return 0;
  if (!renderer_ || renderer_->frameChanged()) return kFrameSeconds;
  const double wake = engine.routines().secondsUntilNextWake(engine.time().timeScale());
  // The bounds are 1/60 s and 0.1 s: a routine due in 0.03 s gives 0.03, one due in 0.002 s gives
  // 1/60, and one due in 5 s gives 0.1.
  return std::clamp(wake, kFrameSeconds, kIdleFrameSeconds);
}

// Returns without waiting when lastFrame_ is 0, as before the first measured frame and after a
// hidden spell.
void SdlBackend::waitForNextFrame(Engine& engine) {
  if (!lastFrame_) return;
  const double delay = nextFrameDelay(engine);
  const double frequency = double(SDL_GetPerformanceFrequency());
  for (;;) {
    const double left = delay - double(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
    if (left <= 0) return;
    SDL_Event event;
    // The timeout is in whole milliseconds, so the loop measures again after each one: 16.3 ms
    // left waits 16, then the rest. That 0.3 ms would round to 0, and the minimum of 1 keeps the
    // loop from spinning.
    if (SDL_WaitEventTimeout(&event, std::max(1, int(std::lround(left * 1000))))) {
      handleEvent(event, engine);
      return;
    }
  }
}

// Quit, low memory and lost device events are settled first. The others pass the life cycle, then
// the window, and reach the input only if neither the window nor the window event branch has taken
// them.
void SdlBackend::handleEvent(const SDL_Event& event, Engine& engine) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      engine.app().quit();
      return;
    case SDL_APP_LOWMEMORY:
      if (renderer_) renderer_->dropCaches();
      engine.log().info("low memory: cached art and texts dropped");
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->dropCaches();  // their textures are gone with the device
      return;
    default:
      break;
  }
  // Read before the life cycle sees the event, so that sound is paused or resumed only when the
  // hidden state really changes, not at every event.
  const bool wasHidden = lifecycle_.hidden();
  if (lifecycle_.handle(event, engine) == SdlLifecycle::Change::Paused) input_.forgetTouch();
  if (audio_ && wasHidden != lifecycle_.hidden()) audio_->pause(lifecycle_.hidden());
  if (window_ && window_->handle(event)) return;
  if (event.type == SDL_WINDOWEVENT && window_) {
    // present() skips a frame that did not change, so without this a still page would keep the
    // lost pixels off the screen.
    if (renderer_ && losesPixels(event.window.event)) renderer_->invalidate();
    syncOutputSize(engine);
    return;
  }
  input_.handle(event, engine.input());
}

// Pixels and points are compared separately because they differ on a dense display: 1152 x 768
// points may be 2304 x 1536 pixels. The screen works in pixels, while the input gets both to
// convert positions. The early return keeps an unchanged size from resizing the screen every
// frame.
void SdlBackend::syncOutputSize(Engine& engine) {
  if (!window_) return;
  int w = 0, h = 0, pw = 0, ph = 0;
  window_->outputSize(w, h);
  window_->pointSize(pw, ph);
  if (w == outputWidth_ && h == outputHeight_ && pw == pointWidth_ && ph == pointHeight_) return;
  outputWidth_ = w, outputHeight_ = h, pointWidth_ = pw, pointHeight_ = ph;
  engine.screen().resize(w, h);
  input_.setSizes(pw, ph, w, h);
}

// Call it once a frame: each windowed call moves lastFrame_, the start of both the next
// measurement and the next wait. The first frame counts as 1/60 s, and a stall of 2 s is reported
// as 0.1 s. Headless runs never touch the clock, so their steps are all alike.
float SdlBackend::frameSeconds() {
  if (headless_) return kHeadlessFrameSeconds;
  const Uint64 now = SDL_GetPerformanceCounter();
  const float seconds =
      lastFrame_ ? float(double(now - lastFrame_) / double(SDL_GetPerformanceFrequency())) : kHeadlessFrameSeconds;
  lastFrame_ = now;
  return std::clamp(seconds, 0.0f, kLongestFrameSeconds);
}

void SdlBackend::present(Engine& engine) {
  // The window is tested first, as a headless back end may have no renderer yet. With a window,
  // install() has made one.
  if (!window_ || !renderer_->frameChanged()) return;  // the screen already shows this frame
  renderer_->finishFrame();
  if (renderer_->damage().whole()) {
    window_->present();
  } else {
    changedRects_.clear();
    // The damage gives corners and SDL wants sizes: x0 = 10 and x1 = 30 become a width of 20. The
    // vector is a member so that its memory is reused from frame to frame.
    for (const PixelRect& r : renderer_->damage().rects()) changedRects_.push_back(SDL_Rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    window_->present(changedRects_.data(), int(changedRects_.size()));
  }
  if (++presented_ == 1) engine.log().info("first frame shown");
}

bool SdlBackend::screenshot(Engine& engine, const std::string& path, std::string* error) {
  if (!opened_) {
    if (error) *error = "cannot write screenshot " + path + ": the back end is not open";
    return false;
  }
  // A headless run may not have needed a renderer until now. If making it fails, renderer_ stays
  // null and the next screenshot tries again.
  if (headless_ && !renderer_) {
    std::string why;
    if (!makeHeadlessRenderer(&why)) {
      if (error) *error = "cannot write screenshot " + path + ": " + why;
      return false;
    }
  }
  // The last frame again, so the picture is there whatever the window did since (presented,
  // or headless: never painted).
  if (headless_)
    renderer_->paint(deferred_.lastFrame(engine));
  else
    renderer_->paint();
  // Reads back the renderer that was just painted: the window's own, or the one on the off-screen
  // surface.
  return writeRendererPng(window_ ? window_->renderer() : surfaceRenderer_, path, error);
}

}  // namespace snack
