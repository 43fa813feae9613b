#include "kitchen/DrinkMachineCaller.h"

#include "kitchen/JucierScript.h"
#include "platform/core/game_object.h"

namespace snack {

void DrinkMachineCaller::fields(FieldVisitor& v) { v.field("machine", machine); }

void DrinkMachineCaller::start() {
  GameObject* above = &gameObject();
  for (int level = 0; level < 3 && above; ++level) above = above->parent();
  machine = above;
}

// A blender that is gone or going (the scene is closing, so it is already switched off) is not
// asked: the request then does nothing.
void DrinkMachineCaller::onDestroy() {
  JucierScript* blender = machine ? machine->getComponent<JucierScript>() : nullptr;
  if (blender && blender->isActiveAndEnabled()) blender->StartMixing();
}

}  // namespace snack
