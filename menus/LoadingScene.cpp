/*
 * Fills a bar over game time and then opens the scene whose number the session's route holds,
 * turning to the main menu when that scene cannot be reached. LoadScene passes the number to the
 * route, start empties the bar, and update advances it until goToNextScene stores the load in
 * target_. From then on update watches that load for failure.
 */
#include "menus/LoadingScene.h"

#include <algorithm>
#include <cmath>

#include "ads/MobAdsNetwork.h"
#include "menus/MainSelectionScene.h"
#include "menus/ScreenFader.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {

constexpr int kMainMenuNumber = 0;

}  // namespace

int& LoadingScene::SceneNumber(Engine& engine) { return GameSession::of(engine).route.SceneNumber; }
bool& LoadingScene::showVideoAd(Engine& engine) { return GameSession::of(engine).route.showVideoAd; }

void LoadingScene::fields(FieldVisitor& v) {
  v.field("LoadingBar", LoadingBar);
  v.field("percentageText", percentageText);
}

bool LoadingScene::LoadScene(Engine& engine, int sceneNumber) {
  return GameSession::of(engine).route.goThroughLoadingScreen(engine, sceneNumber);
}

void LoadingScene::start() {
  if (LoadingBar) LoadingBar->fillAmount = 0;
  barFilled = false;
  LoadingTime = 0.6f;
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->showBanner();
  writeLabel(0);
}

void LoadingScene::update() {
  // target_ stays null until goToNextScene has run. Clearing it here means a failed load is
  // handled once, not again on the next frame.
  if (target_ && target_->failed()) {
    target_ = nullptr;
    const std::string* name = engine().project().sceneNameForNumber(SceneNumber(engine()));
    // The message is built before goToMainMenu runs, because that call overwrites SceneNumber with
    // 0.
    goToMainMenu("scene number " + std::to_string(SceneNumber(engine())) + " ('" + (name ? *name : "?") +
                 "') failed to load");
    return;
  }
  // Without a bar the fill counts as full, so the hand-over happens on the first update.
  const float fill = LoadingBar ? LoadingBar->fillAmount : 1.0f;
  if (fill < 1) {
    // At 0.6 a second, a frame of 0.1 s adds 0.06, and an empty bar takes about 1.7 s. The clamp
    // ends the last step on exactly 1, which sends the next update to the hand-over.
    const float next = std::clamp(fill + LoadingTime * engine().time().deltaTime(), 0.0f, 1.0f);
    if (LoadingBar) LoadingBar->fillAmount = next;
  } else if (!barFilled) {
    barFilled = true;
    if (ScreenFader* fader = ScreenFader::instance(engine())) fader->FadingDirection = 1;
    goToNextScene();
  }
  writeLabel(LoadingBar ? LoadingBar->fillAmount : 1.0f);
}

void LoadingScene::goToNextScene() {
  engine().log().info(".....................Loading The Desired Scene.....................");
  if (showVideoAd(engine())) ShowAd();
  const std::string* name = engine().project().sceneNameForNumber(SceneNumber(engine()));
  if (!name) {
    goToMainMenu("scene number " + std::to_string(SceneNumber(engine())) + " is not in the scene catalogue (0 to " +
                 std::to_string(int(engine().project().sceneNumbers().size()) - 1) + ")");
  } else if ((target_ = engine().scenes().loadSceneAsync(*name))) {
    target_->callerRecovers();
  } else {
    goToMainMenu("scene number " + std::to_string(SceneNumber(engine())) + " ('" + *name + "') cannot be loaded");
  }
  // Cleared whichever branch ran, so a request covers one transition. It comes after ShowAd's
  // check, and the label written later in this frame already reads "Loading: ".
  showVideoAd(engine()) = false;
}

void LoadingScene::ShowAd() {
  if (MainSelectionScene::selectedLevelNumber(engine()) & 1) return;
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->ShowInterstitial();
}

void LoadingScene::writeLabel(float fill) {
  text = std::string(showVideoAd(engine()) ? "Loading Ad: " : "Loading: ") + std::to_string(std::lround(fill * 100)) + "%";
  if (percentageText) percentageText->text = text;
}

void LoadingScene::goToMainMenu(const std::string& why) {
  engine().log().error(why + "; going to the main menu");
  SceneNumber(engine()) = kMainMenuNumber;
  if (const std::string* menu = engine().project().sceneNameForNumber(kMainMenuNumber))
    engine().scenes().loadSceneAsync(*menu);
}

}  // namespace snack
