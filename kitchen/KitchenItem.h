#pragma once
// The item conventions every kitchen component shares: what a slot holds, a maker's copy into a
// slot and its timed run, the sorting layers of a carried item, the touch's world point and
// phases, the finger drag of a carried item, the attach test against a base item and adding a
// part's values to it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace snack {

class Camera;
class Engine;
class FieldVisitor;
class GameObject;
class ProductDetails;

inline constexpr const char* kDraggableItemLayer = "DraggableItem_Layer";
inline constexpr const char* kTableAndItemLayer = "Table&Item_Layer";
inline constexpr const char* kCookedTag = "Cooked";
inline constexpr const char* kOverCookedTag = "OverCooked";

// The items a slot holds. A child marked for the end-of-frame destroy (a patty just attached, a
// drink just served) no longer counts: its slot is free at once, not only after the frame.
size_t itemCountInSlot(const GameObject& slot);
// The first item in the slot (its base item for a plate slot), or null when the slot is free.
GameObject* firstItemInSlot(const GameObject& slot);

// A copy of templ put into slot: at the slot's position, parented to it (world transform kept)
// and named name. It is as inactive as the template, so that the maker finishes it (scale, tag)
// before activating it; a fryable copy then takes its slot as its return position.
GameObject* copyIntoSlot(Engine& engine, const GameObject& templ, GameObject& slot, const std::string& name);

inline constexpr int kEverySlot = std::numeric_limits<int>::max();  // fillEmptySlots: no limit

// What a timed maker does with its slots: a copy of templ (named name, via copyIntoSlot) into each
// empty slot among the first `capacity` of them, at most `most` copies, in slot order; finish(copy,
// slot index) completes and activates each one. capacity, which the upgrades raise, is first
// clamped to the slots there are. Nothing without a template. Returns how many were made.
int fillEmptySlots(Engine& engine, const GameObject* templ, const std::vector<Ref<GameObject>>& slots, float& capacity,
                   int most, const std::string& name, const std::function<void(GameObject&, size_t)>& finish);

// One frame of a maker's timed run: while running, remainingTime falls by the frame's time; when
// it reaches zero the run ends (running false, remainingTime back to runTime) and true is returned.
bool runEndsThisFrame(Engine& engine, bool& running, float& remainingTime, float runTime);

// Every sprite of the item and of its active descendants goes to layer. A part child shown later
// keeps the layer its template gave it.
void setSortingLayerOfItem(GameObject& item, const std::string& layer);

// The primary touch as a world point: its screen position at depth 0 through the main camera
// (the result's z is the camera's). A camera lost since it was taken is taken again.
Vec3 touchWorldPoint(Engine& engine, Ref<Camera>& camera);
// The same point on the table plane (z 0), where a carried item follows the finger.
Vec3 touchTablePoint(Engine& engine, Ref<Camera>& camera);

// This frame's phase of the primary touch, for a component that polls the touch itself; a frame
// in which the touch begins counts as Began, one in which it ends (and began earlier) as Ended.
// A touch that began on the UI, or while a page covers the world, never begins anything in the
// kitchen: it reads as None on its first frame (a carry already under way still moves and ends).
enum class TouchPhase { None, Began, Held, Ended };
TouchPhase touchPhase(Engine& engine);

// Whether a touch that begins now may act on the world: no page of the level covers it.
bool worldTakesTouches(Engine& engine);

// Calls handler.OnTouchBegin, OnTouchEnded or OnTouchMoved for this frame's touch phase.
template <class Handler>
void forwardTouch(Engine& engine, Handler& handler) {
  switch (touchPhase(engine)) {
    case TouchPhase::Began: handler.OnTouchBegin(); break;
    case TouchPhase::Ended: handler.OnTouchEnded(); break;
    case TouchPhase::Held: handler.OnTouchMoved(); break;
    case TouchPhase::None: break;
  }
}

// The finger drag of a kitchen item (ObjectMover, FryableItem). Picked up, the item grows by
// scalingFactor on each axis and follows the finger with the grabbed point under it. Let go, it
// takes back its scale at once and is offered to the drop targets under it (DropTarget.h); one
// nobody takes returns to previousPosition from the next frame, so through the rest of the release
// frame the kitchen's own stations still see it where the finger let go.
struct ItemDrag {
  float scalingFactor = 0;  // added to each axis of the local scale while carried
  Ref<Camera> myCamera;
  Vec3 originalScale{1, 1, 1};
  Vec3 previousPosition;  // the place the item returns to
  Vec3 offset;            // item position minus the touch's world point at pick-up
  Vec3 curScreenPoint;
  Vec3 curPosition;

  void dragFields(FieldVisitor& v);
  // A pending return is dropped (picked up again where it was let go); the grab offset is
  // taken and the item grows.
  void pickUp(GameObject& item);
  // The item goes to the touch's world point plus the grab offset.
  void followTheFinger(GameObject& item);
  // The item takes back its scale and is offered to the drop targets under it; unless one took it,
  // its return is due from the next frame.
  void letGo(GameObject& item);
  // Whether a return is waiting: let go and not picked up since.
  bool returnPending() const { return returnPending_; }
  // True once, on the first frame after the let-go frame while the return is pending; the
  // caller puts the item back.
  bool takeDueReturn(Engine& engine);

 private:
  bool returnPending_ = false;
  uint64_t releasedInFrame_ = 0;
};

// Whether the bounding rectangle of the base item's polygon collider overlaps area (touching
// edges count). A base item without a polygon collider takes nothing.
bool baseItemOverlaps(const GameObject& baseItem, const Rect& area);

// The base item takes a part for the first time: its name grows by "_" and suffix, its ProductID
// and ProductPrice by the part's own.
void addPartToBaseItem(GameObject& baseItem, const std::string& suffix, const ProductDetails* part);


}  // namespace snack
