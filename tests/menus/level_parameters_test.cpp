// The level parameters: -1 from program start, written together as a level button does.
#include <gtest/gtest.h>

#include "game/registration.h"
#include "menus/MainSelectionScene.h"
#include "platform/engine/engine.h"

namespace snack {
namespace {

TEST(LevelParametersTest, UnsetUntilALevelIsChosenThenAllFour) {
  Engine engine{EngineConfig{}};
  // Read before anything is written and with no scene loaded, so -1 is the starting value itself;
  // other tests write four -1s to return to this state.
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears(engine), -1);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel(engine), -1);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel(engine), -1);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), -1);

  // The order is customers, target score, seconds, level number. All four values differ, so
  // swapping two, say 300 and 90, fails the checks below.
  applyLevelParameters(engine, 6, 300, 90, 4);
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears(engine), 6);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel(engine), 300);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel(engine), 90);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), 4);
}

}  // namespace
}  // namespace snack
