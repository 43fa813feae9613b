/*
 * Converts times, notes and decibels to samples, frequencies and gains, shapes and filters
 * signals, mixes buffers and sets the level of finished audio. The random source and the filter
 * carry state between calls, so their results depend on call order; the envelopes and the
 * wavetable lookup depend on their inputs alone. In the level stage normalizeLoudness scales by
 * what rmsDb measures, checks peakDb and passes audio above the ceiling to limitPeaks, repeating
 * because limiting lowers the RMS it has just set.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace snack::soundgen {

int toSamples(double seconds) { return int(std::lround(seconds * kSampleRate)); }
// Note 69 gives 440 Hz and 12 notes double the frequency, so note 81 gives 880 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
// The floor of 1e-12 keeps the logarithm finite, so silence reads as -240 dB.
double gainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the largest
// result stays just below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// Rise and decay both equal 1 at t == attack, so they join without a step. With a zero attack the
// rise is skipped, and its division with it.
double attackDecay(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / tau);
}

// The release starts from the level reached at `held`, not from `sustain`, so a note let go early
// does not jump: with attack 0.1 and held 0.05 it falls from 0.5.
double adsr(double t, double held, double attack, double decay, double sustain, double release) {
  auto level = [&](double u) {
    if (u < 0.0) return 0.0;
    if (u < attack) return 0.5 - 0.5 * std::cos(kPi * u / attack);
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < held) return level(t);
  return level(held) * std::exp(-(t - held) / release);
}

void Biquad::set(Type type, double hz, double q) {
  // Holds w to at most 0.9 pi, short of the Nyquist frequency, so sin(w) stays positive, and alpha
  // too for a positive q.
  hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double w = kTwoPi * hz / kSampleRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case Type::Lowpass:
      b0 = b2 = (1.0 - cw) / 2.0;
      b1 = 1.0 - cw;
      break;
    case Type::Highpass:
      b0 = b2 = (1.0 + cw) / 2.0;
      b1 = -(1.0 + cw);
      break;
    case Type::Bandpass:
      b0 = alpha;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
  const double y = b0_ * x + z1_;
  // z1_ needs the z2_ of the previous sample, so it must be updated before z2_.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return float(y);
}

Wavetable::Wavetable(const std::vector<double>& harmonics) : table_(2048) {
  double peak = 0.0;
  std::vector<double> cycle(table_.size());
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    const double phase = kTwoPi * double(i) / double(cycle.size());
    for (std::size_t k = 0; k < harmonics.size(); ++k) cycle[i] += harmonics[k] * std::sin(double(k + 1) * phase);
    peak = std::max(peak, std::abs(cycle[i]));
  }
  // Dividing by the peak bounds the table to [-1, 1] however many harmonics are summed; all-zero
  // harmonics give a silent table.
  for (std::size_t i = 0; i < cycle.size(); ++i) table_[i] = float(peak > 0 ? cycle[i] / peak : 0.0);
}

float Wavetable::at(double phaseCycles) const {
  // Subtracting the floor wraps negative phases too: -0.25 becomes 0.75, position 1536 of 2048.
  const double pos = (phaseCycles - std::floor(phaseCycles)) * double(table_.size());
  // A tiny negative phase can round to a full 1.0, position 2048, which the modulo brings back to
  // 0.
  const auto i = std::size_t(pos) % table_.size();
  const auto j = (i + 1) % table_.size();
  const float frac = float(pos - std::floor(pos));
  return table_[i] + (table_[j] - table_[i]) * frac;
}

void mixInto(Mono& dst, const Mono& src, long offset, float gain) {
  for (std::size_t i = 0; i < src.size(); ++i) {
    const long at = offset + long(i);
    if (at >= 0 && at < long(dst.size())) dst[std::size_t(at)] += src[i] * gain;
  }
}

void mixWrapped(Mono& dst, const Mono& src, long offset, float gain) {
  const long n = long(dst.size());
  if (n == 0) return;
  // % keeps the sign of a negative offset, hence the added n: with n = 10, offset -3 starts at 7.
  // A src longer than dst goes round again and adds on top.
  long at = ((offset % n) + n) % n;
  for (float v : src) {
    dst[std::size_t(at)] += v * gain;
    if (++at == n) at = 0;
  }
}

void fadeEdges(Mono& x, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = x.size();
  const std::size_t in = std::min<std::size_t>(n, std::size_t(toSamples(fadeInSeconds)));
  const std::size_t out = std::min<std::size_t>(n, std::size_t(toSamples(fadeOutSeconds)));
  // Indices run so the first and the last sample are exactly zero.
  for (std::size_t i = 0; i < in; ++i) x[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(in)));
  for (std::size_t i = 0; i < out; ++i) {
    x[n - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(out)));
  }
}

void removeMean(Mono& x) {
  if (x.empty()) return;
  double sum = 0.0;
  for (float v : x) sum += v;
  const float mean = float(sum / double(x.size()));
  for (float& v : x) v -= mean;
}

double rmsDb(const Audio& audio) {
  double sum = 0.0;
  std::size_t count = 0;
  for (const Mono& ch : audio.channels) {
    for (float v : ch) sum += double(v) * v;
    count += ch.size();
  }
  return count == 0 ? -240.0 : gainToDb(std::sqrt(sum / double(count)));
}

double peakDb(const Audio& audio) {
  float peak = 0.0f;
  for (const Mono& ch : audio.channels) {
    for (float v : ch) peak = std::max(peak, std::abs(v));
  }
  return gainToDb(peak);
}

void limitPeaks(Audio& audio, double ceilingDb, bool loop) {
  const long n = long(audio.frames());
  if (n == 0) return;
  const double ceiling = dbToGain(ceilingDb);
  const long window = std::min<long>(n, toSamples(0.005));
  std::vector<double> need(static_cast<std::size_t>(n), 1.0);
  for (const Mono& ch : audio.channels) {
    for (long i = 0; i < n; ++i) {
      const double a = std::abs(ch[std::size_t(i)]);
      // The lowest need of any channel wins, so one gain serves the whole frame: 0.8 against a
      // ceiling of 0.5 needs 0.625.
      if (a > ceiling) need[std::size_t(i)] = std::min(need[std::size_t(i)], ceiling / a);
    }
  }
  auto index = [&](long i) { return std::size_t(loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1)); };
  // Minimum over the next `window` samples, then the mean over the previous `window`: every
  // minimum averaged into sample i covered i, so the gain is never above what i needs.
  std::vector<double> ahead(static_cast<std::size_t>(n));
  std::deque<long> candidates;  // positions whose need is increasing: the front is the minimum
  // Runs window - 1 positions past the end so that the last frames get a full look-ahead too.
  for (long j = 0; j < n + window - 1; ++j) {
    while (!candidates.empty() && need[index(candidates.back())] >= need[index(j)]) candidates.pop_back();
    candidates.push_back(j);
    const long i = j - window + 1;
    if (i < 0) continue;
    while (candidates.front() < i) candidates.pop_front();
    ahead[std::size_t(i)] = need[index(candidates.front())];
  }
  double sum = 0.0;
  // Preloads the window - 1 minima before frame 0: the loop's tail, or copies of ahead[0] when the
  // audio does not loop.
  for (long k = -window + 1; k < 0; ++k) sum += ahead[index(k)];
  for (long i = 0; i < n; ++i) {
    sum += ahead[std::size_t(i)];
    // Adding and subtracting can leave the running sum slightly too high, so the cap keeps the
    // gain from exceeding 1.
    const float gain = float(std::min(1.0, sum / double(window)));
    for (Mono& ch : audio.channels) ch[std::size_t(i)] *= gain;
    sum -= ahead[index(i - window + 1)];
  }
}

void normalizeLoudness(Audio& audio, double targetRmsDb, double ceilingDb, bool loop) {
  // Float rounding to 16 bits adds up to half a step, so aim a hair under the ceiling.
  const double ceiling = ceilingDb - 0.05;
  for (int pass = 0; pass < 8; ++pass) {
    const float gain = float(dbToGain(targetRmsDb - rmsDb(audio)));
    for (Mono& ch : audio.channels) {
      for (float& v : ch) v *= gain;
    }
    if (peakDb(audio) <= ceiling) return;
    limitPeaks(audio, ceiling, loop);
  }
  // If eight passes still leave a peak too high, the ceiling wins over the target RMS: the whole
  // signal is turned down, never up.
  const float trim = float(dbToGain(std::min(0.0, ceiling - peakDb(audio))));
  for (Mono& ch : audio.channels) {
    for (float& v : ch) v *= trim;
  }
}

void startAtQuietSeam(Audio& audio, long from, long count) {
  const long n = long(audio.frames());
  if (n < 2) return;
  auto at = [&](const Mono& ch, long i) { return std::abs(ch[std::size_t(((i % n) + n) % n)]); };
  long best = 0;
  float bestLevel = 1e9f;
  for (long k = 0; k < count; ++k) {
    const long start = n - from + k;  // the file would begin here, after the sample before it
    float level = 0.0f;
    // A seam is scored by the samples on both sides of it, in its loudest channel, so a quiet
    // start after a loud end does not win.
    for (const Mono& ch : audio.channels) level = std::max(level, at(ch, start - 1) + at(ch, start));
    if (level < bestLevel) {
      bestLevel = level;
      best = ((start % n) + n) % n;
    }
  }
  for (Mono& ch : audio.channels) std::rotate(ch.begin(), ch.begin() + best, ch.end());
}

}  // namespace snack::soundgen
