// The effects. Times are in seconds, pitches in Hz unless a name says otherwise. Chimes stay in
// C major so they sit on top of the level music without clashing.
#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "instruments.h"
#include "synth.h"

namespace snack::soundgen {
namespace {

using Type = Biquad::Type;

Mono silence(double seconds) { return Mono(std::size_t(toSamples(seconds)), 0.0f); }
double timeAt(std::size_t i) { return double(i) / kSampleRate; }

// A water bubble: a sine that glides upwards as it closes, `seconds` long.
Mono bubble(double hz, double glide, double seconds, double tau) {
  Mono out = silence(seconds);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    out[i] = float(std::sin(kTwoPi * phase) * attackDecay(t, 0.003, tau));
    phase += hz * std::pow(glide, t / seconds) / kSampleRate;
  }
  fadeEdges(out, 0.0, 0.004);
  return out;
}

// A loop's pitch track must close on a whole number of cycles (here a multiple of `multiple`),
// or the waveform jumps at the seam. Scales the track by the few cents that takes.
void closeCycles(std::vector<double>& hz, int multiple) {
  double cycles = 0.0;
  for (double f : hz) cycles += f / kSampleRate;
  const double wanted = std::max(1.0, std::round(cycles / multiple)) * multiple;
  for (double& f : hz) f *= wanted / cycles;
}

}  // namespace

Mono buttonClick() {
  // A wooden tick whose pitch flicks upward, which reads as a small bubble rather than a click.
  Mono out = silence(0.06);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    const double body = std::sin(kTwoPi * phase) * attackDecay(t, 0.0008, 0.009);
    const double wood = 0.3 * std::sin(kTwoPi * phase * 2.76) * attackDecay(t, 0.0006, 0.004);
    const double hollow = 0.45 * std::sin(kTwoPi * 520.0 * t) * attackDecay(t, 0.0012, 0.014);
    out[i] = float(body + wood + hollow);
    phase += (1150.0 + 400.0 * (1.0 - std::exp(-t / 0.006))) / kSampleRate;
  }
  Biquad lp(Type::Lowpass, 6000.0, 0.7);
  for (float& v : out) v = lp.process(v);
  return out;
}

Mono popUp() {
  // Rises from E4 to about A5 along an S-curve, then a small sparkle an octave up.
  Mono out = silence(0.25);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    const double hz = 330.0 * std::pow(2.7, smoothstep(t / 0.13));
    const double env = attackDecay(t, 0.008, 1.0) * (t < 0.11 ? 1.0 : std::exp(-(t - 0.11) / 0.045));
    out[i] = float(env * (std::sin(kTwoPi * phase) + 0.22 * std::sin(2.0 * kTwoPi * phase) +
                          0.08 * std::sin(3.0 * kTwoPi * phase)));
    phase += hz / kSampleRate;
  }
  mixInto(out, fmBell(1760.0, 0.18, 2.0, 0.4, 0.04), toSamples(0.1));
  return out;
}

Mono cheer1() {
  // Rising C major arpeggio on marimba, doubled softly an octave below for body.
  Rng rng(101);
  Mono out = silence(0.8);
  const double notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    const long at = toSamples(0.085 * k);
    const double accent = k == 3 ? 1.0 : 0.75;
    mixInto(out, marimba(midiToHz(notes[k]), accent, rng), at);
    mixInto(out, marimba(midiToHz(notes[k] - 12), accent, rng), at, 0.35f);
  }
  return out;
}

Mono cheer2() {
  // "Ta-da": a short G major chord, a ringing C major chord, and sparkles falling over it.
  Mono out = silence(0.9);
  for (double note : {67.0, 71.0, 74.0}) {
    Mono ta = fmBell(midiToHz(note), 0.3, 1.0, 1.4, 0.25);
    for (std::size_t i = 0; i < ta.size(); ++i) ta[i] *= float(1.0 - smoothstep((timeAt(i) - 0.09) / 0.05));
    mixInto(out, ta, 0);
  }
  for (double note : {60.0, 72.0, 76.0, 79.0}) mixInto(out, fmBell(midiToHz(note), 0.3, 1.0, 1.4, 0.2), toSamples(0.15));
  Rng rng(202);
  const double sparkle[] = {96, 100, 103, 98, 105, 101, 108, 103};  // C7 and up
  for (int k = 0; k < 8; ++k) {
    const double at = 0.17 + 0.05 * k + rng.range(0.0, 0.02);
    const float level = float(0.22 * std::pow(0.82, k));
    mixInto(out, fmBell(midiToHz(sparkle[k]), 1.0, 2.0, 0.35, 0.05), toSamples(at), level);
  }
  return out;
}

Mono cheer3() {
  // Bouncy triplet G-A-B landing on a G major sixth; every note scoops up into its pitch.
  Mono out = silence(0.75);
  struct Hit {
    double at, note, velocity, tau;
  };
  const Hit hits[] = {{0.0, 79, 0.7, 0.09}, {0.085, 81, 0.7, 0.09}, {0.17, 83, 0.75, 0.09},
                      {0.27, 86, 1.0, 0.16}, {0.27, 91, 0.45, 0.12}};
  for (const Hit& h : hits) {
    const double hz = midiToHz(h.note);
    Mono note = silence(h.tau * 6.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < note.size(); ++i) {
      const double t = timeAt(i);
      const double env = attackDecay(t, 0.002, h.tau);
      // Sine plus the high tine partial of a thumb piano; the scoop gives the bounce.
      note[i] = float(h.velocity * env *
                      (std::sin(kTwoPi * phase) + 0.25 * std::exp(-t / 0.02) * std::sin(5.9 * kTwoPi * phase)));
      phase += hz * std::pow(2.0, -1.5 / 12.0 * std::exp(-t / 0.012)) / kSampleRate;
    }
    fadeEdges(note, 0.0, 0.01);
    mixInto(out, note, toSamples(h.at));
  }
  return out;
}

Mono coinCollect() {
  // Struck metal: a strong fundamental, inharmonic overtones, then a higher strike a fifth up.
  Rng rng(303);
  Mono out = silence(0.35);
  const std::vector<Partial> metal = {{1.0, 1.0, 0.07}, {2.0, 0.22, 0.05}, {2.76, 0.2, 0.035}, {5.4, 0.07, 0.015}};
  mixInto(out, additive(midiToHz(88), metal, 0.0008, 0.3), 0, 0.7f);   // E6
  mixInto(out, additive(midiToHz(95), metal, 0.0008, 0.29), toSamples(0.055));  // B6
  Mono ching = silence(0.01);
  Biquad bp(Type::Bandpass, 7000.0, 1.2);
  for (std::size_t i = 0; i < ching.size(); ++i) {
    ching[i] = bp.process(float(rng.bipolar() * attackDecay(timeAt(i), 0.0003, 0.0015)));
  }
  mixInto(out, ching, 0, 0.5f);
  mixInto(out, ching, toSamples(0.055), 0.5f);
  return out;
}

Mono purchase() {
  // The till: two quick coin strikes, then a bright bell a sixth up rings the sale in.
  Mono out = silence(0.6);
  const std::vector<Partial> metal = {{1.0, 1.0, 0.06}, {2.0, 0.2, 0.04}, {2.76, 0.18, 0.03}};
  mixInto(out, additive(midiToHz(84), metal, 0.0008, 0.25), 0, 0.6f);                 // C6
  mixInto(out, additive(midiToHz(88), metal, 0.0008, 0.25), toSamples(0.06), 0.6f);    // E6
  mixInto(out, fmBell(midiToHz(96), 0.35, 2.0, 0.6, 0.18), toSamples(0.13));            // C7
  return out;
}

Mono powerUp() {
  // A rising sweep that lands on a bell chord: something switched on for the whole level.
  Mono out = silence(0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < std::size_t(toSamples(0.28)); ++i) {
    const double t = timeAt(i);
    const double hz = 260.0 * std::pow(4.0, smoothstep(t / 0.26));
    const double env = attackDecay(t, 0.01, 1.0) * (1.0 - smoothstep((t - 0.2) / 0.08));
    out[i] = float(0.7 * env * (std::sin(kTwoPi * phase) + 0.3 * std::sin(3.0 * kTwoPi * phase)));
    phase += hz / kSampleRate;
  }
  for (double note : {72.0, 79.0, 84.0}) mixInto(out, fmBell(midiToHz(note), 0.28, 1.0, 1.2, 0.22), toSamples(0.24));
  return out;
}

Mono dustbin() {
  // Soft thud of the bag landing, then a few smaller knocks of loose bits settling.
  Rng rng(404);
  Mono out = silence(0.4);
  Biquad thudNoise(Type::Lowpass, 280.0, 0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    const double thud = std::sin(kTwoPi * phase) * attackDecay(t, 0.003, 0.07);
    const double body = thudNoise.process(float(rng.bipolar())) * 2.5 * attackDecay(t, 0.002, 0.035);
    out[i] = float(thud + body);
    phase += (60.0 + 80.0 * std::exp(-t / 0.025)) / kSampleRate;
  }
  const double knocks[] = {0.06, 0.105, 0.14, 0.185, 0.22, 0.26, 0.3};
  for (int k = 0; k < 7; ++k) {
    const float level = float(0.5 * std::pow(0.78, k) * rng.range(0.7, 1.0));
    Mono hit = silence(0.08);
    Biquad bp(Type::Bandpass, rng.range(1800.0, 3200.0), 3.0);
    const double ring = rng.range(900.0, 1400.0);
    for (std::size_t i = 0; i < hit.size(); ++i) {
      const double t = timeAt(i);
      hit[i] = bp.process(float(rng.bipolar() * attackDecay(t, 0.0004, 0.004))) * 2.0f +
               float(0.35 * std::sin(kTwoPi * ring * t) * attackDecay(t, 0.0006, 0.018));
    }
    fadeEdges(hit, 0.0, 0.01);
    mixInto(out, hit, toSamples(knocks[k] + rng.range(-0.006, 0.006)), level);
  }
  Biquad soft(Type::Lowpass, 5000.0, 0.7);
  for (float& v : out) v = soft.process(v);
  return out;
}

Mono saucePour() {
  // Two narrow resonances that wobble and climb as the bottle empties, fed by noise in uneven
  // spurts, with bubbles bursting through: the wet, squeezed quality comes from the resonances.
  Rng rng(505);
  Mono out = silence(0.5);
  Biquad low, high, tone(Type::Lowpass, 3500.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    const double wobble = std::sin(kTwoPi * 9.0 * t) + 0.5 * std::sin(kTwoPi * 13.7 * t + 1.0);
    const double hz = (380.0 + 520.0 * t) * std::pow(2.0, 0.45 * wobble);
    low.set(Type::Bandpass, hz, 7.0);
    high.set(Type::Bandpass, hz * 2.4, 6.0);
    const double pulse = 0.5 + 0.5 * std::sin(kTwoPi * 6.3 * t);
    const double spurts = 0.2 + 0.8 * pulse * pulse * (0.7 + 0.3 * std::sin(kTwoPi * 2.9 * t));
    const double env = attackDecay(t, 0.015, 10.0) * (1.0 - smoothstep((t - 0.36) / 0.13)) * spurts;
    const float noise = float(rng.bipolar() * env);
    out[i] = tone.process(4.0f * low.process(noise) + 2.0f * high.process(noise));
  }
  for (int k = 0; k < 10; ++k) {
    const double at = 0.01 + 0.042 * k + rng.range(0.0, 0.02);
    mixInto(out, bubble(rng.range(260.0, 520.0), 1.8, rng.range(0.025, 0.045), 0.012), toSamples(at),
            float(rng.range(0.25, 0.45)));
  }
  return out;
}

Mono splashChime() {
  // The studio's mark: a quick C major arpeggio on a soft bell, the top note left to ring.
  Mono out = silence(1.1);
  const double notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    const double tau = k == 3 ? 0.35 : 0.12;
    mixInto(out, fmBell(midiToHz(notes[k]), 0.7 + 0.1 * k, 2.0, 0.6, tau), toSamples(0.07 * k), 0.8f);
  }
  return out;
}

Mono menuWhoosh() {
  // Air rushing past as the screen changes: noise through a resonance that sweeps upwards while
  // it swells and fades.
  Rng rng(707);
  Mono out = silence(0.42);
  Biquad band, tone(Type::Lowpass, 5000.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    band.set(Type::Bandpass, 350.0 * std::pow(7.0, smoothstep(t / 0.36)), 2.2);
    const double env = smoothstep(t / 0.16) * (1.0 - smoothstep((t - 0.16) / 0.24));
    out[i] = tone.process(3.0f * band.process(float(rng.bipolar() * env)));
  }
  return out;
}

Mono blender() {
  // Motor buzz whose speed climbs for 1.5 s and sags back as the blades catch the fruit, with
  // air noise and bubbles churning. Speeds and positions are periodic in the 2 s loop.
  Rng rng(606);
  const std::size_t n = std::size_t(toSamples(2.0));
  std::vector<double> speed(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double u = double(i) / double(n);
    const double shape = u < 0.75 ? smoothstep(u / 0.75) : 1.0 - smoothstep((u - 0.75) / 0.25);
    speed[i] = 92.0 * (1.0 + 0.16 * shape);
  }
  closeCycles(speed, 4);
  std::vector<double> buzz;
  for (int k = 1; k <= 48; ++k) {
    const double whine = 1.0 + 3.0 * std::exp(-std::pow((k - 12.0) / 3.0, 2.0));  // formant near 1.2 kHz
    buzz.push_back(whine / std::pow(k, 0.9));
  }
  const Wavetable motor(buzz);
  Mono out(n);
  Mono air(n);
  for (float& v : air) v = float(rng.bipolar());
  Biquad airTone(Type::Bandpass, 1400.0, 0.8);
  processLoop(air, [&](float x) { return airTone.process(x); });
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // The blade assembly passes four times per motor turn: a soft chop that roughens the buzz.
    const double chop = 1.0 + 0.2 * std::sin(kTwoPi * phase / 4.0);
    out[i] = float(chop * (motor.at(phase) + 0.6 * air[i]));
    phase += speed[i] / kSampleRate;
  }
  for (int k = 0; k < 46; ++k) {
    const double seconds = rng.range(0.025, 0.05);
    mixWrapped(out, bubble(rng.range(380.0, 950.0), 1.5, seconds, seconds / 3.0), long(rng.range(0.0, double(n))),
               float(rng.range(0.15, 0.35)));
  }
  Biquad lp(Type::Lowpass, 6500.0, 0.7);
  processLoop(out, [&](float x) { return lp.process(x); });
  return out;
}

Mono sizzle() {
  // Soft hiss in the 3-8 kHz range plus a few hundred crackles of oil popping, most tiny and
  // some larger, and slower low bubbles. Everything wraps around the 2 s loop.
  Rng rng(707);
  const std::size_t n = std::size_t(toSamples(2.0));
  Mono out(n);
  for (float& v : out) v = float(rng.bipolar());
  Biquad hp1(Type::Highpass, 3000.0, 0.7), hp2(Type::Highpass, 3000.0, 0.7), lp(Type::Lowpass, 8000.0, 0.7);
  processLoop(out, [&](float x) { return lp.process(hp2.process(hp1.process(x))); });
  for (std::size_t i = 0; i < n; ++i) {
    // Whole cycles per loop, so the swell has no seam.
    const double u = double(i) / double(n);
    out[i] *= float(0.22 * (1.0 + 0.25 * std::sin(kTwoPi * 3.0 * u) + 0.12 * std::sin(kTwoPi * 7.0 * u + 2.0)));
  }
  for (int k = 0; k < 320; ++k) {
    const double size = std::pow(rng.uniform(), 3.0);
    Mono pop = silence(0.006);
    Biquad bp(Type::Bandpass, rng.range(2500.0, 7000.0), 1.5);
    const double tau = 0.0004 + 0.0012 * size;
    for (std::size_t i = 0; i < pop.size(); ++i) {
      pop[i] = bp.process(float(rng.bipolar() * attackDecay(timeAt(i), 0.0002, tau)));
    }
    mixWrapped(out, pop, long(rng.range(0.0, double(n))), float(0.3 + 2.2 * size));
  }
  // Takes the edge off the crackles' top octave, which reads as harsh rather than hot.
  Biquad soft(Type::Lowpass, 10000.0, 0.7);
  processLoop(out, [&](float x) { return soft.process(x); });
  for (int k = 0; k < 30; ++k) {
    mixWrapped(out, bubble(rng.range(900.0, 1600.0), 1.4, 0.02, 0.006), long(rng.range(0.0, double(n))),
               float(rng.range(0.03, 0.08)));
  }
  return out;
}

Mono refuseNo() {
  // "Uh-uh": two short hummed syllables, the second a minor third lower, each sagging in pitch.
  Mono out = silence(0.42);
  const struct {
    double at, hz;
  } syllables[] = {{0.0, 311.0}, {0.19, 262.0}};
  for (const auto& s : syllables) {
    Mono hum = silence(0.17);
    double phase = 0.0;
    for (std::size_t i = 0; i < hum.size(); ++i) {
      const double t = timeAt(i);
      const double env = adsr(t, 0.12, 0.012, 0.05, 0.7, 0.04);
      hum[i] = float(env * (std::sin(kTwoPi * phase) + 0.35 * std::sin(2.0 * kTwoPi * phase) +
                            0.12 * std::sin(3.0 * kTwoPi * phase)));
      phase += s.hz * (1.0 - 0.06 * t / 0.17) / kSampleRate;
    }
    Biquad lp(Type::Lowpass, 1800.0, 0.7);
    for (float& v : hum) v = lp.process(v);
    mixInto(out, hum, toSamples(s.at));
  }
  return out;
}

Mono starPop() {
  // A bright bell on G6 over a quick upward chirp: one per star as it lands on the result page.
  Mono out = silence(0.5);
  double phase = 0.0;
  Mono chirp = silence(0.06);
  for (std::size_t i = 0; i < chirp.size(); ++i) {
    const double t = timeAt(i);
    chirp[i] = float(0.5 * std::sin(kTwoPi * phase) * attackDecay(t, 0.002, 0.02));
    phase += (900.0 + 9000.0 * t) / kSampleRate;
  }
  mixInto(out, chirp, 0);
  mixInto(out, fmBell(midiToHz(91), 0.9, 2.0, 1.1, 0.16), toSamples(0.03));
  mixInto(out, fmBell(midiToHz(98), 0.5, 2.0, 0.6, 0.1), toSamples(0.05), 0.4f);
  return out;
}

Mono foodReady() {
  // Kitchen-timer ding: one clear bell a fifth over a soft lower one.
  Mono out = silence(0.45);
  mixInto(out, fmBell(midiToHz(84), 0.8, 3.5, 0.9, 0.14), 0);
  mixInto(out, fmBell(midiToHz(77), 0.5, 3.5, 0.5, 0.1), 0, 0.5f);
  return out;
}

Mono burnWarning() {
  // Two quick square-ish beeps, high and insistent, that cut through the sizzle.
  Mono out = silence(0.3);
  for (double at : {0.0, 0.14}) {
    Mono beep = silence(0.09);
    for (std::size_t i = 0; i < beep.size(); ++i) {
      const double t = timeAt(i);
      const double env = adsr(t, 0.07, 0.003, 0.02, 0.8, 0.015);
      const double x = kTwoPi * 1480.0 * t;
      beep[i] = float(env * (std::sin(x) + 0.3 * std::sin(3.0 * x) + 0.15 * std::sin(5.0 * x)));
    }
    mixInto(out, beep, toSamples(at));
  }
  return out;
}

Mono adOpen() {
  // A full-screen ad sweeps in: a soft rising whoosh under a two-note bell, G5 then D6.
  Rng rng(505);
  Mono out = silence(0.5);
  Biquad sweep(Type::Bandpass, 900.0, 0.9);
  for (std::size_t i = 0; i < std::size_t(toSamples(0.18)); ++i) {
    const double t = timeAt(i);
    sweep.set(Type::Bandpass, 600.0 + 9000.0 * t, 0.9);
    out[i] = float(0.35 * sweep.process(float(rng.bipolar())) * attackDecay(t, 0.12, 0.05));
  }
  mixInto(out, fmBell(midiToHz(79), 0.7, 2.0, 0.5, 0.09), toSamples(0.06));
  mixInto(out, fmBell(midiToHz(86), 0.8, 2.0, 0.5, 0.12), toSamples(0.16));
  return out;
}

Mono adReward() {
  // A watched video pays: a quick rising marimba run up the G major chord, crowned by coin strikes.
  Rng rng(606);
  Mono out = silence(0.85);
  const double notes[] = {67, 71, 74, 79, 83};
  for (int k = 0; k < 5; ++k) mixInto(out, marimba(midiToHz(notes[k]), k == 4 ? 1.0 : 0.7, rng), toSamples(0.07 * k));
  const std::vector<Partial> metal = {{1.0, 1.0, 0.08}, {2.0, 0.22, 0.05}, {2.76, 0.2, 0.035}};
  mixInto(out, additive(midiToHz(91), metal, 0.0008, 0.3), toSamples(0.36), 0.5f);
  mixInto(out, additive(midiToHz(98), metal, 0.0008, 0.3), toSamples(0.42), 0.45f);
  return out;
}

}  // namespace snack::soundgen
