// The level's start: the starting page, the counters, the banner, the sound setting and the rate
// prompt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level_fixture.h"
#include "platform/audio/audio.h"
#include "platform/services/rate_prompt.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"

namespace snack::test {
namespace {

using MainScriptTest = LevelFixture;

TEST_F(MainScriptTest, LevelStartShowsTheStartingPage) {
  store().setInt("3CustomerMorePower", 2);
  store().setInt("TimeStopperPower", 4);
  main->coinsCounterText->text = "12";
  startLevel();

  EXPECT_FLOAT_EQ(Camera::main(engine)->aspect, 1.5f);
  EXPECT_EQ(ads->statusOfBanner, MobAdsNetwork::BannerStatus::Hide);
  EXPECT_EQ(state(), GameState::Start);
  EXPECT_EQ(main->coinsCounterText->text, "0");
  EXPECT_EQ(main->customerCounterText->text, "5");
  EXPECT_EQ(logCount("------------- Game is in the starting state ---------------"), 1);

  runFor(0.1f);  // the routine's wait
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_EQ(textOf(startingPage, "LevelNumberText"), "Level : 7");
  EXPECT_EQ(textOf(startingPage, "CustomerLevelCountText"), "Customers : 5");
  EXPECT_EQ(textOf(startingPage, "TargetScoreText"), "Target Score : 250");
  EXPECT_EQ(textOf(startingPage, "3CustomerButton/Count"), "2");
  EXPECT_EQ(textOf(startingPage, "BurnProoferButton/Count"), "0");
  EXPECT_EQ(textOf(startingPage, "timeStopperButton/Count"), "4");
  ASSERT_FALSE(engine.audio().history().empty());
  EXPECT_EQ(engine.audio().history().back().clip, "popup.wav");

  runFor(0.6f);
  EXPECT_EQ(startingPage->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(blackTexture->color(), (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(state(), GameState::Start);  // until the start button
}

TEST_F(MainScriptTest, SoundSettingSetsTheGlobalVolume) {
  struct Case {
    int stored;  // -1: absent
    float volume;
  };
  // Absent first: the store never deletes a key.
  for (const Case& c : {Case{-1, 1.0f}, Case{5, 1.0f}, Case{0, 0.0f}, Case{1, 1.0f}}) {
    if (c.stored >= 0) store().setInt("SoundStatus", c.stored);
    engine.audio().setVolume(0.5f);
    main->LoadUserSelectedAudioState();
    EXPECT_FLOAT_EQ(engine.audio().volume(), c.volume) << "SoundStatus " << c.stored;
  }
}

TEST_F(MainScriptTest, LevelStartAppliesTheSoundSetting) {
  store().setInt("SoundStatus", 0);
  startLevel();
  EXPECT_FLOAT_EQ(engine.audio().volume(), 0.0f);
}

// The prompt decides by its own counters: after three won levels it shows at the next level start,
// once, and without a line in the game's log.
TEST_F(MainScriptTest, RatePromptShowsOnceAfterThreeWonLevels) {
  RatePrompt& prompt = engine.ratePrompt();
  int presented = 0;
  prompt.presenter = [&presented] { ++presented; };
  for (int won = 0; won < RatePrompt::kEventsBeforeShowing; ++won) {
    prompt.showIfConditionsMet();
    EXPECT_FALSE(prompt.wasShown()) << won << " won";
    prompt.countCustomEvent();
  }
  const size_t lines = engine.log().lines().size();
  startLevel();
  EXPECT_TRUE(prompt.wasShown());
  prompt.showIfConditionsMet();
  EXPECT_EQ(presented, 1);
  // Only the starting state's line, beside the ad service's own start check.
  EXPECT_EQ(engine.log().lines().size(), lines + 2);
}

TEST_F(MainScriptTest, SingletonsAreTheLevelsUntilItGoes) {
  EXPECT_EQ(MainScript::instance(engine), main);
  EXPECT_EQ(SoundManager::instance(engine), sound);
  ASSERT_NE(GamePlay::instance(engine), nullptr);
  engine.destroy(&main->gameObject());
  frames(1);
  EXPECT_EQ(MainScript::instance(engine), nullptr);
  EXPECT_EQ(GamePlay::instance(engine), nullptr);
  EXPECT_EQ(SoundManager::instance(engine), nullptr);
}

// The skeleton of docs/level-objects.md, loaded through the scene loader with the real assets: the
// names it gives are the fields and operations the components declare, and its buttons drive the
// level from the starting page to the pause page and back.
TEST(LevelSceneFile, DocumentedSkeletonLoadsAndPlays) {
  std::ifstream doc(std::string(SNACK_SOURCE_DIR) + "/docs/level-objects.md");
  std::stringstream text;
  text << doc.rdbuf();
  const std::string all = text.str();
  const size_t begin = all.find("```json\n");
  ASSERT_NE(begin, std::string::npos);
  const size_t end = all.find("```", begin + 8);
  const std::string json = all.substr(begin + 8, end - begin - 8);

  EngineConfig config;
  config.assetDir = std::string(SNACK_BINARY_DIR) + "/assets";
  Engine engine(config);
  engine.log().keepInMemory(true);
  registerGameComponents(engine.registry());
  applyLevelParameters(engine, 4, 200, 90, 3);
  SceneError error;
  ASSERT_TRUE(engine.scenes().loader().loadText(engine.scenes().active(), json, "level-objects.md", &error))
      << error.text();
  auto click = [&engine](const char* path) {
    GameObject* o = engine.find(path);
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<Button>()->click();
  };
  auto frames = [&engine](int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  };

  frames(45);
  EXPECT_EQ(engine.find("Canvas/Clock/TimeText")->getComponent<Text>()->text, "1:30");
  EXPECT_EQ(engine.find("Canvas/StartingPage/LevelNumberText")->getComponent<Text>()->text, "Level : 3");
  click("Canvas/StartingPage/StartButton");
  frames(36);
  EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Playing);
  click("Canvas/PauseButton");
  EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Pause);
  click("Canvas/PausePage/SoundButton");
  EXPECT_EQ(engine.store().getInt("SoundStatus", 1), 0);
  click("Canvas/PausePage/ResumeButton");
  EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Playing);
  for (const std::string& line : engine.log().lines()) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  applyLevelParameters(engine, -1, -1, -1, -1);
}

}  // namespace
}  // namespace snack::test
