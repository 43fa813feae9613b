/*
 * Builds notes and drum hits as mono buffers at kSampleRate, and gives loops a reverb or echo. A
 * voice sizes its buffer, fills it with oscillators or filtered noise shaped by an envelope, and
 * fades its edges so that a tail cut short does not click. The marimba and the pluck are built on
 * additive synthesis. Voices with noise or random phases draw on the caller's Rng, so the order of
 * calls affects the exact samples.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace snack::soundgen {
namespace {

using Type = Biquad::Type;

// Lowpassed noise burst, the contact noise of a strike.
Mono knock(double seconds, double toneHz, double tau, Rng& rng) {
  Mono out(std::size_t(toSamples(seconds)));
  Biquad lp(Type::Lowpass, toneHz, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    out[i] = lp.process(float(rng.bipolar() * attackDecay(t, 0.0004, tau)));
  }
  return out;
}

}  // namespace

Mono additive(double hz, const std::vector<Partial>& partials, double attack, double seconds) {
  Mono out(std::size_t(toSamples(seconds)));
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // At 44100 Hz the limit is 17640 Hz, below the 22050 Hz where a partial would fold back as a
    // false lower tone.
    if (f > 0.4 * kSampleRate) continue;
    // A rotating phasor and a per-sample decay factor: no sin() or exp() in the inner loop.
    const double w = kTwoPi * f / kSampleRate;
    const double c = std::cos(w), s = std::sin(w);
    const double decay = std::exp(-1.0 / (p.tau * kSampleRate));
    // im is the sine and starts at 0, so a partial begins without a jump. At 441 Hz each sample
    // turns the phasor by a hundredth of a circle; level falls to 1/e after tau seconds.
    double re = 1.0, im = 0.0, level = p.amp;
    for (float& v : out) {
      v += float(im * level);
      const double nr = re * c - im * s;
      im = re * s + im * c;
      re = nr;
      level *= decay;
    }
  }
  const std::size_t rise = std::min(out.size(), std::size_t(toSamples(attack)));
  for (std::size_t i = 0; i < rise; ++i) out[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(rise)));
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Mono marimba(double hz, double velocity, Rng& rng) {
  // Higher notes ring shorter: 220 Hz gives 0.5 s, 880 Hz gives 0.25 s, and 55 Hz would give 1 s
  // but is held to 0.6.
  const double tau = std::clamp(0.5 * std::sqrt(220.0 / hz), 0.08, 0.6);
  Mono out = additive(hz,
                      {{1.0, 1.0, tau}, {3.93, 0.28 * velocity, tau * 0.22}, {9.2, 0.07 * velocity, tau * 0.07}},
                      0.0015, tau * 6.0);
  mixInto(out, knock(0.006, std::min(hz * 5.0, 5000.0), 0.0015, rng), 0, 0.1f);
  // velocity already scaled the upper partials, so they fall with its square: a soft note is
  // duller as well as quieter.
  for (float& v : out) v *= float(velocity);
  return out;
}

Mono fmBell(double hz, double velocity, double ratio, double index, double tau) {
  Mono out(std::size_t(toSamples(tau * 6.0)));
  double carrier = 0.0, modulator = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // The modulation depth starts at index and sinks towards 0.15 of it faster than the volume
    // decays, so the strike is bright and the ring mellow.
    const double depth = index * (0.15 + 0.85 * std::exp(-t / (tau * 0.3)));
    out[i] = float(velocity * attackDecay(t, 0.002, tau) *
                   std::sin(kTwoPi * carrier + depth * std::sin(kTwoPi * modulator)));
    carrier += hz / kSampleRate;
    modulator += hz * ratio / kSampleRate;
  }
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Mono pluck(double hz, double velocity, double tau, double brightness) {
  std::vector<Partial> partials;
  // At 440 Hz this stops after 15 harmonics, since the 16th would be 7040 Hz. Higher harmonics are
  // weaker and die sooner: the third has a tau 2.2 times shorter.
  for (int k = 1; k <= 16 && k * hz < 7000.0; ++k) {
    partials.push_back({double(k), std::pow(brightness, k - 1) / k, tau / (1.0 + 0.6 * (k - 1))});
  }
  Mono out = additive(hz, partials, 0.003, tau * 6.0);
  for (float& v : out) v *= float(velocity);
  return out;
}

Mono pad(double hz, double held, double velocity, Rng& rng) {
  std::vector<double> harmonics;
  for (int k = 1; k <= 16 && k * hz < 5000.0; ++k) harmonics.push_back(1.0 / std::pow(k, 1.4));
  const Wavetable wave(harmonics);
  const double release = 0.7;
  Mono out(std::size_t(toSamples(held + release * 6.0)));
  const double detune[] = {-0.07, 0.0, 0.06};  // semitones
  for (double d : detune) {
    const double f = hz * std::pow(2.0, d / 12.0);
    // Random starting phases keep the three voices from lining up in the same way at each note's
    // start. For 440 Hz they lie at about 438.2, 440 and 441.5 Hz and beat slowly.
    double phase = rng.uniform();
    for (float& v : out) {
      v += wave.at(phase) / 3.0f;
      phase += f / kSampleRate;
    }
  }
  Biquad lp(Type::Lowpass, 1800.0, 0.6);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    out[i] = lp.process(out[i]) * float(velocity * adsr(t, held, 0.35, 0.8, 0.75, release));
  }
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Mono bass(double hz, double held, double velocity) {
  const Wavetable wave({1.0, 0.45, 0.25, 0.12, 0.06});
  Mono out(std::size_t(toSamples(held + 0.3)));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    out[i] = float(velocity * adsr(t, held, 0.005, 0.25, 0.55, 0.045)) * wave.at(phase);
    phase += hz / kSampleRate;
  }
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Mono kick(double velocity, Rng& rng) {
  Mono out(std::size_t(toSamples(0.4)));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    out[i] = float(std::sin(kTwoPi * phase) * attackDecay(t, 0.001, 0.11));
    // The pitch drops from 143 Hz towards 48 Hz, passing about 83 Hz after 35 ms. Summing the
    // phase step by step keeps the sine continuous while the pitch moves.
    phase += (48.0 + 95.0 * std::exp(-t / 0.035)) / kSampleRate;
  }
  mixInto(out, knock(0.01, 2500.0, 0.003, rng), 0, 0.25f);
  for (float& v : out) v *= float(velocity);
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Mono shaker(double velocity, Rng& rng) {
  Mono out(std::size_t(toSamples(0.15)));
  Biquad hp(Type::Highpass, 5500.0, 0.7), lp(Type::Lowpass, 11000.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    out[i] = float(velocity * attackDecay(t, 0.006, 0.028)) * lp.process(hp.process(float(rng.bipolar())));
  }
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Mono clap(double velocity, Rng& rng) {
  Mono out(std::size_t(toSamples(0.3)));
  Biquad bp(Type::Bandpass, 1500.0, 0.9);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // Three quick bursts blur into one soft snap, as hands never meet exactly once.
    const double env = 0.6 * attackDecay(t, 0.0005, 0.004) + 0.6 * attackDecay(t - 0.009, 0.0005, 0.004) +
                       attackDecay(t - 0.018, 0.0008, 0.055);
    out[i] = float(env) * bp.process(float(rng.bipolar())) +
             float(0.25 * std::sin(kTwoPi * 200.0 * t) * attackDecay(t, 0.001, 0.035));
  }
  for (float& v : out) v *= float(velocity);
  fadeEdges(out, 0.0, 0.01);
  return out;
}

Reverb::Reverb(double roomSize, double damping) : feedback_(float(roomSize)), damping_(float(damping)) {
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allpassLengths[] = {556, 441, 341, 225};
  const int spread = 23;  // the right channel's lines are a little longer: width without panning
  for (int len : combLengths) {
    combsLeft_.push_back({std::vector<float>(std::size_t(len)), 0, 0.0f});
    combsRight_.push_back({std::vector<float>(std::size_t(len + spread)), 0, 0.0f});
  }
  for (int len : allpassLengths) {
    allpassLeft_.push_back({std::vector<float>(std::size_t(len)), 0});
    allpassRight_.push_back({std::vector<float>(std::size_t(len + spread)), 0});
  }
}

float Reverb::processChannel(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float in) {
  float out = 0.0f;
  for (Comb& c : combs) {
    const float y = c.buffer[c.index];
    // store is a lowpass inside the feedback path, so high tones die sooner than low ones. The
    // slot is read before it is overwritten, which makes the delay the full buffer length.
    // feedback_ must stay below 1 for the tail to die away.
    c.store = y * (1.0f - damping_) + c.store * damping_;
    c.buffer[c.index] = in + c.store * feedback_;
    if (++c.index == c.buffer.size()) c.index = 0;
    out += y;
  }
  for (Allpass& a : allpasses) {
    const float delayed = a.buffer[a.index];
    a.buffer[a.index] = out + delayed * 0.5f;
    if (++a.index == a.buffer.size()) a.index = 0;
    out = delayed - out;
  }
  return out;
}

// The first pass only fills the delay lines; the second is recorded, so the tail of the loop's end
// sounds under its start. The lines are not cleared between calls, so a reused Reverb carries over
// the old tail. The outputs are zeroed first and must not be the same buffer as send.
void Reverb::processLoop(const Mono& send, Mono& outLeft, Mono& outRight) {
  outLeft.assign(send.size(), 0.0f);
  outRight.assign(send.size(), 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < send.size(); ++i) {
      const float in = send[i] * 0.015f;
      const float l = processChannel(combsLeft_, allpassLeft_, in);
      const float r = processChannel(combsRight_, allpassRight_, in);
      if (pass == 1) {
        outLeft[i] = l;
        outRight[i] = r;
      }
    }
  }
}

Mono echoLoop(const Mono& in, long delaySamples, double feedback, double toneHz) {
  // At least one slot, so that line[at] exists even for a delay of 0.
  Mono line(std::size_t(std::max(1L, delaySamples)), 0.0f);
  std::size_t at = 0;
  Biquad tone(Type::Lowpass, toneHz, 0.6);
  Mono out = in;
  processLoop(out, [&](float x) {
    const float repeat = tone.process(line[at]);
    // The filtered repeat is fed back, so with a feedback below 1 each round is duller and
    // quieter: 0.5 gives at most 1, 0.5, 0.25.
    line[at] = x + repeat * float(feedback);
    if (++at == line.size()) at = 0;
    return repeat;
  });
  return out;
}

}  // namespace snack::soundgen
