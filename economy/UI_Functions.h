#pragma once
// The operations of the level's page buttons: start, pause and resume, restart, home, level
// selection and sound.
//
// The game pauses in two ways at once: the level state (the countdown runs only while Playing)
// and the engine's time scale (everything on game time stops at 0). The pause page sets the time
// scale to 0 when its dimming completes; closing the page before that cancels the switch, so a
// quick open-and-close never freezes the resumed game.
//
// Besides its buttons: the back key opens the pause page while Playing, closes it while paused and
// leaves for the level map from the starting page, once no popup open over the page takes it
// (closing How to play over the pause page leaves the level paused). The app going to the
// background while Playing opens the pause page, and coming back does not resume by itself. A
// gameplay scene holds one UI_Functions, so the back key is handled once.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/refusal_shake.h"
#include "platform/time/tween.h"

namespace snack {

class MainScript;
class UpgradePanel;
struct AudioClip;

class UI_Functions final : public Component {
 public:
  SNACK_COMPONENT(UI_Functions)
  void fields(FieldVisitor& v) override;
  void update() override;
  void onApplicationPause(bool paused) override;

  // Closes the starting page and clears the dimming; when the dimming is clear, the level is
  // Playing, the pause button shows and the first customers are sent. Only the first press of
  // the level does anything.
  void GameStartButton();
  // Pauses the level and shows the pause page; refused once the level has ended.
  void ShowPauseMenu();
  // Closes the pause page and plays on, unless the level ended meanwhile.
  void HidePauseMenu();
  // Reloads the scene of that name (the level's own), without the loading screen.
  void RefreshThisSceneAgain(const std::string& sceneNumber);
  // Leave the level through the loading screen: home to the main menu (scene number 0), the
  // selection to the catalogue entry given. The time scale is set back to 1 once the load has
  // started; when it cannot start, the level stays paused.
  void GoToHomeButton();
  void GoToSelectionScene(int sceneNumber);
  // The starting page's way back: to the level map (levelMapSceneNumber) without playing.
  void BackToMap();
  // x is the sound-off mark: shown means sound is off. Each press flips the mark, the stored
  // "SoundStatus" and the global volume together.
  void SoundButtonFunction(GameObject* x);

  // The power-up uses of the starting page. Each spends one owned power-up and sets its flag for
  // the rest of the level; a second press, or a press with none owned, changes nothing. Its
  // button is then not interactable and shows the count left. A press with none owned opens the
  // power-up shop (powerUpShop) on its power-up page, and the tiles show what was bought when it
  // closes; without a shop the button shakes with a short "no", so it does not look broken.
  void use3CustomerPower();
  void useBurnProoferPower();
  void usetimeStopperPower();

  const AudioClip* powerUpSound = nullptr;  // played through the level's SoundManager on a use
  const AudioClip* refusedSound = nullptr;  // on a press with none owned
  int levelMapSceneNumber = -1;  // scene number of this level's map; -1: the scene names none
  Ref<UpgradePanel> powerUpShop;  // may be null

 private:
  // Spends one power-up counted under countKey, sets flag and marks the starting page's button;
  // false when nothing was spent.
  bool usePowerUp(const char* countKey, bool MainScript::*flag, const char* buttonName);
  void offerPowerUps(GameObject& button);
  void showCountsWhenShopCloses();

  TweenId pauseDimming_ = 0;  // the pause page's dimming tween, in or out
  RefusalShake emptyShake_;  // a power-up button pressed with none owned
  bool startPressed_ = false;  // the start button has been pressed in this level
  bool shopOpened_ = false;    // the power-up shop was opened from a tile and has not closed since
};

}  // namespace snack
