#pragma once
// The immediate full-screen pass: textures or colours drawn over everything, this frame only.
//
// Code calls draw() during the frame (from update(), or from a Drawable's appendTo, which runs in
// the drawing pass); the draw list takes the queued draws after the UI, and the engine forgets
// them once the frame is drawn, so each frame shows what was drawn in it. A lower depth is drawn
// in front (the screen fader's cover uses depth -1000 to lie over everything else).
#include <vector>

#include "platform/core/math.h"

namespace snack {

struct SpriteAsset;

class Overlay {
 public:
  struct Draw {
    const SpriteAsset* texture = nullptr;  // null: a plain fill of the colour
    Color color;                           // alpha already multiplied in
    int depth = 0;
  };

  // Covers the whole output with texture tinted by color's red, green and blue, at opacity
  // color.a * alpha.
  void draw(const SpriteAsset* texture, Color color, float alpha, int depth);
  // Covers the whole output with a plain colour at opacity color.a * alpha.
  void draw(Color color, float alpha, int depth) { draw(nullptr, color, alpha, depth); }

  // This frame's draws, in call order.
  const std::vector<Draw>& queued() const { return queued_; }
  // Forgets the queued draws; the engine calls it after each frame's drawing.
  void endFrame() { queued_.clear(); }

 private:
  std::vector<Draw> queued_;
};

}  // namespace snack
