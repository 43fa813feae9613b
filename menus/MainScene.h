#pragma once
// The main menu: the character at the right edge of the view, the menu music that persists
// across scene loads (never two), the video button, and the first-run privacy panel that holds
// the player until its OK, which stores the consent and starts the ad service.
//
// The buttons "Play", "RateUs" and "privacybtn" are found by name; they stay non-interactable
// while the privacy panel is shown.
#include "platform/core/component.h"

namespace snack {

class Engine;

class AudioSource;
struct AudioClip;

class MainScene final : public Component {
 public:
  // The menu music from the latest visit, kept across loads, and whether the ad service is still
  // to be started from the main menu in this run: the run's menu state (session/MenuState.h).
  static Ref<GameObject>& BgMusic(Engine& engine);
  static bool& first(Engine& engine);

  SNACK_COMPONENT(MainScene)
  void fields(FieldVisitor& v) override;
  // The early check: on a later run the panel closes and the buttons unlock at once.
  void awake() override;
  // The menu start: character, music, video button, and the ad service once per run.
  void start() override;

  // The privacy panel's OK. On the first run it stores "ConsentSet" = 1 and
  // "PrivacyPanelShownOnce" = 1 and starts the ad service; on later runs it writes nothing. Always
  // closes the panel, unlocks the buttons and lets the back key open the exit prompt again.
  void okBtn();
  // Opens the privacy panel again: the buttons lock and the back key does nothing but close it, as
  // its OK does. Its last line says the choice is already saved instead of asking for agreement.
  void privacyBtn();
  // Shows the banner through the ad service.
  void ShowBanner();
  // Does nothing. The "RateUs" button opens the ad service's rate link: the service persists from
  // the splash, so the menu hands the click on to whichever service is live (see start()).
  void RateUsButton() {}

  Ref<GameObject> mainCharacter;
  Ref<GameObject> privacyBtnCheck;    // the privacy panel
  Ref<GameObject> firstRunPrompt;     // the panel's last line on a first run; may be null
  Ref<GameObject> reopenedPrompt;     // its last line when the privacy button reopens it; may be null
  Ref<GameObject> hideVideoAdButton;  // the video button
  Ref<AudioSource> buttonAudioSource;  // the click of the menu's own buttons; may be null
  const AudioClip* buttonClickSound = nullptr;

 private:
  void playClick();
  void rateUs();
  void setMenuButtonsInteractable(bool interactable);
  void keepOneMenuMusic();
};

}  // namespace snack
