/*
 * Collects changed rectangles, clipped to the output, and keeps them few and apart. add() and
 * widen() both end in settle(), which merges neighbours, enforces the limit and may declare the
 * whole output changed. From then on further changes are ignored until reset().
 */
#include "platform/draw/damage_region.h"

#include <algorithm>
#include <limits>

namespace snack {

PixelRect PixelRect::intersection(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelRect{} : r;
}

PixelRect PixelRect::united(const PixelRect& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DamageRegion::reset(const PixelRect& bounds) {
  bounds_ = bounds;
  whole_ = false;
  rects_.clear();
  wholeRects_.assign(1, bounds);
}

void DamageRegion::add(const PixelRect& r) {
  if (whole_) return;
  const PixelRect clipped = r.intersection(bounds_);
  if (clipped.empty()) return;
  for (const PixelRect& held : rects_)
    if (held.contains(clipped)) return;
  rects_.push_back(clipped);
  settle(rects_.size() - 1);
}

void DamageRegion::addWhole() {
  whole_ = true;
  rects_.clear();
}

void DamageRegion::widen(size_t i, const PixelRect& r) {
  if (whole_ || i >= rects_.size()) return;
  rects_[i] = rects_[i].united(r.intersection(bounds_));
  settle(i);
}

int64_t DamageRegion::area() const {
  int64_t sum = 0;
  for (const PixelRect& r : rects()) sum += r.area();
  return sum;
}

void DamageRegion::settle(size_t i) {
  for (bool merged = true; merged && !whole_;) {
    merged = false;
    // Growing one side by the slack is enough to test the gap: at a slack of 16, rectangles 15
    // pixels apart merge and those exactly 16 apart do not.
    const PixelRect near = rects_[i].grown(kMergeSlack);
    for (size_t j = 0; j < rects_.size(); ++j) {
      if (j == i || !near.overlaps(rects_[j])) continue;
      rects_[i] = rects_[i].united(rects_[j]);
      rects_.erase(rects_.begin() + long(j));
      // Erasing an earlier element shifts rectangle i down by one. The scan then restarts, since
      // the larger rectangle may reach ones already passed.
      if (j < i) --i;
      merged = true;
      break;
    }
  }
  while (!whole_ && rects_.size() > kMaxRects) mergeCheapestPair();
  checkWhole();
}

void DamageRegion::mergeCheapestPair() {
  size_t bestA = 0, bestB = 1;
  int64_t bestWaste = std::numeric_limits<int64_t>::max();
  for (size_t a = 0; a < rects_.size(); ++a)
    for (size_t b = a + 1; b < rects_.size(); ++b) {
      // Two 10x10 squares with 30 pixels between them in x have a 50x10 union, so the waste is 500
      // - 200 = 300.
      const int64_t waste = rects_[a].united(rects_[b]).area() - rects_[a].area() - rects_[b].area();
      if (waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
    }
  rects_[bestA] = rects_[bestA].united(rects_[bestB]);
  rects_.erase(rects_.begin() + long(bestB));
  // The union may touch others, so it is settled in turn; each merge removes a rectangle, which
  // ends the recursion.
  settle(bestA);
}

void DamageRegion::checkWhole() {
  if (whole_) return;
  int64_t sum = 0;
  for (const PixelRect& r : rects_) sum += r.area();
  // Settled rectangles do not overlap, so the sum counts no pixel twice. For a 1000x1000 output
  // the limit is 600000 pixels.
  if (double(sum) > kWholeShare * double(bounds_.area())) addWhole();
}

}  // namespace snack
