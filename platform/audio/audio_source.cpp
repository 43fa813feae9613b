/*
 * Passes clips to the Audio service with the object's name and the real time. Only a looping clip
 * sets playing_, so stop() acts on a loop and leaves one-shots alone.
 */
#include "platform/audio/audio_source.h"

#include "platform/scene/assets.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/time/time.h"

namespace snack {

void AudioSource::fields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("volume", volume);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
  // A volume of 0.5 with a scale of 0.5 sends 0.25.
  service<Audio>().playOneShot(c, volume * volumeScale, gameObject().name(), service<Time>().realtimeSinceStartup());
}

void AudioSource::play() {
  if (!clip) return;
  if (!loop) {
    playOneShot(*clip);
    return;
  }
  service<Audio>().playLoop(handle(), *clip, volume, gameObject().name(), service<Time>().realtimeSinceStartup());
  playing_ = true;
}

void AudioSource::stop() {
  // onDisable calls this too; a source with no loop sends no stop.
  if (!playing_) return;
  playing_ = false;
  service<Audio>().stopLoop(handle(), gameObject().name(), service<Time>().realtimeSinceStartup());
}

}  // namespace snack
