// The level parameters: -1 from program start, written together as a level button does.
#include <gtest/gtest.h>

#include "game/registration.h"
#include "menus/MainSelectionScene.h"

namespace snack {
namespace {

TEST(LevelParametersTest, UnsetUntilALevelIsChosenThenAllFour) {
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears, -1);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel, -1);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel, -1);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber, -1);

  applyLevelParameters(6, 300, 90, 4);
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears, 6);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel, 300);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel, 90);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber, 4);
}

}  // namespace
}  // namespace snack
