/*
 * A touch sets isStart, update counts the run down while it is set, and at zero GeneratAnItem puts
 * one copy of the template into a free slot. runEndsThisFrame clears isStart and refills
 * remainingTime in one step, so a touch during a run is ignored and the next run has its full
 * time.
 */
#include "kitchen/DonutGenerationScript.h"

#include <algorithm>

#include "kitchen/KitchenItem.h"
#include "session/SoundEffects.h"
#include "platform/draw/animator.h"
#include "platform/engine/engine.h"

namespace snack {

void DonutGenerationScript::fields(FieldVisitor& v) {
  v.field("itemGenerationTime", itemGenerationTime);
  v.field("remainingTime", remainingTime);
  v.field("itemThatAreCurrentlyGenerate", itemThatAreCurrentlyGenerate);
  v.field("GeneratedItemName", GeneratedItemName);
  v.field("animator", animator);
  v.field("templateObject", templateObject);
  v.field("arrayOfItemPositions", arrayOfItemPositions);
  v.field("isStart", isStart);
  v.action("GeneratAnItem", this, &DonutGenerationScript::GeneratAnItem);
}

// Only the first run needs this; later ones find the time refilled by runEndsThisFrame.
void DonutGenerationScript::awake() { remainingTime = itemGenerationTime; }

void DonutGenerationScript::onTouchDown() {
  if (isStart || !worldTakesTouches(engine())) return;
  if (animator) {
    animator->play("MixingAnimation");
    animator->setBool("JuiceMade", false);
  }
  engine().log().info("Creating a new juice");
  isStart = true;
  playEffect(engine(), SoundCue::ButtonClick);
}

void DonutGenerationScript::update() {
  if (runEndsThisFrame(engine(), isStart, remainingTime, itemGenerationTime)) GeneratAnItem();
}

void DonutGenerationScript::GeneratAnItem() {
  if (animator) animator->setBool("JuiceMade", true);
  // The slot count goes in by reference and comes back clamped: with 3 positions, a value of 5
  // becomes 3.
  const int made = fillEmptySlots(engine(), templateObject.get(), arrayOfItemPositions, itemThatAreCurrentlyGenerate, 1,
                                  GeneratedItemName, [this](GameObject& item, size_t) {
                                    // Parenting kept the copy's world scale, so the local scale is
                                    // set anew to follow the slot's.
                                    item.setLocalScale({1, 1, 1});
                                    item.setActive(true);
                                    engine().log().info("A Item is created");
                                  });
  if (made == 0) engine().log().info("No place for new item");
}

}  // namespace snack
