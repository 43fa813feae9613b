#include "platform/audio/audio_source.h"

#include "platform/scene/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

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
  engine().audio().playOneShot(c, volume * volumeScale, gameObject().name(), engine().time().realtimeSinceStartup());
}

void AudioSource::play() {
  if (!clip) return;
  if (!loop) {
    playOneShot(*clip);
    return;
  }
  engine().audio().playLoop(handle(), *clip, volume, gameObject().name(), engine().time().realtimeSinceStartup());
  playing_ = true;
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  engine().audio().stopLoop(handle(), gameObject().name(), engine().time().realtimeSinceStartup());
}

}  // namespace snack
