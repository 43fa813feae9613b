/*
 * Turns one touch into one portion of an ingredient: update polls the touch and passes it on as
 * begin, moved or ended, and only the begin tests the source's own sprite. stop and selectedItem
 * hold the state between these calls; while stop is set no second ingredient is made, and the end
 * clears both. The release compares the ingredient's sprite rectangle with the base items in the
 * slots, so this happens before the ingredient is destroyed.
 */
#include "kitchen/ItemGeneratorAndAttacher.h"

#include "kitchen/KitchenItem.h"
#include "kitchen/ProductDetails.h"
#include "session/SoundEffects.h"
#include "platform/draw/camera.h"
#include "platform/engine/engine.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

void ItemGeneratorAndAttacher::fields(FieldVisitor& v) {
  v.field("objectLook", objectLook);
  v.field("nameToAttachWith", nameToAttachWith);
  v.field("PartOff", PartOff);
  v.field("productNameChangeTo", productNameChangeTo);
  v.field("arrayOfObjectsArea", arrayOfObjectsArea);
  v.field("myCamera", myCamera);
  v.field("location", location);
  v.field("selectedItem", selectedItem);
  v.field("stop", stop);
  v.field("previousPosition", previousPosition);
}

void ItemGeneratorAndAttacher::start() { myCamera = Camera::main(engine()); }

void ItemGeneratorAndAttacher::update() { forwardTouch(engine(), *this); }

void ItemGeneratorAndAttacher::OnTouchBegin() {
  location = touchTablePoint(engine(), myCamera);
  if (stop) return;
  const auto* look = gameObject().getComponent<SpriteRenderer>();
  // A touch that begins elsewhere leaves stop and selectedItem unset, so its later moves and its
  // end do nothing here.
  if (!look || !look->bounds().contains(location.xy())) return;

  GameObject* ingredient = engine().createObject(nameToAttachWith);
  ingredient->setPosition(location);
  auto* sprite = ingredient->addComponent<SpriteRenderer>();
  sprite->sprite = objectLook;
  sprite->sortingLayer = kDraggableItemLayer;
  stop = true;
  selectedItem = ingredient;
  playEffect(engine(), SoundCue::ButtonClick);
}

void ItemGeneratorAndAttacher::OnTouchMoved() {
  if (!selectedItem) return;
  location = touchTablePoint(engine(), myCamera);
  selectedItem->setPosition(location);
}

void ItemGeneratorAndAttacher::OnTouchEnded() {
  if (!stop) return;
  // The ingredient may have been destroyed during the carry; stop is still cleared below, or the
  // source would give no more portions.
  if (GameObject* ingredient = selectedItem.get()) {
    OnTouchMoved();  // the release point is the touch's last move
    addToFirstBaseItemUnder(*ingredient);
    engine().destroy(ingredient);
  }
  stop = false;
  selectedItem.reset();
}

void ItemGeneratorAndAttacher::addToFirstBaseItemUnder(GameObject& ingredient) {
  // Needs the SpriteRenderer that OnTouchBegin put on the ingredient.
  const Rect ingredientArea = ingredient.getComponent<SpriteRenderer>()->bounds();
  for (const Ref<GameObject>& slot : arrayOfObjectsArea) {
    GameObject* baseItem = slot ? firstItemInSlot(*slot) : nullptr;
    if (!baseItem || !baseItemOverlaps(*baseItem, ingredientArea)) continue;
    GameObject* part = baseItem->findChild(ingredient.name());
    if (!part) continue;  // this base item takes no such part
    // The values come from this source's ProductDetails, not from the part child. The test must
    // precede setActive; a part already shown adds nothing, yet the search ends here and the
    // portion does not pass on to the next slot.
    if (!part->activeSelf()) addPartToBaseItem(*baseItem, productNameChangeTo, gameObject().getComponent<ProductDetails>());
    part->setActive(true);
    return;  // only the first base item with such a part takes the ingredient
  }
}

}  // namespace snack
