// The two background loops. Each is rendered as one exact period: every note, echo and reverb
// tail that runs past the last bar is wrapped onto the first, so the file loops without a seam.
//
// Melodies are written as "pitch:beats" tokens played one after another ("r" rests), one bar per
// string; chords as the pitches of one voicing.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "instruments.h"
#include "sounds.h"
#include "synth.h"

namespace snack::soundgen {
namespace {

struct Note {
  double beat;
  double beats;
  double midi;
};

// "C4" is MIDI 60; accidentals '#' and 'b'.
double pitchOf(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  int semitone = steps[name.at(0) - 'A'];
  std::size_t i = 1;
  if (name.at(i) == '#') ++semitone, ++i;
  else if (name.at(i) == 'b') --semitone, ++i;
  return 12.0 * (std::stoi(name.substr(i)) + 1) + semitone;
}

std::vector<Note> phrase(const std::vector<std::string>& bars) {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    std::istringstream tokens(bars[bar]);
    double beat = 4.0 * double(bar);
    for (std::string token; tokens >> token;) {
      const std::size_t colon = token.find(':');
      const std::string name = token.substr(0, colon);
      const double beats = std::stod(token.substr(colon + 1));
      if (name != "r") notes.push_back({beat, beats, pitchOf(name)});
      beat += beats;
    }
  }
  return notes;
}

std::vector<double> chord(const std::string& pitches) {
  std::istringstream tokens(pitches);
  std::vector<double> out;
  for (std::string name; tokens >> name;) out.push_back(pitchOf(name));
  return out;
}

// Stereo buses of one loop period, and a mono send into the shared room.
class Mixer {
 public:
  Mixer(int bars, int samplesPerBeat)
      : samplesPerBeat_(samplesPerBeat),
        frames_(std::size_t(bars) * 4 * std::size_t(samplesPerBeat)),
        left_(frames_),
        right_(frames_),
        send_(frames_) {}

  std::size_t frames() const { return frames_; }
  long at(double beat) const { return std::lround(beat * samplesPerBeat_); }
  double seconds(double beats) const { return beats * samplesPerBeat_ / kSampleRate; }

  // pan from -1 (left) to 1 (right), equal power.
  void add(const Mono& sound, double beat, float gain, double pan, float send) {
    const double angle = (pan + 1.0) * kPi / 4.0;
    mixWrapped(left_, sound, at(beat), gain * float(std::cos(angle)));
    mixWrapped(right_, sound, at(beat), gain * float(std::sin(angle)));
    mixWrapped(send_, sound, at(beat), gain * send);
  }

  Audio finish(double roomSize, double damping, float wet) {
    Mono roomLeft, roomRight;
    Reverb(roomSize, damping).processLoop(send_, roomLeft, roomRight);
    Audio out{{left_, right_}};
    for (std::size_t i = 0; i < frames_; ++i) {
      out.channels[0][i] += wet * roomLeft[i];
      out.channels[1][i] += wet * roomRight[i];
    }
    for (Mono& ch : out.channels) removeMean(ch);
    return out;
  }

 private:
  int samplesPerBeat_;
  std::size_t frames_;
  Mono left_, right_, send_;
};

struct BassStep {
  double beat, beats, interval;
};

void addBass(Mixer& mix, const std::vector<double>& roots, const std::vector<BassStep>& pattern, float gain) {
  for (std::size_t bar = 0; bar < roots.size(); ++bar) {
    for (const BassStep& s : pattern) {
      mix.add(bass(midiToHz(roots[bar] + s.interval), mix.seconds(s.beats * 0.9), 1.0), 4.0 * double(bar) + s.beat,
              gain, 0.0, 0.05f);
    }
  }
}

// A melody on its own bus, so its echo can be panned against it.
void addMelody(Mixer& mix, const std::vector<Note>& notes, const std::vector<Mono>& voices, double echoBeats,
               float gain) {
  Mono bus(mix.frames());
  for (std::size_t k = 0; k < notes.size(); ++k) {
    // A little weight on the downbeats, as a player would.
    const float accent = std::fmod(notes[k].beat, 2.0) == 0.0 ? 1.0f : 0.85f;
    mixWrapped(bus, voices[k], mix.at(notes[k].beat), accent);
  }
  const Mono echo = echoLoop(bus, mix.at(echoBeats), 0.3, 2800.0);
  mix.add(bus, 0.0, gain, -0.2, 0.35f);
  mix.add(echo, 0.0, gain * 0.45f, 0.5, 0.3f);
}

Audio finishLoop(Mixer& mix, double roomSize, float wet) {
  Audio out = mix.finish(roomSize, 0.35, wet);
  // Start on a zero crossing within the last 30 ms: a rotation keeps the seam continuous and
  // moves the downbeat by an inaudible amount, but the first play starts from silence.
  startAtQuietSeam(out, toSamples(0.03), toSamples(0.03) + 1);
  return out;
}

}  // namespace

Audio musicMenu() {
  // 90 BPM, F major, 8 bars (21.3 s): soft pad, marimba tune with a dotted-eighth echo, round
  // bass, kick on 1 and 3, a soft snap on 2 and 4, shaker eighths.
  Rng rng(808);
  Mixer mix(8, 29400);
  const std::vector<std::string> chords = {"F3 A3 C4 E4", "E3 G3 A3 C4", "F3 A3 Bb3 D4", "G3 C4 D4 E4",
                                           "F3 A3 C4 E4", "F3 A3 C4 D4", "F3 G3 Bb3 D4", "G3 Bb3 C4 E4"};
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    for (double p : chord(chords[bar])) {
      mix.add(pad(midiToHz(p), mix.seconds(3.7), 0.15, rng), 4.0 * double(bar), 1.0f, rng.range(-0.6, 0.6), 0.5f);
    }
  }
  addBass(mix, {41, 45, 46, 48, 41, 50, 43, 48}, {{0, 1.5, 0}, {1.5, 0.5, 0}, {2, 1.5, 7}, {3.5, 0.5, 12}}, 0.34f);

  const std::vector<Note> tune = phrase({"A4:1 C5:.5 F5:1 E5:.5 C5:1", "E5:1.5 D5:.5 C5:1 A4:1", "D5:1 F5:1 A5:1.5 G5:.5",
                                         "E5:2 r:1 G4:.5 A4:.5", "C5:1 A4:.5 C5:.5 F5:1 G5:1", "A5:1.5 F5:.5 D5:2",
                                         "Bb4:1 D5:1 F5:1 E5:1", "E5:1 D5:1 C5:1.5 r:.5"});
  std::vector<Mono> voices;
  for (const Note& n : tune) voices.push_back(marimba(midiToHz(n.midi), rng.range(0.85, 1.0), rng));
  addMelody(mix, tune, voices, 0.75, 0.55f);

  for (int beat = 0; beat < 32; ++beat) {
    if (beat % 2 == 0) mix.add(kick(1.0, rng), beat, 0.5f, 0.0, 0.02f);
    if (beat % 2 == 1) mix.add(clap(1.0, rng), beat, 0.16f, 0.1, 0.5f);
    mix.add(shaker(1.0, rng), beat, 0.05f, 0.35, 0.2f);
    mix.add(shaker(1.0, rng), beat + 0.5, 0.08f, 0.35, 0.2f);
  }
  Audio out = finishLoop(mix, 0.8, 1.0f);
  normalizeLoudness(out, -22.0, -1.0, true);
  return out;
}

Audio musicLevel() {
  // 112 BPM, C major, 8 bars (17.1 s): plucked chords on the off-beats over a faint pad, a bell
  // tune, a bouncing bass, kick on 1 and 3, snap on 2 and 4, shaker eighths.
  Rng rng(909);
  Mixer mix(8, 23625);
  const std::vector<std::string> chords = {"C4 E4 G4", "B3 D4 G4", "C4 E4 A4", "C4 F4 A4",
                                           "C4 E4 G4", "B3 D4 G4", "C4 F4 A4", "B3 D4 F4 G4"};
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    for (double p : chord(chords[bar])) {
      mix.add(pad(midiToHz(p - 12), mix.seconds(3.8), 0.1, rng), 4.0 * double(bar), 1.0f, rng.range(-0.5, 0.5),
              0.4f);
      for (double off : {0.5, 1.5, 2.5, 3.5}) {
        mix.add(pluck(midiToHz(p), rng.range(0.8, 1.0), 0.09, 0.55), 4.0 * double(bar) + off, 0.13f, 0.45, 0.25f);
      }
    }
  }
  addBass(mix, {48, 43, 45, 41, 48, 43, 41, 43},
          {{0, 0.75, 0}, {1, 0.5, 12}, {1.5, 0.5, 0}, {2, 0.75, 7}, {3, 0.5, 12}, {3.5, 0.5, 7}}, 0.3f);

  const std::vector<Note> tune =
      phrase({"E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1", "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1",
              "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 D5:.5", "F5:1.5 E5:.5 D5:.5 C5:.5 A4:1",
              "G5:.5 G5:.5 E5:.5 G5:.5 C6:1 D6:.5 C6:.5", "B5:1 G5:.5 D5:.5 G5:1 A5:.5 B5:.5",
              "C6:.5 A5:.5 F5:1 A5:.5 G5:.5 F5:.5 E5:.5", "D5:1 G5:.5 B4:.5 D5:1.5 r:.5"});
  std::vector<Mono> voices;
  for (const Note& n : tune) {
    const double hz = midiToHz(n.midi);
    voices.push_back(fmBell(hz, rng.range(0.85, 1.0), 4.0, 1.1, 0.3 * std::sqrt(660.0 / hz)));
  }
  addMelody(mix, tune, voices, 0.75, 0.42f);

  for (int beat = 0; beat < 32; ++beat) {
    if (beat % 2 == 0) mix.add(kick(1.0, rng), beat, 0.55f, 0.0, 0.02f);
    if (beat % 16 == 14) mix.add(kick(0.7, rng), beat + 0.75, 0.45f, 0.0, 0.02f);  // push into bars 5 and 1
    if (beat % 2 == 1) mix.add(clap(1.0, rng), beat, 0.2f, 0.1, 0.4f);
    mix.add(shaker(1.0, rng), beat, 0.05f, 0.4, 0.15f);
    mix.add(shaker(1.0, rng), beat + 0.5, 0.09f, 0.4, 0.15f);
  }
  Audio out = finishLoop(mix, 0.72, 0.8f);
  normalizeLoudness(out, -22.0, -1.0, true);
  return out;
}

}  // namespace snack::soundgen
