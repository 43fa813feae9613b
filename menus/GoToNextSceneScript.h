#pragma once
// The scene-transition button of the menus: a click plays the hit effect, darkens the fader and,
// after FadingSpeed seconds of real time (so also while the time scale is 0), changes scene
// through the loading screen.
//
// A second click while the first transition waits does nothing: the player chose already.
#include "platform/core/component.h"
#include "platform/time/routine.h"

namespace snack {

class AudioSource;
class ParticleSystem;
struct AudioClip;

class GoToNextSceneScript final : public Component {
 public:
  SNACK_COMPONENT(GoToNextSceneScript)
  void fields(FieldVisitor& v) override;
  // Registers GoToNextScene as the click action of this object's button.
  void start() override;

  // Sets the loading screen's ad flag when isShowAds is set (a clear isShowAds leaves it as it
  // is), plays the hit effect and the click, and starts NextScene.
  void GoToNextScene();

  int sceneNumber = 0;
  bool isShowAds = false;
  Ref<ParticleSystem> hit;
  Ref<AudioSource> buttonAudioSource;  // may be null: a silent button
  const AudioClip* buttonClickSound = nullptr;

 private:
  Routine NextScene();
  bool leaving_ = false;
};

}  // namespace snack
