#pragma once
// The dustbin. A ready ("Cooked") or burnt ("OverCooked") item whose collider enters the bin's
// trigger area is taken, and so is a base item that holds parts but no patty or sausage (a bun
// with only toppings, which nothing else could ever clear from its plate): the bin's sound plays, the item's price comes off the level's coin
// counter, the item can no longer be carried, and it jumps into the bin while shrinking to
// nothing, then is destroyed.
//
// Each item is charged once. The coin counter alone pays: the level's end adds the counter to
// the coin total "Coins", so the throw reaches the total through it. A taken item leaves its slot
// at once (no maker, finisher or topping treats it as the slot's item any more), loses every
// drag component (ObjectMover or its own fryable drag) and its colliders, so nothing touches,
// serves or takes it again on its way in.
#include <vector>

#include "platform/core/component.h"

namespace snack {

class AudioSource;
struct AudioClip;

class DustBin final : public Component {
 public:
  SNACK_COMPONENT(DustBin)
  void fields(FieldVisitor& v) override;
  void onTriggerEnter(Collider& other) override;

  Ref<AudioSource> dustBinSource;
  const AudioClip* dustBinSound = nullptr;

 private:
  static bool holdsPartsButNoMainPart(const GameObject& item);
  bool alreadyTaken(const GameObject& item);
  void chargeThePrice(const GameObject& item);
  void stopCarrying(GameObject& item);

  std::vector<Ref<GameObject>> takenItems_;  // until each is destroyed
};

}  // namespace snack
