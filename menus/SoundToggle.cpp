/*
 * Keeps the button's picture in step with the stored setting: start and Toggle both settle the
 * setting first, then showSetting reads it back, so no copy is held here.
 */
#include "menus/SoundToggle.h"

#include "session/SoundSetting.h"
#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_image.h"

namespace snack {

void SoundToggle::fields(FieldVisitor& v) {
  v.field("onSprite", onSprite);
  v.field("offSprite", offSprite);
  v.field("buttonAudioSource", buttonAudioSource);
  v.field("buttonClickSound", buttonClickSound);
  v.action("Toggle", this, &SoundToggle::Toggle);
}

void SoundToggle::start() {
  SoundSetting::apply(engine());
  showSetting();
}

void SoundToggle::Toggle() {
  // Requested before the flip, while the old setting still applies.
  if (buttonAudioSource && buttonClickSound) buttonAudioSource->playOneShot(*buttonClickSound);
  SoundSetting::set(engine(), !SoundSetting::isOn(engine()));
  showSetting();
}

void SoundToggle::showSetting() {
  Image* image = gameObject().getComponent<Image>();
  const SpriteAsset* sprite = SoundSetting::isOn(engine()) ? onSprite : offSprite;
  // A missing sprite leaves the picture as it was.
  if (image && sprite) image->sprite = sprite;
}

}  // namespace snack
