#pragma once
// The area screen's component, and the name under which the level parameters are read and written.
//
// On the area screen it opens the burger area once "Area2Unlock" reads 1: the area's button gets
// its open picture, takes touches and plays its animation. Until then the button stays as the
// scene made it (locked picture, not interactable, animator off). The two area buttons lead to
// their maps through the scene's transition buttons, not through this component.
#include "platform/core/component.h"

namespace snack {

class Engine;

struct SpriteAsset;

class MainSelectionScene final : public Component {
 public:
  SNACK_COMPONENT(MainSelectionScene)
  void fields(FieldVisitor& v) override;
  // The area check.
  void start() override;

  // The level parameters of the run (session/LevelParameters.h), by the names the level buttons use.
  static int& numberOfCharacterApears(Engine& engine);    // customers in the level
  static int& targetedScoreForThisLevel(Engine& engine);  // coins for three stars
  static int& selectedTimeForThisLevel(Engine& engine);   // playing time in seconds
  static int& selectedLevelNumber(Engine& engine);

  Ref<GameObject> LockedLevel;  // the burger-area button: an Image, a Button and an Animator
  const SpriteAsset* unlockedBus2 = nullptr;  // its picture once the area is open
};

}  // namespace snack
