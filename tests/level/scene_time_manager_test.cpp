// The level countdown: its clock text, when it runs and when it ends the level.
#include <gtest/gtest.h>

#include <string>

#include "level_fixture.h"

namespace snack::test {
namespace {

using SceneTimeManagerTest = LevelFixture;

struct ClockCase {
  float remaining;
  const char* shown;
};

TEST_F(SceneTimeManagerTest, ClockTextRoundsSecondsAndCapsThemAt59) {
  startLevel();
  const ClockCase cases[] = {
      {125.7f, "2:06"}, {119.6f, "1:59"}, {120.0f, "2:00"}, {60.0f, "1:00"},
      {59.7f, "0:59"},  // the cap: never 0:60
      {59.5f, "0:59"},  {58.5f, "0:59"},  // halves round away from zero
      {2.5f, "0:03"},   {0.5f, "0:01"},   {0.6f, "0:01"},   {0.4f, "0:00"},
      {0.0f, "0:00"},   {-0.3f, "0:00"},  {-75.0f, "0:00"},  // below zero: the last frame overshot
  };
  for (const ClockCase& c : cases) {
    clock->timeRemaining = c.remaining;
    clock->ShowRemainingTime();
    EXPECT_EQ(clockText->text, c.shown) << c.remaining << " s";
  }
}

TEST_F(SceneTimeManagerTest, HoldsOnTheStartingPageAndCountsOncePlayingStarts) {
  MainSelectionScene::selectedTimeForThisLevel(engine) = 60;
  startLevel();
  EXPECT_EQ(clockText->text, "1:00");
  runFor(2.0f);
  EXPECT_EQ(clockText->text, "1:00");
  EXPECT_FLOAT_EQ(clock->timeRemaining, 60.0f);

  GamePlay::instance(engine)->setGameStates(GameState::Playing);
  frames(1);
  EXPECT_EQ(clockText->text, "0:59");
  EXPECT_FLOAT_EQ(clock->timeRemaining, 60.0f - kFrame);
}

TEST_F(SceneTimeManagerTest, UsedUpTimeEndsTheLevel) {
  MainSelectionScene::selectedTimeForThisLevel(engine) = 1;
  startPlaying();
  runFor(0.7f);
  EXPECT_EQ(state(), GameState::Playing);
  runFor(0.4f);
  EXPECT_EQ(state(), GameState::End);
  EXPECT_EQ(clockText->text, "0:00");
  const float stopped = clock->timeRemaining;
  runFor(1.0f);
  EXPECT_EQ(clock->timeRemaining, stopped);
}

// Without level parameters the time is -1; like a time of 0 it ends the first Playing frame.
class NoTimeTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(NoTimeTest, EndsTheFirstPlayingFrame) {
  MainSelectionScene::selectedTimeForThisLevel(engine) = GetParam();
  startLevel();
  EXPECT_EQ(clockText->text, "0:00");
  GamePlay::instance(engine)->setGameStates(GameState::Playing);
  frames(1);
  EXPECT_EQ(state(), GameState::End);
}

INSTANTIATE_TEST_SUITE_P(ZeroAndUnset, NoTimeTest, ::testing::Values(0, -1));

}  // namespace
}  // namespace snack::test
