#include "menus/LoadingScene.h"

#include <algorithm>
#include <cmath>

#include "ads/MobAdsNetwork.h"
#include "menus/MainSelectionScene.h"
#include "menus/ScreenFader.h"
#include "platform/engine/engine.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {

constexpr const char* kLoadingScreen = "LoadingScene";
constexpr int kMainMenuNumber = 0;

}  // namespace

int LoadingScene::SceneNumber = 0;
bool LoadingScene::showVideoAd = false;

void LoadingScene::fields(FieldVisitor& v) {
  v.field("LoadingBar", LoadingBar);
  v.field("percentageText", percentageText);
}

bool LoadingScene::LoadScene(Engine& engine, int sceneNumber) {
  SceneNumber = sceneNumber;
  SceneManager& scenes = engine.scenes();
  // Checked before the request: a loading screen that fails to build would end the run, while a
  // caller that is refused here keeps the player where they are (the level stays paused).
  const std::string path = scenes.scenePathFor(kLoadingScreen, nullptr, nullptr);
  std::string source;
  if (path.empty() || !scenes.loader().readSource(path, source)) {
    engine.log().error(std::string("the loading screen '") + kLoadingScreen + "' cannot be opened" +
                       (path.empty() ? "" : " (no file " + path + ")") + "; staying in '" +
                       scenes.active().name() + "'");
    return false;
  }
  return scenes.loadSceneAsync(kLoadingScreen) != nullptr;
}

void LoadingScene::start() {
  if (LoadingBar) LoadingBar->fillAmount = 0;
  barFilled = false;
  LoadingTime = 0.6f;
  if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->showBanner();
  writeLabel(0);
}

void LoadingScene::update() {
  if (target_ && target_->failed()) {
    target_ = nullptr;
    const std::string* name = engine().project().sceneNameForNumber(SceneNumber);
    goToMainMenu("scene number " + std::to_string(SceneNumber) + " ('" + (name ? *name : "?") +
                 "') failed to load");
    return;
  }
  const float fill = LoadingBar ? LoadingBar->fillAmount : 1.0f;
  if (fill < 1) {
    const float next = std::clamp(fill + LoadingTime * engine().time().deltaTime(), 0.0f, 1.0f);
    if (LoadingBar) LoadingBar->fillAmount = next;
  } else if (!barFilled) {
    barFilled = true;
    if (ScreenFader* fader = ScreenFader::instance) fader->FadingDirection = 1;
    goToNextScene();
  }
  writeLabel(LoadingBar ? LoadingBar->fillAmount : 1.0f);
}

void LoadingScene::goToNextScene() {
  engine().log().info(".....................Loading The Desired Scene.....................");
  if (showVideoAd) ShowAd();
  const std::string* name = engine().project().sceneNameForNumber(SceneNumber);
  if (!name) {
    goToMainMenu("scene number " + std::to_string(SceneNumber) + " is not in the scene catalogue (0 to " +
                 std::to_string(int(engine().project().sceneNumbers().size()) - 1) + ")");
  } else if ((target_ = engine().scenes().loadSceneAsync(*name))) {
    target_->callerRecovers();
  } else {
    goToMainMenu("scene number " + std::to_string(SceneNumber) + " ('" + *name + "') cannot be loaded");
  }
  showVideoAd = false;
}

void LoadingScene::ShowAd() {
  if (MainSelectionScene::selectedLevelNumber & 1) return;
  if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowInterstitial();
}

void LoadingScene::writeLabel(float fill) {
  text = std::string(showVideoAd ? "Loading Ad: " : "Loading: ") + std::to_string(std::lround(fill * 100)) + "%";
  if (percentageText) percentageText->text = text;
}

void LoadingScene::goToMainMenu(const std::string& why) {
  engine().log().error(why + "; going to the main menu");
  SceneNumber = kMainMenuNumber;
  if (const std::string* menu = engine().project().sceneNameForNumber(kMainMenuNumber))
    engine().scenes().loadSceneAsync(*menu);
}

}  // namespace snack
