#pragma once
// The parts of the output a frame must paint again: a few rectangles in output pixels.
//
// Design note. A renderer that keeps the frame on screen repaints only what changed since it;
// what changed is the union of the old and new bounds of every command that moved, appeared,
// went or looks different (draw_list_diff.h). Painting a rectangle costs a pass over the
// commands that touch it, so the region holds at most kMaxRects: a rectangle that overlaps or
// nearly touches one already held is merged into it, and past the limit the two whose union
// wastes the least area are merged. Once the rectangles cover most of the output, painting it
// whole is cheaper than painting parts, and the region says so (whole()).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace snack {

// A rectangle of whole pixels, x0 <= x < x1 and y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
  bool overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const PixelRect& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
  PixelRect intersection(const PixelRect& o) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect united(const PixelRect& o) const;
  PixelRect grown(int pixels) const { return {x0 - pixels, y0 - pixels, x1 + pixels, y1 + pixels}; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class DamageRegion {
 public:
  static constexpr size_t kMaxRects = 8;
  // Rectangles this close are merged: one pass over the commands instead of two.
  static constexpr int kMergeSlack = 16;
  // Past this share of the output, the whole output is painted.
  static constexpr double kWholeShare = 0.6;

  // Empties the region for a frame whose output is bounds.
  void reset(const PixelRect& bounds);
  // Adds r, clipped to the output.
  void add(const PixelRect& r);
  // The whole output changed.
  void addWhole();
  // Widens the rectangle at index i to hold r (clipped to the output), merging what it then
  // touches; the region may become whole.
  void widen(size_t i, const PixelRect& r);

  bool whole() const { return whole_; }
  bool empty() const { return !whole_ && rects_.empty(); }
  // The rectangles to paint: the output alone when whole.
  const std::vector<PixelRect>& rects() const { return whole_ ? wholeRects_ : rects_; }
  int64_t area() const;
  const PixelRect& bounds() const { return bounds_; }

 private:
  // Merges rectangle i with every one it touches, until none does; then checks the limits.
  void settle(size_t i);
  void mergeCheapestPair();
  void checkWhole();

  PixelRect bounds_;
  bool whole_ = false;
  std::vector<PixelRect> rects_;
  std::vector<PixelRect> wholeRects_;
};

}  // namespace snack
