/*
 * Turns a back press on the main menu into a quit question and carries out the answer. update
 * opens the prompt and locks or hides the menu's buttons, and NoButton undoes those steps, so a
 * button added to one must be added to the other. The prompt also registers itself with the
 * session's popup stack, which lets a later back press reach NoButton.
 */
#include "menus/ExitPopUp.h"

#include "menus/MenuButtons.h"
#include "session/GameSession.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace snack {
bool& ExitPopUp::exitcheck(Engine& engine) { return GameSession::of(engine).menu.exitcheck; }

void ExitPopUp::fields(FieldVisitor& v) {
  v.field("ExitPopBg", ExitPopBg);
  v.field("blackTexture", blackTexture);
  v.field("arrayOfButtons", arrayOfButtons);
  v.field("buttonAudioSource", buttonAudioSource);
  v.field("buttonClickSound", buttonClickSound);
  v.field("playBtn", playBtn);
  v.field("rateBtn", rateBtn);
  v.action("YesButton", this, &ExitPopUp::YesButton);
  v.action("NoButton", this, &ExitPopUp::NoButton);
}

void ExitPopUp::start() {
  showPrompt(false);
  // The flag lives in the session, not in this object, so a false left there earlier would
  // otherwise still keep the prompt shut.
  exitcheck(engine()) = true;
}

void ExitPopUp::update() {
  if (!engine().input().backPressed()) return;
  PopupStack& popups = GameSession::of(engine()).popups;
  // Popups are asked before exitcheck is read, so a back press can still close one while the flag
  // is clear.
  if (popups.backClosedPopup(engine()) || !exitcheck(engine())) return;
  engine().log().info("Exit Button Pressed");
  showPrompt(true);
  MenuButtons::setInteractable(engine(), "privacybtn", false);
  MenuButtons::setInteractable(playBtn.get(), false);
  MenuButtons::setInteractable(rateBtn.get(), false);
  for (const Ref<GameObject>& button : arrayOfButtons)
    if (button) button->setActive(false);
  // The next back press answers No.
  if (ExitPopBg && ExitPopBg->activeInHierarchy()) popups.opened(*ExitPopBg, *this, [this] { NoButton(); });
}

void ExitPopUp::YesButton() {
  playClick();
  engine().app().quit();
}

void ExitPopUp::NoButton() {
  playClick();
  showPrompt(false);
  exitcheck(engine()) = true;
  MenuButtons::setInteractable(playBtn.get(), true);
  MenuButtons::setInteractable(rateBtn.get(), true);
  MenuButtons::setInteractable(engine(), "privacybtn", true);
  for (const Ref<GameObject>& button : arrayOfButtons)
    if (button) button->setActive(true);
}

// The prompt and its overlay switch together; either may be unset.
void ExitPopUp::showPrompt(bool shown) {
  if (ExitPopBg) ExitPopBg->setActive(shown);
  if (blackTexture) blackTexture->setActive(shown);
}

void ExitPopUp::playClick() {
  if (buttonAudioSource && buttonClickSound) buttonAudioSource->playOneShot(*buttonClickSound);
}

}  // namespace snack
