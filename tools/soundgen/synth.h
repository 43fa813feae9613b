#pragma once
// Synthesis building blocks: a portable random source, envelopes, filters, a wavetable, buffer
// mixing and the loudness stage every sound goes through.
//
// Loops: a looping sound is one period of an endless signal. Events that run past the end are
// mixed in from the start again (mixWrapped), and stateful processing runs twice around the
// buffer (processLoop) so the filter state at the seam is the state the end leaves behind.
#include <cstdint>
#include <vector>

#include "audio.h"

namespace snack::soundgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

int toSamples(double seconds);
double midiToHz(double note);
double dbToGain(double db);
double gainToDb(double gain);

// splitmix64: the same numbers on every compiler, which std distributions do not promise.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  double uniform();                    // [0, 1)
  double range(double lo, double hi);  // [lo, hi)
  double bipolar() { return range(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

// Envelopes take the time in seconds since the note began.
double smoothstep(double x);  // 0 below 0, 1 above 1, flat at both ends
// Raised-cosine rise over `attack`, then exponential decay with time constant `tau`.
double attackDecay(double t, double attack, double tau);
// Attack, decay to `sustain` while held for `held` seconds, then an exponential release.
double adsr(double t, double held, double attack, double decay, double sustain, double release);

// RBJ biquad, transposed direct form II. set() keeps the state, so a sweep stays smooth.
class Biquad {
 public:
  enum class Type { Lowpass, Highpass, Bandpass };
  Biquad() = default;
  Biquad(Type type, double hz, double q) { set(type, hz, q); }
  void set(Type type, double hz, double q);
  float process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// One cycle of a harmonic waveform (amplitude of harmonic k+1 at index k), read with linear
// interpolation: rich tones for the price of one lookup per sample.
class Wavetable {
 public:
  explicit Wavetable(const std::vector<double>& harmonics);
  float at(double phaseCycles) const;

 private:
  std::vector<float> table_;
};

// Runs `step` (float -> float) over x twice and keeps the second pass: x is taken as one period.
template <class Step>
void processLoop(Mono& x, Step&& step) {
  for (float v : x) step(v);
  for (float& v : x) v = step(v);
}

// Adds src * gain at offset; samples past the end are dropped.
void mixInto(Mono& dst, const Mono& src, long offset, float gain = 1.0f);
// Adds src * gain at offset, wrapping past the end to the start (for loops).
void mixWrapped(Mono& dst, const Mono& src, long offset, float gain = 1.0f);
// Raised-cosine fade from and to silence.
void fadeEdges(Mono& x, double fadeInSeconds, double fadeOutSeconds);
void removeMean(Mono& x);

double rmsDb(const Audio& audio);   // over every channel together
double peakDb(const Audio& audio);  // largest |sample| of any channel

// Lowers the gain just around the samples above the ceiling, never raising it. The gain curve
// is smooth (a few ms), linked across channels, and wraps around the seam when `loop` is set.
void limitPeaks(Audio& audio, double ceilingDb, bool loop);
// Scales to the target RMS; where that would push a peak over the ceiling, limits it.
void normalizeLoudness(Audio& audio, double targetRmsDb, double ceilingDb, bool loop);
// Rotates a loop so it begins where every channel crosses zero, looking at the `count` seams
// starting `from` frames before the end. The content and its continuity are unchanged.
void startAtQuietSeam(Audio& audio, long from, long count);

}  // namespace snack::soundgen
