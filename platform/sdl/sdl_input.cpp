/*
 * Reduces fingers, the left mouse button and the back keys to one touch and one back signal.
 * source_ records which device holds the touch: a press is accepted only while it is None, and
 * moves and releases count only from the holder. setSizes() must follow each change of window
 * size, since positions are converted with its numbers.
 */
#include "platform/sdl/sdl_input.h"

#include "platform/input/input.h"

namespace snack {

void SdlInput::setSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
  outputWidth_ = float(outputWidth);
  outputHeight_ = float(outputHeight);
  // A window 768 points wide with 1536 output pixels gives 2, so a click at 100 lands at 200. A
  // zero width falls back to 1 and avoids the division.
  pointScaleX_ = windowWidth > 0 ? float(outputWidth) / float(windowWidth) : 1;
  pointScaleY_ = windowHeight > 0 ? float(outputHeight) / float(windowHeight) : 1;
}

bool SdlInput::handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return handleFinger(event.tfinger, event.type, input);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return handleMouse(event, input);
    case SDL_KEYDOWN:
      return handleKey(event.key, input);
    default:
      return false;
  }
}

bool SdlInput::handleFinger(const SDL_TouchFingerEvent& e, Uint32 type, Input& input) {
  const Vec2 at{e.x * outputWidth_, e.y * outputHeight_};
  if (type == SDL_FINGERDOWN) {
    if (source_ != Source::None) return true;  // a second finger, or a finger while the mouse is down
    source_ = Source::Finger;
    finger_ = e.fingerId;
    input.pushTouchDown(at);
    return true;
  }
  // Other fingers are reported as handled but change nothing, so lifting a second finger does not
  // end the touch.
  if (source_ != Source::Finger || e.fingerId != finger_) return true;
  if (type == SDL_FINGERMOTION) {
    input.pushTouchMove(at);
  } else {
    source_ = Source::None;
    input.pushTouchUp(at);
  }
  return true;
}

bool SdlInput::handleMouse(const SDL_Event& e, Input& input) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
    // Movement without a held button is not passed on.
    if (source_ == Source::Mouse)
      input.pushTouchMove({float(e.motion.x) * pointScaleX_, float(e.motion.y) * pointScaleY_});
    return true;
  }
  const SDL_MouseButtonEvent& b = e.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
  const Vec2 at{float(b.x) * pointScaleX_, float(b.y) * pointScaleY_};
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    if (source_ != Source::None) return true;
    source_ = Source::Mouse;
    input.pushTouchDown(at);
  } else if (source_ == Source::Mouse) {
    source_ = Source::None;
    input.pushTouchUp(at);
  }
  return true;
}

bool SdlInput::handleKey(const SDL_KeyboardEvent& e, Input& input) {
  // A key held down gives one back signal, not a stream of them.
  if (e.repeat) return false;
  if (e.keysym.scancode != SDL_SCANCODE_ESCAPE && e.keysym.scancode != SDL_SCANCODE_AC_BACK) return false;
  input.pushBack();
  return true;
}

}  // namespace snack
