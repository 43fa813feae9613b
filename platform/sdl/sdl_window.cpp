#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>

#include "platform/sdl/renderer_choice.h"

namespace snack {

// The renderer goes first because it draws on the window. Either handle can still be null here,
// when open() failed or was not called.
SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::showsNothing(const char* videoDriver) {
  if (!videoDriver) return true;
  const std::string name = videoDriver;
  return name == "offscreen" || name == "dummy";
}

bool SdlWindow::open(int width, int height, bool vsync, std::string* error) {
  // A phone game: landscape only, on devices that turn; Android's back button comes to the game
  // as SDL_SCANCODE_AC_BACK instead of closing it.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (!createRenderer(vsync)) {
    if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  return true;
}

// Makes at most two attempts, accelerated and then software, and keeps reason_ in step with
// whichever one ends up in renderer_.
bool SdlWindow::createRenderer(bool vsync) {
  const RendererChoice choice =
      RendererChooser::beforeCreation(SDL_getenv(RendererChooser::kEnvironment), RendererChooser::gpuDevicePresent());
  reason_ = choice.reason;
  if (choice.kind == RendererChoice::Kind::Accelerated) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    const std::string gl = renderer_ ? RendererChooser::glRendererOf(renderer_) : "";
    const bool forced = SDL_getenv(RendererChooser::kEnvironment) != nullptr;
    // An accelerated renderer whose GL runs on the CPU is given up for SDL's own software one.
    // Setting the environment variable skips this test, so a forced choice stands.
    if (renderer_ && !forced && RendererChooser::isSoftwareRasterizer(gl)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      reason_ = "the only GL is the software rasterizer " + gl;
    } else if (renderer_) {
      if (!gl.empty()) reason_ += ", GL " + gl;
      return true;
    } else {
      reason_ = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    }
  }
  // SDL would otherwise present the window's image through a GL texture of its own: the very
  // cost this renderer avoids. The window system's shared-memory image is the fast path.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Reached when software was chosen outright or the accelerated attempt was dropped; reason_
  // already tells which. Failure here makes open() fail.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  return renderer_ != nullptr;
}

bool SdlWindow::setIcon(const std::string& iconPath, std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(iconPath.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kIconSide, kIconSide) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) {
    if (error) *error = "cannot read the window icon " + iconPath + ": " + (rw ? IMG_GetError() : SDL_GetError());
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

bool SdlWindow::handle(const SDL_Event& event) {
  // The sizes reported just after leaving fullscreen may still be the fullscreen one (X without
  // a window manager reports nothing else): the windowed size is the one from before.
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
      !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) &&
      SDL_TICKS_PASSED(event.window.timestamp, settledAt_))
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (event.type != SDL_KEYDOWN || event.key.repeat || event.key.keysym.scancode != SDL_SCANCODE_F11) return false;
  toggleFullscreen();
  return true;
}

void SdlWindow::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (full) settledAt_ = SDL_GetTicks() + kSettleMs;
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

void SdlWindow::present(const SDL_Rect* rects, int count) {
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // The software renderer draws on the window's own image: updating part of it is its present.
  if (!software || count <= 0 || SDL_UpdateWindowSurfaceRects(window_, rects, count) != 0) present();
}

void SdlWindow::outputSize(int& width, int& height) const {
  // If the renderer cannot tell its size, the window's size in points stands in; on a high-DPI
  // screen that may be smaller than the real output.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::pointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

}  // namespace snack
