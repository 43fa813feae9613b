#include "kitchen/DustBin.h"

#include <algorithm>

#include "kitchen/FryableItem.h"
#include "kitchen/KitchenItem.h"
#include "kitchen/ObjectMover.h"
#include "kitchen/ProductDetails.h"
#include "level/CounterText.h"
#include "level/MainScript.h"
#include "session/GameSession.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/saturating.h"
#include "platform/time/tween.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {
constexpr float kJumpHeight = 1;
constexpr int kJumps = 1;
constexpr float kThrowTime = 1;
}  // namespace

void DustBin::fields(FieldVisitor& v) {
  v.field("dustBinSource", dustBinSource);
  v.field("dustBinSound", dustBinSound);
}

// A base item that holds parts but not its patty or sausage is not "Cooked", yet it can never be
// served: left on its plate it would keep the only place for a new bun, so the bin takes it too.
bool DustBin::holdsPartsButNoMainPart(const GameObject& item) {
  if (!item.getComponent<PolygonCollider>() || !item.getComponent<ProductDetails>() || !item.getComponent<ObjectMover>())
    return false;
  for (size_t i = 0; i < item.childCount(); ++i)
    if (item.child(i)->activeSelf()) return true;
  return false;
}

void DustBin::onTriggerEnter(Collider& other) {
  GameObject& item = other.gameObject();
  if (!item.compareTag(kOverCookedTag) && !item.compareTag(kCookedTag) && !holdsPartsButNoMainPart(item)) return;
  if (alreadyTaken(item)) return;
  takenItems_.push_back(&item);

  engine().log().info("..The Item is Going inside the dustbin..");
  if (dustBinSource && dustBinSound) dustBinSource->playOneShot(*dustBinSound);
  chargeThePrice(item);
  stopCarrying(item);
  item.setParent(nullptr, true);  // frees its slot

  Engine& engine = this->engine();
  engine.tweens().jump(item, gameObject().position(), kJumpHeight, kJumps, kThrowTime);
  engine.tweens().scale(item, {0, 0, 0}, kThrowTime).onComplete([&engine, thrown = Ref<GameObject>(&item)] {
    engine.destroy(thrown.get());
  });
}

bool DustBin::alreadyTaken(const GameObject& item) {
  std::erase_if(takenItems_, [](const Ref<GameObject>& taken) { return !taken; });
  return std::any_of(takenItems_.begin(), takenItems_.end(),
                     [&item](const Ref<GameObject>& taken) { return taken.get() == &item; });
}

// The price at this moment: for a base item, with every part added to it.
void DustBin::chargeThePrice(const GameObject& item) {
  const auto* product = item.getComponent<ProductDetails>();
  MainScript* level = MainScript::instance(engine());
  if (!product || !level || !level->coinsCounterText) return;
  Text& coins = *level->coinsCounterText;
  setCounterValue(coins, saturatingSub(counterValue(coins), product->ProductPrice));
  GameSession::of(engine()).events.publish(ItemBinned{product->ProductID, product->ProductPrice});
}

// Its colliders go too: nothing may touch, serve or take the item on its way into the bin, and
// a shape shrunk to almost nothing is no shape the physics can hold.
void DustBin::stopCarrying(GameObject& item) {
  if (auto* mover = item.getComponent<ObjectMover>()) engine().destroy(mover);
  if (auto* fryable = item.getComponent<FryableItem>()) engine().destroy(fryable);
  std::vector<Collider*> colliders;
  item.getComponentsInChildren(colliders);
  for (Collider* collider : colliders) collider->setEnabled(false);
}

}  // namespace snack
