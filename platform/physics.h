#pragma once
// Colliders and the trigger pass.  (skeleton: to be completed)
namespace snack {
class Physics {
 public:
  void triggerPass();
};
}  // namespace snack
