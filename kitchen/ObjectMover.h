#pragma once
// The drag rule for items that do not cook (base items, drinks): the finger drag of ItemDrag
// (KitchenItem.h); released, the item springs back, on the next frame, to where it was picked up.
// It leaves that place only when a customer or the dustbin consumes it.
#include "kitchen/KitchenItem.h"
#include "platform/core/component.h"

namespace snack {

class ObjectMover final : public Component, public ItemDrag {
 public:
  SNACK_COMPONENT(ObjectMover)
  void fields(FieldVisitor& v) override { dragFields(v); }
  void awake() override;
  void update() override;
  void onTouchDown() override;
  void onTouchDrag() override;
  void onTouchUp() override;

 private:
  bool carried_ = false;  // picked up by the current touch
};

}  // namespace snack
