#include "level/GamePlay.h"

#include <string>
#include <string_view>

#include "level/CoinTotal.h"
#include "level/CounterText.h"
#include "level/MainScript.h"
#include "level/NewProductCard.h"
#include "session/CustomerQueue.h"
#include "session/SoundEffects.h"
#include "session/GameSession.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/draw/particle_system.h"
#include "platform/services/rate_prompt.h"
#include "platform/store/store.h"
#include "platform/time/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {

GamePlay* GamePlay::instance(Engine& engine) { return GameSession::of(engine).service<GamePlay>(); }

namespace {

constexpr Color kDimmed{0, 0, 0, 0.5f};
constexpr float kPageTime = 0.5f;
constexpr float kStarInterval = 0.35f;
constexpr float kStarPop = 1.5f;  // a star lands from this scale
constexpr float kStarPopTime = 0.25f;

// A page child the level scene must provide. A missing one is a fault of the scene: it is named
// in the log, and the level goes on without it.
GameObject* pageChild(Engine& engine, GameObject& page, std::string_view path) {
  GameObject* child = page.findChild(path);
  if (!child) engine.log().error(page.name() + " has no child \"" + std::string(path) + "\"");
  return child;
}

template <class T>
T* pageComponent(Engine& engine, GameObject* child, const char* what) {
  if (!child) return nullptr;
  T* component = child->getComponent<T>();
  if (!component) engine.log().error(child->name() + " has no " + what);
  return component;
}

void setPageText(Engine& engine, GameObject& page, std::string_view path, const std::string& value) {
  if (Text* text = pageComponent<Text>(engine, pageChild(engine, page, path), "Text")) text->text = value;
}

// The count text of a power-up button is its first child.
void setButtonCount(Engine& engine, GameObject& page, std::string_view button, int count) {
  GameObject* b = pageChild(engine, page, button);
  if (!b) return;
  if (b->childCount() == 0) {
    engine.log().error(b->name() + " has no count text (its first child)");
    return;
  }
  if (Text* text = pageComponent<Text>(engine, b->child(0), "Text")) text->text = std::to_string(count);
}

void dimTheLevel(Engine& engine, MainScript& main) {
  if (Image* dim = main.blackTexture.get()) engine.tweens().color(*dim, kDimmed, kPageTime);
}

void showPage(Engine& engine, const Ref<GameObject>& page) {
  if (page) engine.tweens().scale(*page, {1, 1, 1}, kPageTime);
}

void hidePauseButton(MainScript& main) {
  if (main.pauseButton) main.pauseButton->setActive(false);
}

int coinCounter(const MainScript& main) { return main.coinsCounterText ? counterValue(*main.coinsCounterText) : 0; }

// Both results add the level's coins to the coin total, won or lost, negative or not.
// A level scene opened with no level chosen (from the command line without its parameters) plays
// with the -1 placeholders: nothing of it is saved, or it would write keys for a level "-1".
bool levelChosen(Engine& engine) { return GameSession::of(engine).level.selectedLevelNumber >= 0; }

void addCoinsToTotal(Engine& engine, const MainScript& main) {
  if (levelChosen(engine)) addToCoinTotal(engine.store(), coinCounter(main));
}

std::string levelNumberText(Engine& engine) { return std::to_string(GameSession::of(engine).level.selectedLevelNumber); }

std::string signedCoins(int coins) { return (coins >= 0 ? "+" : "") + std::to_string(coins) + " coins"; }

// The result pages' score line: what was earned, against what, and what it added to the total.
// The child is optional: a page without it shows the stars and the level number only.
void setScoreLine(GameObject& page, int score) {
  GameObject* line = page.findChild("ScoreText");
  Text* text = line ? line->getComponent<Text>() : nullptr;
  if (!text) return;
  text->text = "Score " + std::to_string(score) + " / Target " +
               std::to_string(GameSession::of(page.engine()).level.targetedScoreForThisLevel) + "   " + signedCoins(score);
}

}  // namespace

void GamePlay::awake() { GameSession::of(engine()).provide<GamePlay>(*this); }

void GamePlay::onDestroy() {
  GameSession::of(engine()).withdraw<GamePlay>(*this);
}

void GamePlay::setGameStates(GameState state) {
  gameStates = state;
  GameSession::of(engine()).events.publish(LevelStateChanged{state});
  if (state == GameState::Start)
    startRoutine(StartingState());
  else if (state == GameState::End)
    EndingState();
}

void GamePlay::EndingState() {
  if (levelScored_) return;
  levelScored_ = true;
  engine().log().info("------------- Game is in the Ending state ---------------");
  MainScript* main = MainScript::instance(engine());
  if (int& owed = GameSession::of(engine()).coinsOnTheWay; main && main->coinsCounterText && owed > 0) {
    setCounterValue(*main->coinsCounterText, saturatingAdd(coinCounter(*main), owed));
    owed = 0;
  }
  const int score = main ? coinCounter(*main) : 0;
  const int stars = calculateStarForThisLevel(score);
  if (main) main->starEarnedInThisGamePlayCount = stars;
  GameSession::of(engine()).events.publish(LevelScored{score, stars});
  if (stars >= 1)
    startRoutine(WinningState());
  else
    startRoutine(LosingState());
}

int GamePlay::calculateStarForThisLevel(int scoreEarned) {
  const int target = GameSession::of(engine()).level.targetedScoreForThisLevel;
  Log& log = engine().log();
  if (scoreEarned >= target) {
    log.info("score archived 100%");
    return 3;
  }
  // The hundredth is truncated before it is scaled: a target of 199 needs 90 coins for two stars.
  const float unit = float(target / 100);
  if (unit * 90.0f <= float(scoreEarned)) {
    log.info("score archived between 70% to 99%");
    return 2;
  }
  if (unit * 80.0f <= float(scoreEarned)) {
    log.info("score archived between 40% to 70%");
    return 1;
  }
  log.info("Failed to archieve enough score to pass the level");
  return 0;
}

Routine GamePlay::StartingState() {
  engine().log().info("------------- Game is in the starting state ---------------");
  co_await wait(0.1f);
  MainScript* main = MainScript::instance(engine());
  if (!main) co_return;
  hidePauseButton(*main);
  dimTheLevel(engine(), *main);
  playEffect(engine(), SoundCue::PopUp);
  showPage(engine(), main->StartingPage);
  GameObject* page = main->StartingPage.get();
  if (!page) co_return;
  setPageText(engine(), *page, "LevelNumberText", "Level : " + levelNumberText(engine()));
  showCustomerCount(GameSession::of(engine()).level.numberOfCharacterApears);
  setPageText(engine(), *page, "TargetScoreText",
              "Target Score : " + std::to_string(GameSession::of(engine()).level.targetedScoreForThisLevel));
  showPowerUpCounts();
}

void GamePlay::showPowerUpCounts() {
  MainScript* main = MainScript::instance(engine());
  GameObject* page = main ? main->StartingPage.get() : nullptr;
  if (!page) return;
  Store& store = engine().store();
  setButtonCount(engine(), *page, "3CustomerButton", store.getInt("3CustomerMorePower", 0));
  setButtonCount(engine(), *page, "BurnProoferButton", store.getInt("BurnStopperPower", 0));
  setButtonCount(engine(), *page, "timeStopperButton", store.getInt("TimeStopperPower", 0));
  showNewProduct(*page);
}

void GamePlay::showNewProduct(GameObject& page) {
  NewProductCard* card = page.getComponentInChildren<NewProductCard>(true);
  if (!card) return;
  const GameSession& session = GameSession::of(engine());
  const std::string& entry = session.level.newOrderEntry;
  const CustomerQueue* queue = session.service<CustomerQueue>();
  card->show(entry, queue ? queue->orderItemFor(entry) : nullptr);
}

void GamePlay::showCustomerCount(int customers) {
  MainScript* main = MainScript::instance(engine());
  if (GameObject* page = main ? main->StartingPage.get() : nullptr)
    setPageText(engine(), *page, "CustomerLevelCountText", "Customers : " + std::to_string(customers));
}

Routine GamePlay::WinningState() {
  engine().log().info("------------- Game is in the Winning state ---------------");
  co_await wait(0.1f);
  MainScript* main = MainScript::instance(engine());
  if (!main) co_return;
  if (main->coinRainPS) main->coinRainPS->play();
  if (main->moneyRainPS) main->moneyRainPS->play();
  addCoinsToTotal(engine(), *main);
  hidePauseButton(*main);
  dimTheLevel(engine(), *main);
  playEffect(engine(), SoundCue::PopUp);
  showPage(engine(), main->WinningPage);

  const int stars = main->starEarnedInThisGamePlayCount;
  if (levelChosen(engine())) saveWin(*main, stars);
  GameObject* page = main->WinningPage.get();
  if (GameObject* starRow = page ? pageChild(engine(), *page, "Stars") : nullptr)
    startRoutine(ShowStarsOneByOne(starRow, stars));
  if (page) {
    setPageText(engine(), *page, "LevelNumberText", levelNumberText(engine()));
    setScoreLine(*page, coinCounter(*main));
  }
}

// The result steps run in the frame of the win, one store key at a time.
void GamePlay::saveWin(const MainScript& main, int stars) {
  Store& store = engine().store();
  const std::string levelKey = main.savingStartupString + levelNumberText(engine());
  store.raiseInt(levelKey + "Stars", stars);
  store.setInt(levelKey, 1);
  if (store.getInt("3_Level10", 0) == 1) store.setInt("Area2Unlock", 1);
  engine().ratePrompt().countCustomEvent();
}

// The stars of this play light up one after another once the page has grown, each with a pop
// and its sound; the star key was written already, so leaving early loses nothing.
Routine GamePlay::ShowStarsOneByOne(Ref<GameObject> starRow, int stars) {
  co_await wait(kPageTime);
  for (int i = 0; i < stars; ++i) {
    co_await wait(kStarInterval);
    MainScript* main = MainScript::instance(engine());
    if (!main || !starRow) co_return;
    GameObject* star = pageChild(engine(), *starRow, "Star (" + std::to_string(i) + ")");
    Image* image = pageComponent<Image>(engine(), star, "Image");
    if (!image) continue;
    image->sprite = main->yellowStarImage;
    star->setLocalScale({kStarPop, kStarPop, 1});
    engine().tweens().scale(*star, {1, 1, 1}, kStarPopTime);
    playEffect(engine(), main->starSound);
  }
}

Routine GamePlay::LosingState() {
  engine().log().info("------------- Game is in the losing state ---------------");
  co_await wait(0.1f);
  MainScript* main = MainScript::instance(engine());
  if (!main) co_return;
  addCoinsToTotal(engine(), *main);
  hidePauseButton(*main);  // a pause and resume would restart the countdown of an ended level
  playEffect(engine(), SoundCue::PopUp);
  showPage(engine(), main->LosingPage);
  if (GameObject* page = main->LosingPage.get()) {
    setPageText(engine(), *page, "LevelNumberText", levelNumberText(engine()));
    setScoreLine(*page, coinCounter(*main));
  }
}

}  // namespace snack
