#pragma once
// A sound button that shows the setting in its own picture: onSprite while sound is on, offSprite
// while it is off. A press flips the setting as the pause page's sound button does (SoundSetting).
// When its screen starts it applies the stored setting to the volume, so the button never shows
// "off" over music that plays.
//
// Sits on an object with an Image and a Button whose click is bound to "Toggle".
#include "platform/core/component.h"

namespace snack {

class AudioSource;
struct AudioClip;
struct SpriteAsset;

class SoundToggle final : public Component {
 public:
  SNACK_COMPONENT(SoundToggle)
  void fields(FieldVisitor& v) override;
  // Applies the stored setting and shows its picture.
  void start() override;

  // Flips the setting: stored, volume and picture together.
  void Toggle();

  const SpriteAsset* onSprite = nullptr;
  const SpriteAsset* offSprite = nullptr;
  Ref<AudioSource> buttonAudioSource;  // may be null
  const AudioClip* buttonClickSound = nullptr;

 private:
  void showSetting();
};

}  // namespace snack
