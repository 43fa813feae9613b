#pragma once
// Voices shared by the effects and the music. Each returns one note from its onset until it has
// died away (starting and ending at zero); the caller places it in time.
#include <vector>

#include "synth.h"

namespace snack::soundgen {

struct Partial {
  double ratio;  // to the fundamental
  double amp;
  double tau;  // decay time constant, seconds
};

// Sum of exponentially decaying sines after a raised-cosine attack, `seconds` long.
Mono additive(double hz, const std::vector<Partial>& partials, double attack, double seconds);

// Wooden bar: modes near 1 : 4 : 10, the upper ones dying fast, and a soft mallet knock.
Mono marimba(double hz, double velocity, Rng& rng);
// Two-operator FM; the modulation index decays faster than the tone, so the strike is bright and
// the ring pure. A whole-number ratio stays harmonic, others turn bell-like.
Mono fmBell(double hz, double velocity, double ratio, double index, double tau);
// Plucked string: harmonics that die faster the higher they are. brightness in (0, 1).
Mono pluck(double hz, double velocity, double tau, double brightness);
// Slow-attack pad of detuned soft saws, held for `held` seconds, then released.
Mono pad(double hz, double held, double velocity, Rng& rng);
// Round bass with a few harmonics, so it is still heard on a phone speaker.
Mono bass(double hz, double held, double velocity);

Mono kick(double velocity, Rng& rng);
Mono shaker(double velocity, Rng& rng);
Mono clap(double velocity, Rng& rng);

// Stereo room after Jezar's public-domain Freeverb layout: parallel damped combs, then allpasses.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  // Treats `send` as one period of a loop, so the tail of its end rings over its start.
  void processLoop(const Mono& send, Mono& outLeft, Mono& outRight);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> buffer;
    std::size_t index = 0;
  };
  float processChannel(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float in);

  float feedback_;
  float damping_;
  std::vector<Comb> combsLeft_, combsRight_;
  std::vector<Allpass> allpassLeft_, allpassRight_;
};

// Feedback echo of a loop; each repeat is darker. Returns the repeats only.
Mono echoLoop(const Mono& in, long delaySamples, double feedback, double toneHz);

}  // namespace snack::soundgen
