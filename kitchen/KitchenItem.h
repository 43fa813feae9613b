#pragma once
// The item conventions every kitchen component shares: what a slot holds, the sorting layers of
// a carried item, the touch's world point, the attach test against a base item and adding a
// part's values to it.
#include <cstddef>
#include <string>

#include "platform/handle.h"
#include "platform/math.h"

namespace snack {

class Camera;
class Engine;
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

// Every sprite of the item and of its active descendants goes to layer. A part child shown later
// keeps the layer its template gave it.
void setSortingLayerOfItem(GameObject& item, const std::string& layer);

// The primary touch as a world point: its screen position at depth 0 through the main camera
// (the result's z is the camera's). A camera lost since it was taken is taken again.
Vec3 touchWorldPoint(Engine& engine, Ref<Camera>& camera);

// Whether the bounding rectangle of the base item's polygon collider overlaps area (touching
// edges count). A base item without a polygon collider takes nothing.
bool baseItemOverlaps(const GameObject& baseItem, const Rect& area);

// The base item takes a part for the first time: its name grows by "_" and suffix, its ProductID
// and ProductPrice by the part's own.
void addPartToBaseItem(GameObject& baseItem, const std::string& suffix, const ProductDetails* part);

// The click a touched kitchen item or station plays through the level's sound manager.
void playButtonClick();

}  // namespace snack
