#pragma once
// The output surface and how the design canvas sits in it.
//
// The camera's view and the UI canvas (the project's design size in reference pixels) are letterboxed
// into the output: scaled uniformly to fit, centred, with bars on the two free sides. Screen
// points are output pixels with the origin at the top left, y down; canvas points are reference
// pixels with the origin at the top left, y down.
#include <algorithm>
#include <vector>

#include "platform/core/math.h"

namespace snack {

class Camera;

class Screen {
 public:
  // An output of width x height pixels showing a canvas of canvas.x x canvas.y reference pixels.
  Screen(int width, int height, Vec2 canvas) : canvas_(canvas) { resize(width, height); }
  // The output changed size (window resize, DPI change).
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Where the canvas lands in the output, in output pixels.
  const Rect& viewport() const { return viewport_; }
  // Output pixels per canvas pixel.
  float scale() const { return scale_; }

  // The reference canvas, in reference pixels.
  Vec2 canvasSize() const { return canvas_; }

  Vec2 canvasToScreen(Vec2 canvas) const;
  Vec2 screenToCanvas(Vec2 screen) const;
  // A UI point (reference pixels from the canvas centre, y up) as a canvas point (origin top left,
  // y down), and back.
  Vec2 uiToCanvas(Vec2 ui) const { return {canvas_.x * 0.5f + ui.x, canvas_.y * 0.5f - ui.y}; }
  Vec2 canvasToUi(Vec2 canvas) const { return {canvas.x - canvas_.x * 0.5f, canvas_.y * 0.5f - canvas.y}; }

  // The live cameras that show this screen, in the order they became live (camera.h).
  const std::vector<Camera*>& cameras() const { return cameras_; }
  void addCamera(Camera* camera) { cameras_.push_back(camera); }
  void removeCamera(Camera* camera) { std::erase(cameras_, camera); }

 private:
  Vec2 canvas_;
  int width_ = 0, height_ = 0;
  Rect viewport_;
  float scale_ = 1;
  std::vector<Camera*> cameras_;
};

}  // namespace snack
