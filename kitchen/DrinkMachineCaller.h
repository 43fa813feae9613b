#pragma once
// Carried by every drink of the blender: when the drink is destroyed (served, thrown away) it
// asks its blender to mix again. The blender is the scene object three levels above the drink
// (drink, slot, slot holder, blender).
#include "platform/core/component.h"

namespace snack {

class DrinkMachineCaller final : public Component {
 public:
  SNACK_COMPONENT(DrinkMachineCaller)
  void fields(FieldVisitor& v) override;
  void start() override;
  void onDestroy() override;

  Ref<GameObject> machine;  // the blender; null when the drink stands fewer than three levels deep
};

}  // namespace snack
