/*
 * Keeps the drink slots stocked by timed runs: StartMixing sets isStart, update counts the run
 * down, and GeneratAJuice fills the slots when the time is up. A touch passes the page check in
 * onTouchDown first, while awake and DrinkMachineCaller call StartMixing directly.
 */
#include "kitchen/JucierScript.h"

#include <algorithm>

#include "kitchen/KitchenItem.h"
#include "platform/draw/animator.h"
#include "platform/engine/engine.h"

namespace snack {

void JucierScript::fields(FieldVisitor& v) {
  v.field("blenderJuiceGenerationTime", blenderJuiceGenerationTime);
  v.field("remainingTime", remainingTime);
  v.field("juiceThatAreCurrentlyGenerate", juiceThatAreCurrentlyGenerate);
  v.field("NameOfJucie", NameOfJucie);
  v.field("animator", animator);
  v.field("templateObject", templateObject);
  v.field("grinderSound", grinderSound);
  v.field("arrayOfJuicesPositions", arrayOfJuicesPositions);
  v.field("isStart", isStart);
  v.action("StartMixing", this, &JucierScript::StartMixing);
  v.action("GeneratAJuice", this, &JucierScript::GeneratAJuice);
}

void JucierScript::awake() {
  remainingTime = blenderJuiceGenerationTime;
  StartMixing();
}

void JucierScript::onTouchDown() {
  if (worldTakesTouches(engine())) StartMixing();
}

void JucierScript::StartMixing() {
  // Without this a second request would replay the mixing animation while remainingTime kept
  // counting from the first one.
  if (isStart) return;
  if (animator) {
    animator->play("MixingAnimation");
    animator->setBool("JuiceMade", false);
  }
  engine().log().info("Creating a new juice");
  isStart = true;
}

void JucierScript::update() {
  if (runEndsThisFrame(engine(), isStart, remainingTime, blenderJuiceGenerationTime)) GeneratAJuice();
}

void JucierScript::GeneratAJuice() {
  if (animator) animator->setBool("JuiceMade", true);
  if (grinderSound) grinderSound->setActive(false);
  // Unlike the one-copy maker, this sets no limit on copies: with 3 slots in use and the first one
  // taken, the other 2 each get a drink.
  fillEmptySlots(engine(), templateObject.get(), arrayOfJuicesPositions, juiceThatAreCurrentlyGenerate, kEverySlot,
                 NameOfJucie, [this](GameObject& drink, size_t) {
                   // A drink is ready from the start; DustBin, for one, accepts an item by this
                   // tag.
                   drink.setTag(kCookedTag);
                   drink.setActive(true);
                   engine().log().info("a juice created");
                 });
  engine().log().info("no place for new juice");
}

}  // namespace snack
