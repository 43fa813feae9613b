#pragma once
// Anything drawn with a colour that a colour tween can drive (sprites, UI images, texts).
#include "platform/core/math.h"

namespace snack {

class Colored {
 public:
  virtual ~Colored() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
};

}  // namespace snack
