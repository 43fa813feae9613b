/*
 * Holds the steps that makers, carried items and ingredient sources share. A maker calls
 * runEndsThisFrame each frame and, when it answers true, fillEmptySlots, which finds free slots
 * with itemCountInSlot and fills them through copyIntoSlot. A carried item goes through pickUp,
 * followTheFinger and letGo, and then takeDueReturn on a later frame; the pending flag links them,
 * and a new pickUp cancels it. Touch positions all come from touchWorldPoint, so the grab offset
 * and the drag agree.
 */
#include "kitchen/KitchenItem.h"

#include <algorithm>
#include <vector>

#include "kitchen/ProductDetails.h"
#include "level/MainScript.h"
#include "kitchen/DropTarget.h"
#include "platform/physics/physics.h"
#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

size_t itemCountInSlot(const GameObject& slot) {
  size_t count = 0;
  for (size_t i = 0; i < slot.childCount(); ++i)
    if (!slot.child(i)->destroyPending()) ++count;
  return count;
}

GameObject* firstItemInSlot(const GameObject& slot) {
  for (size_t i = 0; i < slot.childCount(); ++i)
    if (!slot.child(i)->destroyPending()) return slot.child(i);
  return nullptr;
}

GameObject* copyIntoSlot(Engine& engine, const GameObject& templ, GameObject& slot, const std::string& name) {
  GameObject* copy = engine.instantiate(templ);
  copy->setPosition(slot.position());
  // Keeping the world transform also keeps the template's size: in a slot scaled by 2, a copy of
  // scale 1 gets local scale 0.5 until the maker sets another.
  copy->setParent(&slot, true);
  copy->setName(name);
  return copy;
}

int fillEmptySlots(Engine& engine, const GameObject* templ, const std::vector<Ref<GameObject>>& slots, float& capacity,
                   int most, const std::string& name, const std::function<void(GameObject&, size_t)>& finish) {
  // Written back to the caller's field even when there is no template; a negative value becomes 0.
  capacity = std::clamp(capacity, 0.0f, float(slots.size()));
  int made = 0;
  // A fraction opens one more slot: capacity 2.5 admits the indexes 0, 1 and 2.
  for (size_t i = 0; float(i) < capacity && made < most && templ; ++i) {
    GameObject* slot = slots[i].get();
    // A skipped slot still uses up its index: with capacity 2 and both first slots taken, a free
    // third slot stays empty.
    if (!slot || itemCountInSlot(*slot) > 0) continue;
    finish(*copyIntoSlot(engine, *templ, *slot, name), i);
    ++made;
  }
  return made;
}

bool runEndsThisFrame(Engine& engine, bool& running, float& remainingTime, float runTime) {
  if (!running) return false;
  remainingTime -= engine.time().deltaTime();
  // With 0.05 left, a frame of 0.1 gives -0.05 and ends the run; the overshoot is dropped by the
  // refill below.
  if (remainingTime > 0) return false;
  running = false;
  remainingTime = runTime;
  return true;
}

void setSortingLayerOfItem(GameObject& item, const std::string& layer) {
  std::vector<SpriteRenderer*> sprites;
  item.getComponentsInChildren(sprites);
  for (SpriteRenderer* sprite : sprites) sprite->sortingLayer = layer;
}

Vec3 touchWorldPoint(Engine& engine, Ref<Camera>& camera) {
  if (!camera) camera = Camera::main(engine);
  // With no main camera the caller gets a default point instead of a failure.
  if (!camera) return {};
  const Vec2 screen = engine.input().touchPosition();
  return camera->screenToWorld({screen.x, screen.y, 0});
}

Vec3 touchTablePoint(Engine& engine, Ref<Camera>& camera) {
  Vec3 world = touchWorldPoint(engine, camera);
  world.z = 0;
  return world;
}

TouchPhase touchPhase(Engine& engine) {
  const Input& input = engine.input();
  // A blocked touch is None on this frame only and later reads as Held or Ended, so a handler must
  // check its own state, as ItemGeneratorAndAttacher does with stop and selectedItem.
  if (input.touchBegan()) return input.touchOwnedByUi() || !worldTakesTouches(engine) ? TouchPhase::None : TouchPhase::Began;
  if (input.touchEnded()) return TouchPhase::Ended;
  if (input.touchHeld()) return TouchPhase::Held;
  return TouchPhase::None;
}

bool worldTakesTouches(Engine& engine) { return MainScript::worldTakesTouches(engine); }

void ItemDrag::dragFields(FieldVisitor& v) {
  v.field("scalingFactor", scalingFactor);
  v.field("myCamera", myCamera);
  v.field("originalScale", originalScale);
  v.field("previousPosition", previousPosition);
  v.field("offset", offset);
  v.field("curScreenPoint", curScreenPoint);
  v.field("curPosition", curPosition);
}

void ItemDrag::pickUp(GameObject& item) {
  returnPending_ = false;
  // An item at x 2 grabbed at x 1.5 gets offset 0.5, and a touch at x 3 then puts it at 3.5. The
  // camera's z is subtracted here and added back in followTheFinger, so the item keeps its depth.
  offset = item.position() - touchWorldPoint(item.engine(), myCamera);
  // Built from originalScale, not the current scale, so repeated pick-ups do not add up.
  item.setLocalScale(originalScale + Vec3{scalingFactor, scalingFactor, scalingFactor});
}

void ItemDrag::followTheFinger(GameObject& item) {
  const Vec2 touch = item.engine().input().touchPosition();
  curScreenPoint = {touch.x, touch.y, 0};
  curPosition = touchWorldPoint(item.engine(), myCamera) + offset;
  item.setPosition(curPosition);
}

void ItemDrag::letGo(GameObject& item) {
  // Restored first, so the item is offered at its resting scale, not the enlarged one.
  item.setLocalScale(originalScale);
  if (offerToDropTargets(item)) return;  // taken where it was let go: nothing goes back
  returnPending_ = true;
  releasedInFrame_ = item.engine().time().frameCount();
}

bool offerToDropTargets(GameObject& item) {
  Physics& physics = item.engine().physics();
  std::vector<Collider*> under;
  for (const auto& own : item.components()) {
    const auto* collider = own->as<Collider>();
    if (!collider || !collider->isActiveAndEnabled()) continue;
    physics.overlapping(*collider, under);
    // takeDrop comes last in the test because it acts on the item; its first true leaves all the
    // loops at once.
    for (const Collider* other : under)
      for (const auto& c : other->gameObject().components())
        if (auto* target = c->as<DropTarget>(); target && c->isActiveAndEnabled() && target->takeDrop(item)) return true;
  }
  return false;
}

bool ItemDrag::takeDueReturn(Engine& engine) {
  // An item let go in frame 100 gets false in frame 100 and true in 101, then false again because
  // the flag is cleared. Without the frame test, an update in the release frame would already move
  // it back.
  if (!returnPending_ || engine.time().frameCount() <= releasedInFrame_) return false;
  returnPending_ = false;
  return true;
}

bool baseItemOverlaps(const GameObject& baseItem, const Rect& area) {
  const auto* collider = baseItem.getComponent<PolygonCollider>();
  return collider && collider->bounds().overlaps(area);
}

void addPartToBaseItem(GameObject& baseItem, const std::string& suffix, const ProductDetails* part) {
  // The name grows even if either side has no ProductDetails. Each call adds again, so callers
  // must first check that the part is new; a price of 20 plus a part of 5 gives 25, which DustBin
  // would then charge.
  baseItem.setName(baseItem.name() + "_" + suffix);
  auto* product = baseItem.getComponent<ProductDetails>();
  if (!product || !part) return;
  product->ProductID += part->ProductID;
  product->ProductPrice += part->ProductPrice;
}

}  // namespace snack
