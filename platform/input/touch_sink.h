#pragma once
// Where a scripted finger sends its raw touch events: the engine's input queue in play
// (InputQueueSink), a recording sink in tests. Points are screen pixels, origin top left.
#include "platform/core/math.h"

namespace snack {

class TouchSink {
 public:
  virtual ~TouchSink() = default;
  virtual void down(Vec2 screen) = 0;
  virtual void move(Vec2 screen) = 0;
  virtual void up(Vec2 screen) = 0;
};

}  // namespace snack
