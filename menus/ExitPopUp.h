#pragma once
// The main menu's exit prompt: the back key opens it over a dark overlay and locks the menu's
// buttons; Yes quits, No closes it and unlocks them, and so does the back key pressed again. A
// popup open over the menu (a shop, the privacy notice reopened) takes the back key first. While
// exitcheck is clear (the privacy panel is open from the menu) the back key opens nothing here.
#include <vector>

#include "platform/core/component.h"

namespace snack {

class Engine;

class AudioSource;
struct AudioClip;

class ExitPopUp final : public Component {
 public:
  // Whether the back key may open the prompt (the run's menu state, session/MenuState.h).
  static bool& exitcheck(Engine& engine);

  SNACK_COMPONENT(ExitPopUp)
  void fields(FieldVisitor& v) override;
  // Hides the prompt and its overlay and lets the back key open it.
  void start() override;
  // The back-key check, after the popups open over the menu.
  void update() override;

  // Plays the click and quits the application.
  void YesButton();
  // Plays the click, closes the prompt and unlocks the menu's buttons.
  void NoButton();

  Ref<GameObject> ExitPopBg;     // the prompt with its yes and no buttons
  Ref<GameObject> blackTexture;  // the dark overlay behind it
  std::vector<Ref<GameObject>> arrayOfButtons;  // hidden while the prompt is shown
  Ref<AudioSource> buttonAudioSource;
  const AudioClip* buttonClickSound = nullptr;
  Ref<GameObject> playBtn;
  Ref<GameObject> rateBtn;

 private:
  void showPrompt(bool shown);
  void playClick();
};

}  // namespace snack
