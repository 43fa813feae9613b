#pragma once
// The output surface and how the design canvas sits in it.
//
// The camera's view and the UI canvas (1536 x 1024 reference pixels, aspect 1.5) are letterboxed
// into the output: scaled uniformly to fit, centred, with bars on the two free sides. Screen
// points are output pixels with the origin at the top left, y down; canvas points are reference
// pixels with the origin at the top left, y down.
#include "platform/core/math.h"

namespace snack {

class Screen {
 public:
  static constexpr float kCanvasWidth = 1536;
  static constexpr float kCanvasHeight = 1024;

  Screen(int width, int height) { resize(width, height); }
  // The output changed size (window resize, DPI change).
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Where the canvas lands in the output, in output pixels.
  const Rect& viewport() const { return viewport_; }
  // Output pixels per canvas pixel.
  float scale() const { return scale_; }

  Vec2 canvasToScreen(Vec2 canvas) const;
  Vec2 screenToCanvas(Vec2 screen) const;

 private:
  int width_ = 0, height_ = 0;
  Rect viewport_;
  float scale_ = 1;
};

}  // namespace snack
