#pragma once
// 32-bit sums that stop at the limits instead of wrapping. Every value the store keeps is a
// 32-bit signed integer, and a coin total at 2147483647 plus a level's coins must stay the
// largest total there is, not turn into a debt of two billion. The game's coin sums (levels,
// the dustbin, purchases) and the engine's own counters all go through these.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace snack {

// a + b, pinned to [INT32_MIN, INT32_MAX].
constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t(a) + int64_t(b);
  return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// a - b, pinned to [INT32_MIN, INT32_MAX].
constexpr int32_t saturatingSub(int32_t a, int32_t b) {
  const int64_t difference = int64_t(a) - int64_t(b);
  return int32_t(
      std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace snack
