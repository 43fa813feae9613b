#pragma once
// One thing the finger does: a tap, or a drag along a path of screen points.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace snack {

class GameObject;

struct Gesture {
  enum class Kind { Tap, Drag };
  Kind kind = Kind::Tap;
  std::vector<Vec2> path;  // screen pixels; a tap uses the first point, a drag runs through all
  float seconds = 0;       // how long a drag's move takes
  // The object the press must pick up; when the touch lands on something else, the drag is let go
  // where it began. Null: nothing to check (taps, and sources and bottles, which poll the touch).
  Ref<GameObject> grab;
  std::string label;  // "tap PattyFrier", "drag Patty > BurgerBun": for traces and tests
};

}  // namespace snack
