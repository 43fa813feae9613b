/*
 * Turns on the logo's animator, if there is one, and leaves the scene change to a routine.
 */
#include "menus/SplashScript.h"

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/animator.h"
#include "platform/scene/scene_manager.h"

namespace snack {

void SplashScript::fields(FieldVisitor& v) { v.field("companyLogo", companyLogo); }

void SplashScript::start() {
  if (companyLogo)
    if (Animator* animator = companyLogo->getComponent<Animator>()) animator->setEnabled(true);
  // Started even without a logo, so the menu load does not depend on it.
  startRoutine(GoToMainScene());
}

Routine SplashScript::GoToMainScene() {
  co_await wait(kSplashSeconds);
  engine().scenes().loadSceneAsync(kMainMenuBuildPosition);
}

}  // namespace snack
