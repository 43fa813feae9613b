/*
 * Keeps the frame clock, with scaled and real sums side by side, and draws seeded pseudo-random
 * numbers: integer and float draws alike go through next(), which moves the shared two-word state
 * on.
 */
#include "platform/time/time.h"

namespace snack {

void Time::advance(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  unscaledDeltaTime_ = realSeconds;
  deltaTime_ = realSeconds * timeScale_;
  realtime_ += realSeconds;
  time_ += deltaTime_;
  ++frameCount_;
}

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
  // splitmix moves its argument on, so the two words come from different inputs and cannot both be
  // zero, a state xorshift would never leave.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

// xorshift128+
uint64_t Random::next() {
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

int Random::range(int from, int to) {
  if (to <= from) return from;
  // Widened first, because to - from can overflow int: -2147483648 to 2147483647 gives 4294967295.
  const uint64_t span = uint64_t(int64_t(to) - int64_t(from));
  // Rejection keeps the draw uniform for spans that do not divide 2^64.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = next();
  while (r >= limit);
  return int(int64_t(from) + int64_t(r % span));
}

float Random::value() { return float(next() >> 40) / float(1ull << 24); }

float Random::rangeFloat(float from, float to) { return from + (to - from) * value(); }

}  // namespace snack
