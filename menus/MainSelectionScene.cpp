#include "menus/MainSelectionScene.h"

namespace snack {

int MainSelectionScene::numberOfCharacterApears = -1;
int MainSelectionScene::targetedScoreForThisLevel = -1;
int MainSelectionScene::selectedTimeForThisLevel = -1;
int MainSelectionScene::selectedLevelNumber = -1;

}  // namespace snack
