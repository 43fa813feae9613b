#pragma once
// The area screen's component and the owner of the level parameters.
//
// The four level parameters are the only channel from level selection to the gameplay scene.
// They are -1 from program start until a level button writes them, are not persisted, and keep
// their values across scene loads (a restart replays the same level).
//
// On the area screen it opens the burger area once "Area2Unlock" reads 1: the area's button gets
// its open picture, takes touches and plays its animation. Until then the button stays as the
// scene made it (locked picture, not interactable, animator off). The two area buttons lead to
// their maps through the scene's transition buttons, not through this component.
#include "platform/core/component.h"

namespace snack {

struct SpriteAsset;

class MainSelectionScene final : public Component {
 public:
  const char* typeName() const override { return "MainSelectionScene"; }
  void fields(FieldVisitor& v) override;
  // The area check.
  void start() override;

  static int numberOfCharacterApears;    // customers in the level
  static int targetedScoreForThisLevel;  // coins for three stars
  static int selectedTimeForThisLevel;   // playing time in seconds
  static int selectedLevelNumber;

  Ref<GameObject> LockedLevel;  // the burger-area button: an Image, a Button and an Animator
  const SpriteAsset* unlockedBus2 = nullptr;  // its picture once the area is open
};

}  // namespace snack
