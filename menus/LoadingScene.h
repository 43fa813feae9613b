#pragma once
// The loading screen: the standard way from one scene to another.
//
// LoadScene records the scene number and opens "LoadingScene". There the bar fills with game
// time at LoadingTime fractions a second (so it stands still while the time scale is 0); the
// first frame that begins with a full bar darkens the fader, may show an interstitial, and starts
// the target's asynchronous load. The bar is a timed display, not a measure of loading.
//
// A scene number outside the catalogue, or a target that fails to build, would leave the player
// on a full bar for ever; instead the screen logs an error naming the number and goes to the main
// menu (scene number 0). The main menu's own load is not recovered: a broken menu ends the run.
#include <string>

#include "platform/core/component.h"

namespace snack {

class AsyncLoad;
class Engine;
class Image;
class Text;

class LoadingScene final : public Component {
 public:
  // The scene number (0 to 5 of the catalogue) that the loading screen loads next, and whether it
  // may show an interstitial: the run's scene route (session/SceneRoute.h).
  static int& SceneNumber(Engine& engine);
  static bool& showVideoAd(Engine& engine);

  SNACK_COMPONENT(LoadingScene)
  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;

  // The standard scene change: records sceneNumber and starts the asynchronous load of the
  // loading screen. False, with an error line, when the loading screen itself cannot be opened
  // (not in the catalogue, or no readable file); then nothing changes.
  static bool LoadScene(Engine& engine, int sceneNumber);

  // Logs the transition line, shows an interstitial when asked to, starts the target's load and
  // clears showVideoAd. Called once, by the progress step, when the bar is full.
  void goToNextScene();
  // Shows an interstitial unless the last chosen level is odd (its lowest bit set, so the
  // starting value -1 counts as odd).
  void ShowAd();

  Ref<Image> LoadingBar;  // fill 0..1
  Ref<Text> percentageText;
  float LoadingTime = 0.6f;  // fill fractions per second of game time; the set-up fixes it
  bool barFilled = false;
  std::string text;  // the last label written

 private:
  void writeLabel(float fill);
  // Leaves the broken transition for the main menu, after an error line saying why.
  void goToMainMenu(const std::string& why);

  AsyncLoad* target_ = nullptr;  // the target's load, watched for a failed build
};

}  // namespace snack
