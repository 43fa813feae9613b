/*
 * Runs a frying item as a state machine held in two flags: neither set is raw, baked is done,
 * overBaked is burnt. Sprite and tag change in the same step as the flags, and DustBin goes by the
 * tag. The touch methods pause frying through stop and use carried_ to tie drag and release to the
 * touch that picked the item up; update first carries out a return left by a release, then fries.
 */
#include "kitchen/FryableItem.h"

#include "kitchen/KitchenItem.h"
#include "level/MainScript.h"
#include "session/GameSession.h"
#include "session/SoundEffects.h"
#include "platform/draw/camera.h"
#include "platform/engine/engine.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

void FryableItem::looksFields(FieldVisitor& v) {
  v.field("uncookedShape", uncookedShape);
  v.field("bakedShape", bakedShape);
  v.field("overcookedShape", overcookedShape);
  v.field("spriteRenderer", spriteRenderer);
}

void FryableItem::timingFields(FieldVisitor& v) {
  v.field("timeOfBaking", timeOfBaking);
  v.field("remainingTime", remainingTime);
}

void FryableItem::stateFields(FieldVisitor& v) {
  v.field("stop", stop);
  v.field("baked", baked);
  v.field("overBaked", overBaked);
  v.field("isPlacedToPanel", isPlacedToPanel);
  dragFields(v);
  v.field("isBurnProofOn", isBurnProofOn);
}

void FryableItem::awake() { remainingTime = timeOfBaking; }

// The makers place and parent a copy before activating it, so this is its frying slot.
void FryableItem::onEnable() {
  stop = false;
  previousPosition = gameObject().position();
  // Read once per activation: fry looks only at the stored flag, so a guide that ends later does
  // not by itself make this item burn.
  const bool burnProofer = MainScript::instance(engine()) && MainScript::instance(engine())->isBurnProoferUse;
  isBurnProofOn = burnProofer || GameSession::of(engine()).guideHolds.burning;
}

void FryableItem::start() {
  myCamera = Camera::main(engine());
  spriteRenderer = gameObject().getComponent<SpriteRenderer>();
  // This must be the resting scale: pickUp enlarges from it and letGo writes it back.
  originalScale = gameObject().localScale();
}

void FryableItem::update() {
  if (takeDueReturn(engine())) gameObject().setPosition({previousPosition.x, previousPosition.y, 0});
  fry();
}

void FryableItem::fry() {
  if (stop || isPlacedToPanel) return;
  const float dt = engine().time().deltaTime();
  if (isRaw()) {
    remainingTime -= dt;
    if (remainingTime > 0) return;
    baked = true;
    // The phase starts in full: with timeOfBaking 5, a remainder of 0.1 and a frame of 0.3 give
    // -0.2, and the next phase still begins at 5, not 4.8.
    remainingTime = timeOfBaking;
    if (spriteRenderer) spriteRenderer->sprite = bakedShape;
    gameObject().setTag(kCookedTag);
  } else if (baked) {
    // Leaving before the subtraction freezes remainingTime, so the done phase would go on from the
    // same value if the flag were cleared.
    if (isBurnProofOn) return;
    remainingTime -= dt;
    if (remainingTime > 0) return;
    baked = false;
    overBaked = true;
    remainingTime = timeOfBaking;
    if (spriteRenderer) spriteRenderer->sprite = overcookedShape;
    gameObject().setTag(kOverCookedTag);
  }
}

void FryableItem::onTouchDown() {
  if (isRaw() || !worldTakesTouches(engine())) return;
  carried_ = true;
  GameObject& item = gameObject();
  setSortingLayerOfItem(item, kDraggableItemLayer);
  stop = true;
  showBeforeServe(false);
  pickUp(item);  // picked up again where it was let go: the return position stays
  playEffect(engine(), SoundCue::ButtonClick);
}

void FryableItem::onTouchDrag() {
  if (carried_) followTheFinger(gameObject());
}

void FryableItem::onTouchUp() {
  if (!carried_) return;  // the touch began while the item was raw
  carried_ = false;
  followTheFinger(gameObject());  // the release point is the touch's last move
  // Placing comes before the return, because returnToRestingPlace reads isPlacedToPanel. A burnt
  // item skips this and just goes back.
  if (baked && !isPlacedToPanel) placeOnRelease();
  returnToRestingPlace();
}

void FryableItem::returnToRestingPlace() {
  // letGo does not tell whether a target took the item, so the steps below run in either case.
  letGo(gameObject());
  stop = false;
  if (!isPlacedToPanel) showBeforeServe(true);
  setSortingLayerOfItem(gameObject(), kTableAndItemLayer);
}

void FryableItem::showBeforeServe(bool shown) {
  if (GameObject* sign = gameObject().findChild("BeforeServe")) sign->setActive(shown);
}

}  // namespace snack
