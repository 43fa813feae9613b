#pragma once
// The splash: the company logo's animation, then the main menu after 2.5 seconds of game time,
// loaded by build position 1 without the loading screen or a fade.
#include "platform/core/component.h"
#include "platform/time/routine.h"

namespace snack {

class SplashScript final : public Component {
 public:
  static constexpr float kSplashSeconds = 2.5f;
  static constexpr int kMainMenuBuildPosition = 1;

  SNACK_COMPONENT(SplashScript)
  void fields(FieldVisitor& v) override;
  // Enables the logo's animator, whose animation plays from then on, and starts GoToMainScene.
  void start() override;

  Ref<GameObject> companyLogo;  // carries an Animator that is off until the splash starts it

 private:
  Routine GoToMainScene();
};

}  // namespace snack
