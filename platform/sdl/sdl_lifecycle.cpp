/*
 * Sorts application and window events into new values for the two flags, and leaves it to apply()
 * whether the engine has to hear of them. Each case passes the flag it does not touch back in
 * unchanged, so a focus event keeps hidden_ and a minimise keeps focused_.
 */
#include "platform/sdl/sdl_lifecycle.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace snack {

SdlLifecycle::Change SdlLifecycle::handle(const SDL_Event& event, Engine& engine) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      return apply(true, focused_, engine);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return apply(false, focused_, engine);
    case SDL_WINDOWEVENT:
      break;
    default:
      return Change::None;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return apply(true, focused_, engine);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return apply(false, focused_, engine);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return apply(hidden_, false, engine);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return apply(hidden_, true, engine);
    default:
      return Change::None;
  }
}

SdlLifecycle::Change SdlLifecycle::apply(bool hidden, bool focused, Engine& engine) {
  const bool wasPaused = paused();
  hidden_ = hidden;
  focused_ = focused;
  // A window that is minimised after losing focus changes hidden_ but not paused(), so nothing is
  // broadcast; restoring it while still unfocused is just as silent.
  if (paused() == wasPaused) return Change::None;
  if (paused()) {
    engine.input().cancelTouch();
    engine.broadcastApplicationPause(true);
    return Change::Paused;
  }
  engine.broadcastApplicationPause(false);
  return Change::Resumed;
}

}  // namespace snack
