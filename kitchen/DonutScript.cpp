/*
 * The base class's onTouchUp calls placeOnRelease for a done donut that has no place yet; setting
 * isPlacedToPanel here ends both its frying and its search for places.
 */
#include "kitchen/DonutScript.h"

#include "kitchen/KitchenItem.h"
#include "platform/core/game_object.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

void DonutScript::fields(FieldVisitor& v) {
  looksFields(v);
  v.field("arrayOfPlaces", arrayOfPlaces);
  timingFields(v);
  stateFields(v);
}

void DonutScript::placeOnRelease() {
  GameObject& donut = gameObject();
  for (const Ref<GameObject>& place : arrayOfPlaces) {
    if (!place) continue;
    const auto* look = place->getComponent<SpriteRenderer>();
    if (!look || !look->bounds().contains(donut.position().xy()) || firstItemInSlot(*place)) continue;

    isPlacedToPanel = true;
    showBeforeServe(false);
    donut.setParent(place.get(), true);  // leaving the oil slot frees it
    donut.setLocalPosition({0, 0, 0});
    // Read after the move, so later returns lead to the serving place.
    previousPosition = donut.position();
    // This invalidates the loop's iterators, so the return must follow at once.
    arrayOfPlaces.clear();
    return;
  }
}

}  // namespace snack
