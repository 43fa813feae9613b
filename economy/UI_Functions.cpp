#include "economy/UI_Functions.h"

#include "economy/UpgradePanel.h"
#include "level/CounterText.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "session/CustomerQueue.h"
#include "session/GameSession.h"
#include "session/SoundEffects.h"
#include "session/SoundSetting.h"
#include "platform/engine/engine.h"
#include "platform/core/saturating.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kDimmed{0, 0, 0, 0.5f};
constexpr float kStartTime = 0.5f;
constexpr float kPauseDimTime = 0.2f;
constexpr int kMainMenuNumber = 0;  // scene number of the main menu

void setLevelState(Engine& engine, GameState state) {
  if (GamePlay* play = GamePlay::instance(engine)) play->setGameStates(state);
}

bool levelStateIs(Engine& engine, GameState state) {
  const GamePlay* play = GamePlay::instance(engine);
  return play && play->GameStates() == state;
}

// The end of the start button: play begins and the queue sends its first batch. Without a
// customer queue in the scene, the level runs until its countdown ends.
void startPlaying(Engine& engine) {
  setLevelState(engine, GameState::Playing);
  if (MainScript* main = MainScript::instance(engine); main && main->pauseButton) main->pauseButton->setActive(true);
  if (CustomerQueue* queue = GameSession::of(engine).service<CustomerQueue>()) queue->sendMoreCustomers();
}

}  // namespace

void UI_Functions::fields(FieldVisitor& v) {
  v.field("powerUpSound", powerUpSound);
  v.field("refusedSound", refusedSound);
  v.field("levelMapSceneNumber", levelMapSceneNumber);
  v.field("powerUpShop", powerUpShop);
  v.action("GameStartButton", this, &UI_Functions::GameStartButton);
  v.action("ShowPauseMenu", this, &UI_Functions::ShowPauseMenu);
  v.action("HidePauseMenu", this, &UI_Functions::HidePauseMenu);
  v.action("RefreshThisSceneAgain", this, &UI_Functions::RefreshThisSceneAgain);
  v.action("GoToHomeButton", this, &UI_Functions::GoToHomeButton);
  v.action("GoToSelectionScene", this, &UI_Functions::GoToSelectionScene);
  v.action("BackToMap", this, &UI_Functions::BackToMap);
  v.action("SoundButtonFunction", this, &UI_Functions::SoundButtonFunction);
  v.action("use3CustomerPower", this, &UI_Functions::use3CustomerPower);
  v.action("useBurnProoferPower", this, &UI_Functions::useBurnProoferPower);
  v.action("usetimeStopperPower", this, &UI_Functions::usetimeStopperPower);
}

// A popup open over the page (How to play, the power-up shop) takes the back key first, so the
// level stays paused behind it.
void UI_Functions::update() {
  showCountsWhenShopCloses();
  if (!engine().input().backPressed() || GameSession::of(engine()).popups.backClosedPopup(engine())) return;
  if (levelStateIs(engine(), GameState::Playing))
    ShowPauseMenu();
  else if (levelStateIs(engine(), GameState::Pause))
    HidePauseMenu();
  else if (levelStateIs(engine(), GameState::Start) && !startPressed_)
    BackToMap();
}

void UI_Functions::onApplicationPause(bool paused) {
  if (paused && levelStateIs(engine(), GameState::Playing)) ShowPauseMenu();
}

// Only the first press counts: taps while the page shrinks away would each send a batch.
void UI_Functions::GameStartButton() {
  MainScript* main = MainScript::instance(engine());
  if (!main || startPressed_ || !levelStateIs(engine(), GameState::Start)) return;
  startPressed_ = true;
  Tweens& tweens = engine().tweens();
  if (main->StartingPage) tweens.scale(*main->StartingPage, {0, 0, 0}, kStartTime);
  if (main->blackTexture)
    tweens.color(*main->blackTexture, kClear, kStartTime).onComplete([&engine = engine()] { startPlaying(engine); });
  else
    startPlaying(engine());
}

// A level that has ended stays ended: its pause button is hidden and nothing reopens the pause.
void UI_Functions::ShowPauseMenu() {
  MainScript* main = MainScript::instance(engine());
  if (!main || levelStateIs(engine(), GameState::End)) return;
  setLevelState(engine(), GameState::Pause);
  if (GameObject* page = main->PausePage.get()) {
    page->setActive(true);
    const bool soundOff = !SoundSetting::isOn(engine());
    if (GameObject* button = page->findChild("SoundButton"); button && button->childCount() > 0)
      button->child(0)->setActive(soundOff);
  }
  engine().tweens().kill(pauseDimming_);
  pauseDimming_ = 0;
  if (main->blackTexture) {
    Engine& e = engine();
    pauseDimming_ = e.tweens()
                        .color(*main->blackTexture, kDimmed, kPauseDimTime)
                        .onComplete([&e] { e.time().setTimeScale(0); })
                        .id();
  }
}

void UI_Functions::HidePauseMenu() {
  MainScript* main = MainScript::instance(engine());
  if (!main) return;
  // Cancels the pending switch of the time scale to 0 of a dimming still running.
  engine().tweens().kill(pauseDimming_);
  pauseDimming_ = 0;
  engine().time().setTimeScale(1);
  if (main->blackTexture) pauseDimming_ = engine().tweens().color(*main->blackTexture, kClear, kPauseDimTime).id();
  // A level that ended while its pause page was opening is not played on.
  if (!levelStateIs(engine(), GameState::End)) setLevelState(engine(), GameState::Playing);
  if (main->PausePage) main->PausePage->setActive(false);
}

void UI_Functions::RefreshThisSceneAgain(const std::string& sceneNumber) {
  // A restart from the pause page would otherwise carry the time scale of 0 into the reloaded
  // level. Unlike in GoToSelectionScene, this happens before the load and whatever its outcome.
  engine().time().setTimeScale(1);
  engine().scenes().loadSceneAsync(sceneNumber);
}

void UI_Functions::GoToHomeButton() { GoToSelectionScene(kMainMenuNumber); }

void UI_Functions::BackToMap() {
  if (levelMapSceneNumber < 0) {
    engine().log().error(gameObject().name() + ": UI_Functions has no levelMapSceneNumber to go back to");
    return;
  }
  GoToSelectionScene(levelMapSceneNumber);
}

// The time scale goes back to 1 only once the load has started: a refused load leaves the level
// paused behind its page, instead of running on with the clock stopped.
void UI_Functions::GoToSelectionScene(int sceneNumber) {
  if (GameSession::of(engine()).route.goThroughLoadingScreen(engine(), sceneNumber)) engine().time().setTimeScale(1);
}

void UI_Functions::SoundButtonFunction(GameObject* x) {
  if (!x) return;
  const bool turnOn = x->activeSelf();
  x->setActive(!turnOn);
  SoundSetting::set(engine(), turnOn);
}

void UI_Functions::use3CustomerPower() {
  if (!usePowerUp("3CustomerMorePower", &MainScript::is3CustomerBoostUse, "3CustomerButton")) return;
  if (CustomerQueue* queue = GameSession::of(engine()).service<CustomerQueue>()) queue->GenerateCharactersForThisScene(3);
  MainScript* main = MainScript::instance(engine());
  if (!main || !main->customerCounterText) return;
  const int customers = saturatingAdd(counterValue(*main->customerCounterText), 3);
  setCounterValue(*main->customerCounterText, customers);
  if (GamePlay* play = GamePlay::instance(engine())) play->showCustomerCount(customers);
}

// Setting the flag is all this use does beyond spending; other code, such as PowerUpMark, reads
// it.
void UI_Functions::useBurnProoferPower() {
  usePowerUp("BurnStopperPower", &MainScript::isBurnProoferUse, "BurnProoferButton");
}

void UI_Functions::usetimeStopperPower() {
  usePowerUp("TimeStopperPower", &MainScript::isTimeStopperUse, "timeStopperButton");
}

// None owned: the power-up shop opens on its power-ups, so the player sees where they come from.
// A scene without the shop answers with the short "no".
void UI_Functions::offerPowerUps(GameObject& button) {
  if (UpgradePanel* shop = powerUpShop.get()) {
    shop->ShowTheBuyingPanel();
    shop->showBoostPanel();
    shopOpened_ = true;
    return;
  }
  if (!emptyShake_.start(engine(), button)) return;
  playEffect(engine(), refusedSound);
}

// What was bought in the shop shows on the tiles it was opened from.
void UI_Functions::showCountsWhenShopCloses() {
  if (!shopOpened_ || (powerUpShop && powerUpShop->gameObject().activeInHierarchy())) return;
  shopOpened_ = false;
  if (GamePlay* play = GamePlay::instance(engine())) play->showPowerUpCounts();
}

bool UI_Functions::usePowerUp(const char* countKey, bool MainScript::*flag, const char* buttonName) {
  MainScript* main = MainScript::instance(engine());
  if (!main) return false;
  if (main->*flag) return false;
  GameObject* button = main->StartingPage ? main->StartingPage->findChild(buttonName) : nullptr;
  if (!engine().store().takeInt(countKey, 1)) {
    if (button) offerPowerUps(*button);
    return false;
  }
  main->*flag = true;
  playEffect(engine(), powerUpSound);
  if (!button) {
    engine().log().error(std::string("StartingPage has no child \"") + buttonName + "\"");
    return true;
  }
  if (Button* b = button->getComponent<Button>()) b->interactable = false;
  if (button->childCount() > 0)
    if (Text* count = button->child(0)->getComponent<Text>()) count->text = std::to_string(engine().store().getInt(countKey, 0));
  return true;
}

}  // namespace snack
