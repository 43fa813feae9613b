/*
 * Subscribes to a button's refused presses and answers each with a padlock shake and an optional
 * sound.
 */
#include "menus/LockedTapAnswer.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"

namespace snack {

void LockedTapAnswer::fields(FieldVisitor& v) {
  v.field("padlock", padlock);
  v.field("audioSource", audioSource);
  v.field("sound", sound);
}

void LockedTapAnswer::start() {
  Button* button = gameObject().getComponent<Button>();
  if (!button) {
    engine().log().error("LockedTapAnswer on '" + gameObject().path() + "' has no Button to answer for");
    return;
  }
  button->addRefusedListener([this] { answer(); });
}

void LockedTapAnswer::answer() {
  GameObject* lock = padlock.get();
  // The shake starts only after the padlock proves to be showing, and a shake that does not start
  // also skips the sound.
  if (!lock || !lock->activeInHierarchy() || !shake_.start(engine(), *lock)) return;
  if (audioSource && sound) audioSource->playOneShot(*sound);
}

}  // namespace snack
