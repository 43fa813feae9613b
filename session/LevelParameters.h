#pragma once
// The level parameters: the only channel from level selection to the gameplay scene. A level
// button writes them (menus/LevelSelectionButton.h); the level flow, the countdown, the customer
// queue and the loading screen read them. Each is -1 until a level button is touched, they are
// not persisted, and they keep their values across scene loads, so a restart replays the level.
namespace snack {

struct LevelParameters {
  int numberOfCharacterApears = -1;    // customers in the level
  int targetedScoreForThisLevel = -1;  // coins for three stars
  int selectedTimeForThisLevel = -1;   // playing time in seconds
  int selectedLevelNumber = -1;
};

}  // namespace snack
