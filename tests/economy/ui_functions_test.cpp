// The level's page buttons: start, pause and resume (by button, back key and leaving the app),
// the sound button, and leaving the level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "../level/level_fixture.h"
#include "menus/LoadingScene.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"

namespace snack::test {
namespace {

using UiFunctionsTest = LevelFixture;

float timeScale(Engine& e) { return e.time().timeScale(); }

TEST_F(UiFunctionsTest, StartButtonBeginsPlayOnlyWhenTheDimmingIsClear) {
  startLevel();
  runFor(0.7f);  // the starting page is up
  ui->GameStartButton();
  runFor(0.4f);
  EXPECT_EQ(state(), GameState::Start);
  EXPECT_FALSE(pauseButton->activeSelf());

  runFor(0.2f);
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_TRUE(pauseButton->activeSelf());
  EXPECT_EQ(startingPage->localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(blackTexture->color(), (Color{0, 0, 0, 0}));
}

// The customer queue is not written yet: a level without one starts all the same and runs until
// its countdown ends.
TEST_F(UiFunctionsTest, WithoutACustomerQueueTheCountdownEndsTheLevel) {
  engine.destroy(engine.find("CustomerQueue"));
  MainSelectionScene::selectedTimeForThisLevel(engine) = 1;
  startPlaying();
  EXPECT_EQ(CharacterManager::instance(engine), nullptr);
  EXPECT_EQ(state(), GameState::Playing);
  runFor(1.0f);
  EXPECT_EQ(state(), GameState::End);
}

TEST_F(UiFunctionsTest, PauseStopsTheClockAndResumeGoesOnFromTheSameTime) {
  startPlaying();
  runFor(1.0f);
  const float before = clock->timeRemaining;
  const std::string shown = clockText->text;

  ui->ShowPauseMenu();
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_TRUE(pausePage->activeSelf());
  runFor(0.3f);
  EXPECT_FLOAT_EQ(timeScale(engine), 0.0f);
  EXPECT_FLOAT_EQ(blackTexture->color().a, 0.5f);
  runFor(3.0f);
  EXPECT_EQ(clock->timeRemaining, before);
  EXPECT_EQ(clockText->text, shown);

  ui->HidePauseMenu();
  EXPECT_FLOAT_EQ(timeScale(engine), 1.0f);
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_FALSE(pausePage->activeSelf());
  frames(60);
  EXPECT_NEAR(clock->timeRemaining, before - 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(blackTexture->color().a, 0.0f);
}

// Closing the page while its dimming still runs cancels the switch of the time scale to 0 that
// belongs to the dimming's end.
TEST_F(UiFunctionsTest, QuickCloseOfThePausePageDoesNotFreezeTheGame) {
  startPlaying();
  ui->ShowPauseMenu();
  runFor(0.1f);
  ui->HidePauseMenu();
  const float resumed = clock->timeRemaining;
  runFor(1.0f);

  EXPECT_FLOAT_EQ(timeScale(engine), 1.0f);
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_FLOAT_EQ(blackTexture->color().a, 0.0f);
  EXPECT_NEAR(clock->timeRemaining, resumed - 1.0f, 1e-3f);
}

TEST_F(UiFunctionsTest, BackKeyTogglesThePausePageOnlyWhilePlayingOrPaused) {
  auto back = [this] {
    engine.input().pushBack();
    frames(1);
  };
  startLevel();
  back();  // the starting page holds the level
  EXPECT_EQ(state(), GameState::Start);
  EXPECT_FALSE(pausePage->activeSelf());

  ui->GameStartButton();
  runFor(0.6f);
  back();
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_TRUE(pausePage->activeSelf());
  runFor(0.5f);
  EXPECT_FLOAT_EQ(timeScale(engine), 0.0f);

  back();
  EXPECT_EQ(state(), GameState::Playing);
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(engine), 1.0f);

  main->coinsCounterText->text = "0";
  GamePlay::instance(engine)->setGameStates(GameState::End);
  back();
  EXPECT_EQ(state(), GameState::End);
}

// A lost level once left its pause button up: pause and resume then set Playing again and the
// countdown of a finished level ran on. Ended is ended, by button, back key or a pause page that
// was still opening when the level ended.
TEST_F(UiFunctionsTest, PauseIsUnavailableOnceTheLevelHasEnded) {
  MainSelectionScene::selectedTimeForThisLevel(engine) = 3;
  startPlaying();
  endWithCoins(0);
  runFor(0.6f);
  ASSERT_EQ(scoredStars(), std::vector<int>{0});
  EXPECT_FALSE(pauseButton->activeSelf());

  ui->ShowPauseMenu();
  engine.input().pushBack();
  frames(1);
  EXPECT_FALSE(pausePage->activeSelf());
  ui->HidePauseMenu();
  const float clockAtEnd = clock->timeRemaining;
  runFor(4.0f);
  EXPECT_EQ(state(), GameState::End);
  EXPECT_EQ(clock->timeRemaining, clockAtEnd);
  EXPECT_EQ(scoredStars().size(), 1u) << "ended once";
}

TEST_F(UiFunctionsTest, ALevelEndingWhileThePausePageOpensStaysEnded) {
  startPlaying();
  ui->ShowPauseMenu();
  frames(2);  // the dimming is still running
  main->coinsCounterText->text = "0";
  GamePlay::instance(engine)->setGameStates(GameState::End);
  ui->HidePauseMenu();
  EXPECT_EQ(state(), GameState::End);
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(engine), 1.0f);
}

TEST_F(UiFunctionsTest, LeavingTheAppWhilePlayingPausesAndNeverResumesByItself) {
  startPlaying();
  engine.broadcastApplicationPause(true);
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_TRUE(pausePage->activeSelf());
  runFor(0.5f);
  const float held = clock->timeRemaining;
  engine.broadcastApplicationPause(false);
  runFor(2.0f);
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_FLOAT_EQ(timeScale(engine), 0.0f);
  EXPECT_EQ(clock->timeRemaining, held);
}

TEST_F(UiFunctionsTest, SoundButtonFlipsMarkSettingAndVolumeTogether) {
  store().setInt("SoundStatus", 0);
  startPlaying();
  ui->ShowPauseMenu();
  EXPECT_TRUE(soundOffMark->activeSelf());  // the pause page shows the stored setting

  struct Press {
    bool markShown;
    int stored;
    float volume;
  };
  for (const Press& expected : {Press{false, 1, 1.0f}, Press{true, 0, 0.0f}, Press{false, 1, 1.0f}}) {
    ui->SoundButtonFunction(soundOffMark);
    EXPECT_EQ(soundOffMark->activeSelf(), expected.markShown);
    EXPECT_EQ(store().getInt("SoundStatus"), expected.stored);
    EXPECT_FLOAT_EQ(engine.audio().volume(), expected.volume);
  }

  ui->HidePauseMenu();
  ui->ShowPauseMenu();
  EXPECT_FALSE(soundOffMark->activeSelf());
}

// Restart, home and the level selection leave the paused level with the time scale at 1; home and
// the selection go through the loading screen.
enum class Leave { Restart, Home, Selection };
void PrintTo(Leave l, std::ostream* os) {
  *os << (l == Leave::Restart ? "restart" : l == Leave::Home ? "home" : "selection");
}

class LeaveTest : public LevelFixture, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, LeavesThePausedLevelWithTheTimeScaleAt1) {
  for (const char* name : {"LoadingScene", "3.1.DonutGamePlayScene"})
    engine.scenes().loader().addSource(engine.assets().scenePath(name), R"({"objects": [{"name": "Arrived"}]})");
  startPlaying();
  ui->ShowPauseMenu();
  runFor(0.5f);
  ASSERT_FLOAT_EQ(timeScale(engine), 0.0f);

  const char* arrival = "";
  switch (GetParam()) {
    case Leave::Restart:
      ui->RefreshThisSceneAgain("3.1.DonutGamePlayScene");
      arrival = "3.1.DonutGamePlayScene";
      break;
    case Leave::Home:
      ui->GoToHomeButton();
      arrival = "LoadingScene";
      break;
    case Leave::Selection:
      ui->GoToSelectionScene(2);
      arrival = "LoadingScene";
      break;
  }
  EXPECT_FLOAT_EQ(timeScale(engine), 1.0f);
  frames(3);
  EXPECT_EQ(engine.scenes().active().name(), arrival);
  EXPECT_NE(engine.find("Arrived"), nullptr);
  EXPECT_EQ(GamePlay::instance(engine), nullptr);
  EXPECT_FLOAT_EQ(timeScale(engine), 1.0f);
  if (GetParam() != Leave::Restart) {
    EXPECT_EQ(LoadingScene::SceneNumber(engine), GetParam() == Leave::Home ? 0 : 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest, ::testing::Values(Leave::Restart, Leave::Home, Leave::Selection));

// Without a loading screen to open, home and the selection cannot start their load: the level
// stays paused behind its page (time scale 0, state Pause) instead of running on with the clock
// stopped, and the error names what is missing.
TEST_F(UiFunctionsTest, WhenTheLoadCannotStartTheLevelStaysPaused) {
  // The real project data without the loading screen in its build list.
  std::ifstream file(SNACK_SOURCE_DIR "/assets/project.json");
  std::string project((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t entry = project.find(",\n    \"LoadingScene\"");
  ASSERT_NE(entry, std::string::npos);
  project.erase(entry, std::string(",\n    \"LoadingScene\"").size());
  std::string error;
  ASSERT_TRUE(engine.project().loadText(project, "project.json", &error)) << error;
  ASSERT_LT(engine.project().buildIndexOf("LoadingScene"), 0);
  startPlaying();
  ui->ShowPauseMenu();
  runFor(0.5f);
  ui->GoToHomeButton();
  ui->GoToSelectionScene(4);
  frames(3);
  EXPECT_EQ(engine.scenes().active().name(), "Empty");
  EXPECT_EQ(state(), GameState::Pause);
  EXPECT_FLOAT_EQ(timeScale(engine), 0.0f);
  EXPECT_TRUE(pausePage->activeSelf());
  EXPECT_TRUE(engine.scenes().lastError().empty());
  int errors = 0;
  for (const std::string& line : engine.log().lines())
    if (line.starts_with("ERROR: ")) {
      ++errors;
      EXPECT_NE(line.find("LoadingScene"), std::string::npos) << line;
    }
  EXPECT_EQ(errors, 2);
}

// The ad service persists across the load, and the next scene's own copy gives way to it.
TEST_F(UiFunctionsTest, TheAdServiceOutlivesTheLevel) {
  engine.scenes().loader().addSource(engine.assets().scenePath("3.1.DonutGamePlayScene"),
                                     R"({"objects": [{"name": "Ads", "components": [{"type": "MobAdsNetwork"}]}]})");
  startLevel();
  ui->RefreshThisSceneAgain("3.1.DonutGamePlayScene");
  frames(3);
  EXPECT_EQ(MobAdsNetwork::instance(engine), ads);
  EXPECT_EQ(ads->statusOfBanner, MobAdsNetwork::BannerStatus::Hide);  // the hide of the level start is kept
  EXPECT_EQ(engine.find("Ads"), nullptr);
}

}  // namespace
}  // namespace snack::test
