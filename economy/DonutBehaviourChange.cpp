/*
 * Applies the donut shop upgrades the player owns to the kitchen of the scene. awake runs the pass
 * once; it reads each flag from the engine's store and handles the upgrades independently. Most
 * only change a price, while the tray and machine upgrades write into the makers, the donut
 * template and objects that are switched on. One step appends to a list, so the pass relies on not
 * being repeated.
 */
#include "economy/DonutBehaviourChange.h"

#include "economy/UpgradeApplier.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/JucierScript.h"
#include "kitchen/ProductDetails.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"

namespace snack {

void DonutBehaviourChange::fields(FieldVisitor& v) {
  v.field("blenderMachine", blenderMachine);
  v.field("milkShakeGlass", milkShakeGlass);
  v.field("donutGenerationButton", donutGenerationButton);
  v.field("fryingArea2", fryingArea2);
  v.field("donutProduct", donutProduct);
  v.field("donut", donut);
  v.field("arrayOfPointsToAdd", arrayOfPointsToAdd);
  v.field("arrayOfTrays", arrayOfTrays);
  v.field("chocolateSyrupButton", chocolateSyrupButton);
  v.field("strawberrySyrupButton", strawberrySyrupButton);
  v.field("SprinkleButton", SprinkleButton);
  v.field("CoconutPowderButton", CoconutPowderButton);
  v.field("orderIcons", orderIcons);
  v.action("changeGameBehaviour", this, &DonutBehaviourChange::changeGameBehaviour);
}

void DonutBehaviourChange::awake() { changeGameBehaviour(); }

void DonutBehaviourChange::changeGameBehaviour() {
  using upgrade::bought;
  using upgrade::setPrice;
  const Store& store = engine().store();
  if (bought(store, "ChocolateSyrupChange")) setPrice(chocolateSyrupButton, 5, orderIcons);
  if (bought(store, "StrawberrySyrupChange")) setPrice(strawberrySyrupButton, 5, orderIcons);
  if (bought(store, "CoconutPowderChange")) setPrice(CoconutPowderButton, 4, orderIcons);
  // The spelling is the one in DonutStore's table, and the two must agree; correcting it here
  // alone would look up a different flag.
  if (bought(store, "SkrinkleChange")) setPrice(SprinkleButton, 4, orderIcons);
  if (bought(store, "DonutChange")) setPrice(donutProduct, 7, orderIcons);
  if (bought(store, "DonutOilTrayChange")) {
    if (donutGenerationButton) donutGenerationButton->itemThatAreCurrentlyGenerate = 4;
    // Written to the template, so donuts copied from it afterwards carry the shorter or longer
    // time set here.
    if (donut) donut->timeOfBaking = 5;
    upgrade::activateAll({fryingArea2});
  }
  if (bought(store, "DonutServingTrayChange")) {
    if (donut)
      for (const Ref<GameObject>& place : arrayOfPointsToAdd) donut->arrayOfPlaces.push_back(place);
    upgrade::activateAll(arrayOfTrays);
  }
  if (bought(store, "MilkShakeChange")) setPrice(milkShakeGlass, 8, orderIcons);
  // The machine is tested together with the flag because its fields are written directly below; an
  // unset reference skips the whole upgrade.
  if (bought(store, "MilkShakeMachineChange") && blenderMachine) {
    blenderMachine->juiceThatAreCurrentlyGenerate = 2;
    blenderMachine->blenderJuiceGenerationTime = 4;
    // A blender created first is already mixing its first batch, from the scene's time.
    blenderMachine->remainingTime = blenderMachine->blenderJuiceGenerationTime;
  }
}

}  // namespace snack
