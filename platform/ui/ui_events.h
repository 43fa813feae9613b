#pragma once
// Touch handling of the UI: which element a touch lands on, and button presses and clicks.
//
// Hit rules. A UI element (under a live canvas, on an active object) takes a touch where it is
// shown and meant to catch touches:
//   - a live Button, on its Image's box (if that Image is live and not fully transparent) or, on
//     an object without a live Image, on its own size;
//   - a live Image with raycastTarget and alpha above 0 (a panel, a dimming layer).
// An element scaled to 0 has no area; texts and sprites catch nothing. The topmost element wins,
// in drawing order reversed: screen canvases above world canvases, a higher canvas sortingOrder
// above a lower one, a later object above an earlier one.
//
// Presses. A touch that lands on UI belongs to the UI (touchDown returns true) and never reaches
// the world. The nearest live Button on or above the element hit takes the press if it is
// interactable, and shows pressed while the touch stays over it. Releasing over the same button,
// still interactable and live, clicks it; releasing anywhere else cancels the press. A press on a
// button that is not interactable, let go over it while it still is not, is refused (its refused
// listeners run).
#include "platform/core/handle.h"
#include "platform/input/input.h"
#include "platform/core/math.h"

namespace snack {

class Button;
class ObjectHost;
class GameObject;

class UiEvents final : public UiTouchHandler {
 public:
  explicit UiEvents(ObjectHost& host) : host_(host) {}

  // A touch began at a screen point; true when the UI takes it.
  bool touchDown(Vec2 screen) override;
  // The touch moved; a held press shows pressed only while over its button.
  void touchMove(Vec2 screen) override;
  // The touch ended; clicks the pressed button when released over it.
  void touchUp(Vec2 screen) override;

  // The object of the topmost element that takes a touch at a screen point, or null.
  GameObject* hit(Vec2 screen);
  // The button holding the current press, or null.
  Button* pressedButton() const;
  // Ends the current press without a click: a scrolling view that took the drag calls it, so
  // letting go over the button the drag began on does nothing. The touch stays the UI's.
  void cancelPress();
  // The screen point at the centre of a UI element's box (what a scripted tap aims at); false
  // when obj is not under a live canvas, or under a world canvas with no camera.
  bool screenCenter(const GameObject& obj, Vec2& screen) const;

 private:
  // The live button that a touch at screen would press, or null.
  Button* buttonAt(Vec2 screen);

  ObjectHost& host_;
  Ref<Button> pressed_;
  Ref<Button> refused_;  // the non-interactable button the current touch began on
};

}  // namespace snack
