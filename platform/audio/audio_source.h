#pragma once
// A component that plays clips: one-shots that overlap, and one clip of its own, looping or not.
#include "platform/core/component.h"

namespace snack {

struct AudioClip;

class AudioSource final : public Component {
 public:
  SNACK_COMPONENT(AudioSource)
  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  const AudioClip* clip = nullptr;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  // Plays clip once over whatever this source plays; volumeScale multiplies the source volume.
  void playOneShot(const AudioClip& clip, float volumeScale = 1);
  // Plays the source's own clip: looping when loop is set, else once.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace snack
