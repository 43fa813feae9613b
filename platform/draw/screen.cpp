/*
 * Fits the design canvas into the output at one uniform scale and converts points between the two
 * with the stored scale and viewport.
 */
#include "platform/draw/screen.h"

#include <algorithm>

namespace snack {

void Screen::resize(int width, int height) {
  // A zero output size becomes 1, which keeps screenToCanvas from dividing by zero.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  scale_ = std::min(width_ / canvas_.x, height_ / canvas_.y);
  const float w = canvas_.x * scale_, h = canvas_.y * scale_;
  const float x = (width_ - w) * 0.5f, y = (height_ - h) * 0.5f;
  viewport_ = Rect{{x, y}, {x + w, y + h}};
}

Vec2 Screen::canvasToScreen(Vec2 canvas) const {
  return {viewport_.min.x + canvas.x * scale_, viewport_.min.y + canvas.y * scale_};
}

Vec2 Screen::screenToCanvas(Vec2 screen) const {
  return {(screen.x - viewport_.min.x) / scale_, (screen.y - viewport_.min.y) / scale_};
}

}  // namespace snack
