#pragma once
// The area screen's component and the owner of the level parameters.
//
// The four level parameters are the only channel from level selection to the gameplay scene.
// They are -1 from program start until a level button writes them, are not persisted, and keep
// their values across scene loads (a restart replays the same level).
#include "platform/core/component.h"

namespace snack {

class MainSelectionScene final : public Component {
 public:
  const char* typeName() const override { return "MainSelectionScene"; }

  static int numberOfCharacterApears;    // customers in the level
  static int targetedScoreForThisLevel;  // coins for three stars
  static int selectedTimeForThisLevel;   // playing time in seconds
  static int selectedLevelNumber;
};

}  // namespace snack
