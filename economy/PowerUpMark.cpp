/*
 * Each frame, reads one power-up flag of the level's MainScript and brings the mark object and the
 * tinted image in line with it; the component keeps no copy of the flag.
 */
#include "economy/PowerUpMark.h"

#include "level/MainScript.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_image.h"

namespace snack {

namespace {

constexpr EnumWord<PowerUp> kPowerUpWords[] = {
    {PowerUp::ThreeCustomers, "ThreeCustomers"},
    {PowerUp::BurnProofer, "BurnProofer"},
    {PowerUp::TimeStopper, "TimeStopper"},
};

}  // namespace

void PowerUpMark::fields(FieldVisitor& v) {
  wordField(v, "powerUp", powerUp, kPowerUpWords);
  v.field("mark", mark);
  v.field("tinted", tinted);
  v.field("tint", tint);
}

bool PowerUpMark::inForce(Engine& engine, PowerUp powerUp) {
  const MainScript* main = MainScript::instance(engine);
  // With no MainScript in place no power-up is in force, so update hides the mark.
  if (!main) return false;
  switch (powerUp) {
    case PowerUp::ThreeCustomers: return main->is3CustomerBoostUse;
    case PowerUp::BurnProofer: return main->isBurnProoferUse;
    case PowerUp::TimeStopper: return main->isTimeStopperUse;
  }
  return false;
}

void PowerUpMark::update() {
  const bool held = inForce(engine(), powerUp);
  // Switches the object only when its state differs, so an unchanged flag costs no setActive call.
  if (GameObject* m = mark.get(); m && m->activeSelf() != held) m->setActive(held);
  // The tint is written every frame while in force: animations of the bar may colour it too.
  if (Image* image = tinted.get(); image && held) image->setColor(tint);
}

}  // namespace snack
