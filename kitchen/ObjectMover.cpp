#include "kitchen/ObjectMover.h"

#include "session/SoundEffects.h"
#include "platform/draw/camera.h"
#include "platform/engine/engine.h"

namespace snack {

void ObjectMover::awake() {
  myCamera = Camera::main(engine());
  originalScale = gameObject().localScale();
}

void ObjectMover::update() {
  if (takeDueReturn(engine())) gameObject().setPosition(previousPosition);
}

void ObjectMover::onTouchDown() {
  if (!worldTakesTouches(engine())) return;
  carried_ = true;
  GameObject& item = gameObject();
  setSortingLayerOfItem(item, kDraggableItemLayer);
  // Picked up again before its return: it never left its place, which stays the one to return to.
  if (!returnPending()) previousPosition = item.position();
  pickUp(item);
  playEffect(engine(), SoundCue::ButtonClick);
}

void ObjectMover::onTouchDrag() {
  if (carried_) followTheFinger(gameObject());
}

void ObjectMover::onTouchUp() {
  if (!carried_) return;  // the touch began under a page
  carried_ = false;
  // The release point is the touch's last move.
  followTheFinger(gameObject());
  letGo(gameObject());
  setSortingLayerOfItem(gameObject(), kTableAndItemLayer);
}

}  // namespace snack
