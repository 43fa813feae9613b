/*
 * Serves a released fried item by switching on the matching hidden child of a base item; the
 * dragged object is not reparented but destroyed.
 */
#include "kitchen/PattyAndSausageScript.h"

#include "kitchen/KitchenItem.h"
#include "kitchen/ProductDetails.h"
#include "platform/engine/engine.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

void PattyAndSausageScript::fields(FieldVisitor& v) {
  looksFields(v);
  timingFields(v);
  v.field("arrayOfObjectsArea", arrayOfObjectsArea);
  stateFields(v);
}

void PattyAndSausageScript::placeOnRelease() {
  if (!spriteRenderer) return;
  GameObject& item = gameObject();
  const Rect itemArea = spriteRenderer->bounds();
  for (const Ref<GameObject>& slot : arrayOfObjectsArea) {
    GameObject* baseItem = slot ? firstItemInSlot(*slot) : nullptr;
    if (!baseItem || !baseItemOverlaps(*baseItem, itemArea)) continue;
    GameObject* part = baseItem->findChild(item.name());
    if (!part || part->activeSelf()) continue;  // no place for it, or that place is taken

    isPlacedToPanel = true;
    // The name and product values are read from the dragged item, so this comes before its
    // destruction.
    addPartToBaseItem(*baseItem, item.name(), item.getComponent<ProductDetails>());
    baseItem->setTag(kCookedTag);
    part->setActive(true);
    engine().destroy(&item);  // which frees its pan slot
    // One item fills one place; without this return the next fitting base item would get the part
    // too.
    return;
  }
}

}  // namespace snack
