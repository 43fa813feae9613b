#pragma once
// A scripted finger's touches on the engine's input queue, taken at the next frame's input step as a
// real finger's would be.
#include "platform/input/input.h"
#include "platform/input/touch_sink.h"

namespace snack {

class InputQueueSink final : public TouchSink {
 public:
  explicit InputQueueSink(Input& input) : input_(input) {}
  void down(Vec2 screen) override { input_.pushTouchDown(screen); }
  void move(Vec2 screen) override { input_.pushTouchMove(screen); }
  void up(Vec2 screen) override { input_.pushTouchUp(screen); }

 private:
  Input& input_;
};

}  // namespace snack
