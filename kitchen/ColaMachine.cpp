/*
 * Runs a timed batch of cola cups. A touch during play fills the free slots with unfinished cups
 * and sets isStart, which blocks further touches while it is set. The update watches for the end
 * of the run and then finishes the cups; slots and pouring effects are paired by index.
 */
#include "kitchen/ColaMachine.h"

#include <algorithm>

#include "kitchen/KitchenItem.h"
#include "kitchen/ObjectMover.h"
#include "level/GamePlay.h"
#include "session/SoundEffects.h"
#include "platform/engine/engine.h"
#include "platform/draw/particle_system.h"

namespace snack {

namespace {
constexpr float kCupGrowth = 0.5f;
}

void ColaMachine::fields(FieldVisitor& v) {
  v.field("ColaGenerationTime", ColaGenerationTime);
  v.field("remainingTime", remainingTime);
  v.field("ColaThatAreCurrentlyGenerate", ColaThatAreCurrentlyGenerate);
  v.field("NameOfCola", NameOfCola);
  v.field("templateObject", templateObject);
  v.field("arrayOfColaPositions", arrayOfColaPositions);
  v.field("arrayOfColaPS", arrayOfColaPS);
  v.field("isStart", isStart);
  v.action("GeneratACola", this, &ColaMachine::GeneratACola);
}

void ColaMachine::awake() { remainingTime = ColaGenerationTime; }

void ColaMachine::onTouchDown() {
  if (!GamePlay::instance(engine()) || GamePlay::instance(engine())->GameStates() != GameState::Playing || isStart) return;
  fillEmptySlots(engine(), templateObject.get(), arrayOfColaPositions, ColaThatAreCurrentlyGenerate, kEverySlot,
                 NameOfCola, [this](GameObject& cup, size_t i) {
                   if (ParticleSystem* pour = pouringEffect(i)) pour->play();
                   cup.setActive(true);
                 });
  isStart = true;
  playEffect(engine(), SoundCue::ButtonClick);
}

void ColaMachine::update() {
  if (runEndsThisFrame(engine(), isStart, remainingTime, ColaGenerationTime)) GeneratACola();
}

void ColaMachine::GeneratACola() {
  // Keeps the index below within the positions: 5 with three positions becomes 3, and a negative
  // count becomes 0. A fraction rounds up in the loop, as 2.5 still lets i = 0, 1 and 2 through.
  ColaThatAreCurrentlyGenerate = std::clamp(ColaThatAreCurrentlyGenerate, 0.0f, float(arrayOfColaPositions.size()));
  for (size_t i = 0; float(i) < ColaThatAreCurrentlyGenerate; ++i) {
    GameObject* slot = arrayOfColaPositions[i].get();
    // A slot that is empty or holds more than one item is left as it is.
    if (!slot || itemCountInSlot(*slot) != 1) continue;
    GameObject& cup = *firstItemInSlot(*slot);
    if (ParticleSystem* pour = pouringEffect(i)) pour->stop();
    cup.setTag(kCookedTag);
    auto* mover = cup.getComponent<ObjectMover>();
    if (!mover) mover = cup.addComponent<ObjectMover>();
    mover->scalingFactor = kCupGrowth;
    if (GameObject* cola = cup.findChild("ColaLayer")) cola->setActive(true);
    engine().log().info("a Cola is Ready to Serve");
  }
  engine().log().info("no place for new Cola");
}

// The effects list may be shorter than the slot list or hold null entries; both give null, so
// callers test the result before use.
ParticleSystem* ColaMachine::pouringEffect(size_t slot) const {
  return slot < arrayOfColaPS.size() ? arrayOfColaPS[slot].get() : nullptr;
}

}  // namespace snack
