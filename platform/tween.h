#pragma once
// Tweens.  (skeleton: to be completed)
namespace snack {
class Tweens {
 public:
  void step(float dt);
};
}  // namespace snack
