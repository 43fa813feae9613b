#pragma once
// The output surface.  (skeleton: to be completed)
namespace snack {
class Screen {
 public:
  Screen(int w, int h) : width_(w), height_(h) {}
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
};
}  // namespace snack
