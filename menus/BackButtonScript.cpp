/*
 * Offers a back press to the popups first, leaves for the configured scene only when none took it,
 * and then refreshes the video button.
 */
#include "menus/BackButtonScript.h"

#include "menus/MenuButtons.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"

namespace snack {

void BackButtonScript::fields(FieldVisitor& v) {
  v.field("goToSceneName", goToSceneName);
  v.field("hideVideoAdButton", hideVideoAdButton);
  v.action("GoBack", this, &BackButtonScript::GoBack);
}

void BackButtonScript::update() {
  // The popup call closes as well as answers, so it must stay behind the backPressed test, which
  // keeps it from running without a press.
  if (engine().input().backPressed() && !GameSession::of(engine()).popups.backClosedPopup(engine())) GoBack();
  const bool offered = MenuButtons::videoOffered(engine());
  if (hideVideoAdButton) hideVideoAdButton->setActive(offered);
  if (offered) {
    // Re-arms the log line for the next time the offer goes off.
    offerLogged_ = false;
    return;
  }
  // Once per change: written every frame it filled the log at 60 lines a second.
  if (offerLogged_) return;
  offerLogged_ = true;
  engine().log().info("in else off in buying pannel");
}

void BackButtonScript::GoBack() { engine().scenes().loadScene(goToSceneName); }

}  // namespace snack
