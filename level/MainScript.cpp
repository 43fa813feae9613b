/*
 * Holds the level scene's shared references, clears what the session carries from one level to the
 * next, and decides whether touches may reach the world. awake registers the object with the
 * session, which is how instance finds it until onDestroy withdraws it. start puts GamePlay in its
 * Start state, and GamePlay comes back through instance for the pages and counters. The touch test
 * combines what the pages show with GamePlay's state.
 */
#include "level/MainScript.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "level/CounterText.h"
#include "level/GamePlay.h"
#include "session/GameSession.h"
#include "session/SoundSetting.h"
#include "platform/draw/camera.h"
#include "platform/engine/engine.h"
#include "platform/draw/particle_system.h"
#include "platform/services/rate_prompt.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {

MainScript* MainScript::instance(Engine& engine) { return GameSession::of(engine).service<MainScript>(); }

void MainScript::fields(FieldVisitor& v) {
  v.field("blackTexture", blackTexture);
  // Without its starting page a level never starts, without a result page it never ends.
  v.requiredField("StartingPage", StartingPage);
  v.field("PausePage", PausePage);
  v.requiredField("WinningPage", WinningPage);
  v.requiredField("LosingPage", LosingPage);
  v.field("timeCounterText", timeCounterText);
  v.field("coinsCounterText", coinsCounterText);
  v.field("customerCounterText", customerCounterText);
  v.field("pauseButton", pauseButton);
  // Prefix of the level's store keys: saveWin appends the level number, so "3_Level" and 10 give
  // "3_Level10". A changed prefix no longer finds progress saved under the old one.
  v.field("savingStartupString", savingStartupString);
  v.field("yellowStarImage", yellowStarImage);
  v.field("coinsDestinationPoint", coinsDestinationPoint);
  v.field("coinRainPS", coinRainPS);
  v.field("moneyRainPS", moneyRainPS);
  v.field("starSound", starSound);
}

void MainScript::awake() {
  GameSession& session = GameSession::of(engine());
  session.provide<MainScript>(*this);
  session.orders.reset();  // a level starts without the directions or coins of the one before
  // EndingState adds what is left here to the coin counter, so a leftover 30 would be paid out in
  // this level.
  session.coinsOnTheWay = 0;
  session.guideHolds.reset();
}

void MainScript::onDestroy() {
  GameSession::of(engine()).withdraw<MainScript>(*this);
}

void MainScript::start() {
  if (Camera* camera = Camera::main(engine())) camera->aspect = 1.5f;
  const LevelParameters& level = GameSession::of(engine()).level;
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->HideBanner();
  if (GamePlay* play = GamePlay::instance(engine())) play->setGameStates(GameState::Start);
  // The text is the counter itself, and its value goes into the coin total at the end, so
  // placeholder digits from the scene would count as earned.
  if (coinsCounterText) setCounterValue(*coinsCounterText, 0);
  if (customerCounterText) setCounterValue(*customerCounterText, level.numberOfCharacterApears);
  if (level.selectedLevelNumber < 0)
    engine().log().info("No level was chosen: open the level from its map, or start it with --params C,T,S,N. "
                         "Nothing of this play is saved.");
  LoadUserSelectedAudioState();
  engine().ratePrompt().showIfConditionsMet();
}

namespace {
// An active page at scale 0 counts as closed, so the active flag alone is not enough.
bool shown(const Ref<GameObject>& page) {
  return page && page->activeInHierarchy() && page->localScale().x > 0 && page->localScale().y > 0;
}
}  // namespace

bool MainScript::pageCoversTheWorld() const {
  const Ref<GameObject>& instructions = GameSession::of(engine()).instructionPanel;
  if (instructions && instructions->activeInHierarchy()) return true;
  if (PausePage && PausePage->activeInHierarchy()) return true;
  if (shown(StartingPage) || shown(WinningPage) || shown(LosingPage)) return true;
  // The pages grow from scale 0 a moment after their state is entered; the world is already shut.
  const GamePlay* play = GamePlay::instance(engine());
  // With no GamePlay the state reads as Playing, leaving the decision to the page checks above.
  const GameState state = play ? play->GameStates() : GameState::Playing;
  // The page has to exist, or the world would stay shut for the whole state with nothing on screen
  // to leave it by.
  if (state == GameState::Start && StartingPage) return true;
  return state == GameState::End && (WinningPage || LosingPage);
}

bool MainScript::worldTakesTouches(Engine& engine) {
  const MainScript* main = instance(engine);
  // With no MainScript registered there are no pages to ask about, so touches pass.
  return !main || !main->pageCoversTheWorld();
}

void MainScript::LoadUserSelectedAudioState() {
  SoundSetting::apply(engine());
}

}  // namespace snack
