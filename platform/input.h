#pragma once
// The primary touch and the back key.  (skeleton: to be completed)
namespace snack {
class Engine;
class Input {
 public:
  void beginFrame();
  void dispatchTouches(Engine& engine);
};
}  // namespace snack
