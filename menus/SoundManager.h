#pragma once
// The level's sound effects: one source for one-shots, one for a looping clip, and the clips the
// other components name; it provides the run's SoundEffects while it lives. The level's own music plays only when no menu music carries on into the
// level (a level opened straight from the command line): one tune at a time.
#include <vector>

#include "platform/core/component.h"
#include "session/SoundEffects.h"

namespace snack {

class Engine;

class AudioSource;
struct AudioClip;

class SoundManager final : public Component, public SoundEffects {
 public:
  // The sound manager created last (the one of the loaded gameplay scene); null when none is.
  static SoundManager* instance(Engine& engine);

  SNACK_COMPONENT(SoundManager)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Plays x once on effectSource at full volume scale, over whatever it already plays. A null
  // clip plays nothing.
  void PlayEffect(const AudioClip* x) override;
  void playCue(SoundCue cue) override;
  // Makes x the clip of loopSource and starts it; the source's own loop flag makes it repeat.
  void PlayLoop(const AudioClip* x);
  // Stops loopSource and clears its clip.
  void StopLoop();

  Ref<AudioSource> effectSource;
  Ref<AudioSource> loopSource;
  Ref<AudioSource> levelMusic;  // may be null
  const AudioClip* buttonClick = nullptr;
  const AudioClip* popUpSound = nullptr;
  std::vector<const AudioClip*> arrayOfCheerUps;  // the scene gives at least one
};

}  // namespace snack
