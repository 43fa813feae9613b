#include "kitchen/ObjectMover.h"

#include "kitchen/KitchenItem.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace snack {

void ObjectMover::fields(FieldVisitor& v) {
  v.field("scalingFactor", scalingFactor);
  v.field("myCamera", myCamera);
  v.field("originalScale", originalScale);
  v.field("previousPosition", previousPosition);
  v.field("offset", offset);
  v.field("curScreenPoint", curScreenPoint);
  v.field("curPosition", curPosition);
}

void ObjectMover::awake() {
  myCamera = Camera::main(engine());
  originalScale = gameObject().localScale();
}

void ObjectMover::update() {
  if (springBackPending_ && engine().time().frameCount() > releasedInFrame_) springBack();
}

void ObjectMover::onTouchDown() {
  GameObject& item = gameObject();
  setSortingLayerOfItem(item, kDraggableItemLayer);
  // Picked up again before its spring-back: it never left its place, which stays the one to return to.
  if (!springBackPending_) previousPosition = item.position();
  springBackPending_ = false;
  offset = item.position() - touchWorldPoint(engine(), myCamera);
  item.setLocalScale(originalScale + Vec3{scalingFactor, scalingFactor, scalingFactor});
  playButtonClick();
}

void ObjectMover::onTouchDrag() { followTheFinger(); }

void ObjectMover::onTouchUp() {
  // The release point is the touch's last move.
  followTheFinger();
  springBackPending_ = true;
  releasedInFrame_ = engine().time().frameCount();
  gameObject().setLocalScale(originalScale);
  setSortingLayerOfItem(gameObject(), kTableAndItemLayer);
}

void ObjectMover::followTheFinger() {
  const Vec2 touch = engine().input().touchPosition();
  curScreenPoint = {touch.x, touch.y, 0};
  curPosition = touchWorldPoint(engine(), myCamera) + offset;
  gameObject().setPosition(curPosition);
}

void ObjectMover::springBack() {
  springBackPending_ = false;
  gameObject().setPosition(previousPosition);
}

}  // namespace snack
