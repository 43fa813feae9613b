/*
 * Lets the player carry a bottle by touch and, on release, switches on a sauce child of the base
 * items under its nozzle. Each update passes the touch on to the OnTouch methods. A begin that
 * hits the sprite sets selectedItem and stop together and the end clears both, so moves and ends
 * of a touch that missed the bottle do nothing. Pouring precedes the return home because it tests
 * the nozzle where the finger let go.
 */
#include "kitchen/SauseBottleScript.h"

#include "kitchen/KitchenItem.h"
#include "kitchen/ProductDetails.h"
#include "session/SoundEffects.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

namespace {
constexpr float kPouringRotation = -148.25f;

bool shown(const GameObject* child) { return child && child->activeSelf(); }
}  // namespace

void SauseBottleScript::fields(FieldVisitor& v) {
  v.field("nameOfItemToActive", nameOfItemToActive);
  v.field("productNameChangeTo", productNameChangeTo);
  v.field("arrayOfObjectsArea", arrayOfObjectsArea);
  v.field("itemAudioSource", itemAudioSource);
  v.field("itemSound", itemSound);
  v.field("myCamera", myCamera);
  v.field("location", location);
  v.field("selectedItem", selectedItem);
  v.field("stop", stop);
  v.field("previousPosition", previousPosition);
  v.field("defaultRotation", defaultRotation);
  v.field("defaultSortingLayer", defaultSortingLayer);
}

// Home is captured here once, not at each pick-up, so OnTouchEnded restores the same place, angle
// and layer after every carry.
void SauseBottleScript::start() {
  myCamera = Camera::main(engine());
  defaultRotation = gameObject().rotation();
  previousPosition = gameObject().position();
  if (const auto* look = gameObject().getComponent<SpriteRenderer>()) defaultSortingLayer = look->sortingLayer;
}

void SauseBottleScript::update() { forwardTouch(engine(), *this); }

void SauseBottleScript::OnTouchBegin() {
  location = touchTablePoint(engine(), myCamera);
  // The point above is stored even when the touch misses; selectedItem, not location, tells
  // whether the bottle is carried.
  if (stop) return;
  auto* look = gameObject().getComponent<SpriteRenderer>();
  if (!look || !look->bounds().contains(location.xy())) return;

  GameObject& bottle = gameObject();
  bottle.setPosition(location);
  bottle.setRotation(kPouringRotation);
  look->sortingLayer = kDraggableItemLayer;
  selectedItem = &bottle;
  stop = true;
  playEffect(engine(), SoundCue::ButtonClick);
}

void SauseBottleScript::OnTouchMoved() {
  if (!selectedItem) return;
  location = touchTablePoint(engine(), myCamera);
  selectedItem->setPosition(location);
}

void SauseBottleScript::OnTouchEnded() {
  if (!selectedItem) return;
  OnTouchMoved();  // the release point is the touch's last move
  sauceEveryBaseItemUnder();

  GameObject& bottle = gameObject();
  bottle.setRotation(defaultRotation);
  bottle.setPosition(previousPosition);
  if (auto* look = bottle.getComponent<SpriteRenderer>()) look->sortingLayer = defaultSortingLayer;
  stop = false;
  selectedItem.reset();
}

void SauseBottleScript::sauceEveryBaseItemUnder() {
  GameObject& bottle = gameObject();
  const auto* nozzle = bottle.childCount() > 0 ? bottle.child(0)->getComponent<PolygonCollider>() : nullptr;
  // Without a polygon collider on the first child nothing is poured, yet OnTouchEnded still sends
  // the bottle home.
  if (!nozzle) return;
  const Rect pouringArea = nozzle->bounds();
  for (const Ref<GameObject>& slot : arrayOfObjectsArea) {
    GameObject* baseItem = slot ? firstItemInSlot(*slot) : nullptr;
    if (!baseItem || !baseItemOverlaps(*baseItem, pouringArea)) continue;
    // Slots already passed keep their sauce: with a clash at the second of three covered slots,
    // the first is sauced and the other two are not.
    if (otherSauceShown(*baseItem)) return;
    GameObject* sauce = baseItem->findChild(nameOfItemToActive);
    if (!sauce) continue;
    // A sauce already showing skips the sound as well as the name and values.
    if (!sauce->activeSelf()) {
      addPartToBaseItem(*baseItem, productNameChangeTo, bottle.getComponent<ProductDetails>());
      if (itemAudioSource && itemSound) itemAudioSource->playOneShot(*itemSound);
    }
    sauce->setActive(true);
  }
}

bool SauseBottleScript::otherSauceShown(const GameObject& baseItem) const {
  const GameObject* mustard = baseItem.findChild("MustardSauce");
  const GameObject* ketchup = baseItem.findChild("TomatoKetchup");
  // A base item lacking either child is never a clash, and neither is a bottle with a name other
  // than the two below.
  if (!mustard || !ketchup) return false;
  const std::string& bottle = gameObject().name();
  return (shown(mustard) && bottle == "TomatoKetchupBottle") || (shown(ketchup) && bottle == "MustardSauceBottle");
}

}  // namespace snack
