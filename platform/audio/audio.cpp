/*
 * Writes each play or stop to a bounded history, then forwards it to the output if one is
 * installed, so the record is the same with or without real sound.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/scene/assets.h"

namespace snack {

void Audio::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (output_) output_->setMasterVolume(volume_);
}

// The volume may have been set before this output existed, so it gets the current value at once;
// null removes the output.
void Audio::setOutput(AudioOutput* output) {
  output_ = output;
  if (output_) output_->setMasterVolume(volume_);
}

void Audio::record(SoundEvent e) {
  // At 4096 entries the oldest is dropped first, so the size never passes kHistory.
  if (history_.size() == kHistory) history_.pop_front();
  history_.push_back(std::move(e));
}

void Audio::playOneShot(const AudioClip& clip, float volume, const std::string& sourceName, double now) {
  record({SoundEvent::Kind::OneShot, clip.path, sourceName, now});
  if (output_) output_->playOneShot(clip, volume);
}

void Audio::playLoop(Handle source, const AudioClip& clip, float volume, const std::string& sourceName, double now) {
  record({SoundEvent::Kind::Loop, clip.path, sourceName, now});
  if (output_) output_->playLoop(source, clip, volume);
}

void Audio::stopLoop(Handle source, const std::string& sourceName, double now) {
  record({SoundEvent::Kind::Stop, {}, sourceName, now});
  if (output_) output_->stopLoop(source);
}

}  // namespace snack
