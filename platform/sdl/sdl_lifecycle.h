#pragma once
// The app's place on the device: in front, paused (focus elsewhere), or in the background.
//
// Desktop windows lose focus or get minimised; Android apps get SDL_APP_WILLENTERBACKGROUND,
// DIDENTERBACKGROUND, WILLENTERFOREGROUND and DIDENTERFOREGROUND (and focus events too). All of
// them fold into two flags: hidden (minimised, hidden, in the background) and focused. The app is
// paused while hidden or unfocused, and Engine::broadcastApplicationPause runs once per change of
// that, however many events tell of the same change. A held touch is cancelled on pausing.
// While hidden the run loop draws nothing and sleeps (SdlBackend).
#include <SDL.h>

namespace snack {

class Engine;

class SdlLifecycle {
 public:
  enum class Change { None, Paused, Resumed };

  // Feeds one event; what changed for the engine. Pause changes are broadcast here.
  Change handle(const SDL_Event& event, Engine& engine);
  bool paused() const { return hidden_ || !focused_; }
  bool hidden() const { return hidden_; }

 private:
  Change apply(bool hidden, bool focused, Engine& engine);

  bool hidden_ = false;
  bool focused_ = true;
};

}  // namespace snack
