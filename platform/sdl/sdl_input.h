#pragma once
// SDL touch, mouse and key events -> the engine's one input path (Input::push*).
//
// The first finger down is the touch; other fingers are ignored until it lifts. On desktop the
// left mouse button is the same touch. SDL also makes mouse events out of touches (which ==
// SDL_TOUCH_MOUSEID); those are dropped, so a finger is never seen twice. Positions arrive in
// window points (mouse) or as fractions of the window (fingers) and go to the engine in output
// pixels, which differ from points on high-DPI screens.
#include <SDL.h>

namespace snack {

class Input;

class SdlInput {
 public:
  // The window's size in points and the renderer's output size in pixels.
  void setSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
  // Feeds one event; true when it was an input event (handled or deliberately ignored).
  bool handle(const SDL_Event& event, Input& input);
  // Forgets the held touch without an up event, after Input::cancelTouch (the app paused).
  void forgetTouch() { source_ = Source::None; }
  bool touching() const { return source_ != Source::None; }

 private:
  enum class Source { None, Finger, Mouse };
  bool handleFinger(const SDL_TouchFingerEvent& e, Uint32 type, Input& input);
  bool handleMouse(const SDL_Event& e, Input& input);
  bool handleKey(const SDL_KeyboardEvent& e, Input& input);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  float pointScaleX_ = 1, pointScaleY_ = 1;  // output pixels per window point
  float outputWidth_ = 1, outputHeight_ = 1;
};

}  // namespace snack
