#pragma once
// Frame time and the one random source.
//
// Scaled time (deltaTime, time) follows the time scale; real time (unscaledDeltaTime,
// realtimeSinceStartup) does not. A time scale of 0 stops game time: tweens, game-time waits and
// everything that counts with deltaTime stand still, while real-time waits go on.
#include <cstdint>

namespace snack {

// Times here are sums of float frame steps, so a sum that equals a duration on paper may fall short
// by rounding. Every comparison of a summed time against a duration allows this much (seconds):
// routine waits, tweens, replay actions, the finger's drags and the run's --seconds.
inline constexpr double kTimeTolerance = 1e-6;

class Time {
 public:
  // Starts a new frame that took realSeconds of real time.
  void advance(float realSeconds);

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game seconds since start (scaled).
  double time() const { return time_; }
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales are treated as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t frameCount() const { return frameCount_; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realtime_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
};

// The engine's only source of randomness, seeded once per run (--seed), so that a run with the
// same seed and input is the same run. Not std::uniform_*_distribution: those differ between
// standard libraries.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  // Uniform integer in [from, to); returns from when to <= from.
  int range(int from, int to);
  // Uniform float in [from, to).
  float rangeFloat(float from, float to);
  // Uniform float in [0, 1).
  float value();

 private:
  uint64_t next();
  uint64_t state_[2] = {};
};

}  // namespace snack
