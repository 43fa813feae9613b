/*
 * Applies the burger upgrades the player owns by writing fixed values over those the scene gave
 * the kitchen. awake runs the whole pass, which reads the flags from the engine's store and treats
 * each upgrade on its own, so any mix of them works. Prices go through the shared upgrade helpers
 * together with orderIcons, while slot counts and machine times are written straight into the
 * components.
 */
#include "economy/BurgerBehaviourChange.h"

#include "economy/UpgradeApplier.h"
#include "kitchen/ColaMachine.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/ProductDetails.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"

namespace snack {

namespace {

// Sets the slot count outright rather than adding to it, so repeating the call changes nothing; an
// unset maker is skipped.
void useSlots(const Ref<DonutGenerationScript>& maker, float slots) {
  if (maker) maker->itemThatAreCurrentlyGenerate = slots;
}

}  // namespace

void BurgerBehaviourChange::fields(FieldVisitor& v) {
  v.field("hotDogBun", hotDogBun);
  v.field("patty", patty);
  v.field("Sausage", Sausage);
  v.field("BurgerBun", BurgerBun);
  v.field("tomatoSlice", tomatoSlice);
  v.field("ketchupBottle", ketchupBottle);
  v.field("colaMachine", colaMachine);
  v.field("colaCup", colaCup);
  v.field("arrayOfButtonThatPlaceItems", arrayOfButtonThatPlaceItems);
  v.field("arrayOfPlates", arrayOfPlates);
  v.field("pattyFrierButton", pattyFrierButton);
  v.field("pattyPan2", pattyPan2);
  v.field("sausageFrierButton", sausageFrierButton);
  v.field("sausagePan2", sausagePan2);
  v.field("orderIcons", orderIcons);
  v.action("changeGameBehaviour", this, &BurgerBehaviourChange::changeGameBehaviour);
}

void BurgerBehaviourChange::awake() { changeGameBehaviour(); }

void BurgerBehaviourChange::changeGameBehaviour() {
  using upgrade::bought;
  using upgrade::setPrice;
  const Store& store = engine().store();
  // The flag names here are the second column of BurgerStore's table, so a renamed flag has to
  // change in both places.
  if (bought(store, "HotDogsBunChange")) setPrice(hotDogBun, 4, orderIcons);
  if (bought(store, "PattyChange")) setPrice(patty, 6, orderIcons);
  if (bought(store, "SausageChange")) setPrice(Sausage, 6, orderIcons);
  if (bought(store, "BurgerBunChange")) setPrice(BurgerBun, 4, orderIcons);
  if (bought(store, "TomatoSliceChange")) setPrice(tomatoSlice, 4, orderIcons);
  if (bought(store, "PlateChange")) {
    // The slot count and the plates change under the same flag: the makers go to 2 slots as the
    // extra plates become active.
    for (const Ref<DonutGenerationScript>& maker : arrayOfButtonThatPlaceItems) useSlots(maker, 2);
    upgrade::activateAll(arrayOfPlates);
  }
  if (bought(store, "KetchupChange")) setPrice(ketchupBottle, 4, orderIcons);
  if (bought(store, "ColaMachineChange") && colaMachine) {
    colaMachine->ColaThatAreCurrentlyGenerate = 2;
    colaMachine->ColaGenerationTime = 3;
    // remainingTime is a count of its own, so a new ColaGenerationTime does not shorten one
    // already loaded. It is reloaded with 3 only while isStart is false; otherwise it is left as
    // it stands.
    if (!colaMachine->isStart) colaMachine->remainingTime = colaMachine->ColaGenerationTime;
  }
  if (bought(store, "PattyFrierChange")) {
    useSlots(pattyFrierButton, 2);
    // activateAll takes a list, hence the braces around the single pan.
    upgrade::activateAll({pattyPan2});
  }
  if (bought(store, "SausageFrierChange")) {
    useSlots(sausageFrierButton, 2);
    upgrade::activateAll({sausagePan2});
  }
  if (bought(store, "ColaCupChange")) setPrice(colaCup, 10, orderIcons);
}

}  // namespace snack
