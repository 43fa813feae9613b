#pragma once
// Sound: the global volume and the output that audio sources play through.
//
// The global volume (0..1) scales every sound, music included; it is not stored and starts at 1.
// Every play, loop and stop is recorded (a bounded history, for tests and headless runs) and
// passed to the output when one is installed; the SDL back end installs one that really plays,
// headless runs have none, so sound is recorded and not played.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/handle.h"

namespace snack {

struct AudioClip;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // One-shots overlap each other and a source's loop.
  virtual void playOneShot(const AudioClip& clip, float volume) = 0;
  // The source's looping clip replaces what that source looped before.
  virtual void playLoop(Handle source, const AudioClip& clip, float volume) = 0;
  virtual void stopLoop(Handle source) = 0;
  virtual void setMasterVolume(float volume) = 0;
};

struct SoundEvent {
  enum class Kind { OneShot, Loop, Stop } kind;
  std::string clip;    // the clip's path; empty for Stop
  std::string source;  // the source object's name
  double time;         // real seconds since start
};

class Audio {
 public:
  float volume() const { return volume_; }
  // Clamped to 0..1.
  void setVolume(float volume);

  void setOutput(AudioOutput* output);
  AudioOutput* output() const { return output_; }

  // Called by audio sources.
  void playOneShot(const AudioClip& clip, float volume, const std::string& sourceName, double now);
  void playLoop(Handle source, const AudioClip& clip, float volume, const std::string& sourceName, double now);
  void stopLoop(Handle source, const std::string& sourceName, double now);

  // The most recent events, oldest first (at most kHistory of them).
  const std::deque<SoundEvent>& history() const { return history_; }
  void clearHistory() { history_.clear(); }
  static constexpr size_t kHistory = 4096;

 private:
  void record(SoundEvent e);
  float volume_ = 1;
  AudioOutput* output_ = nullptr;
  std::deque<SoundEvent> history_;
};

}  // namespace snack
