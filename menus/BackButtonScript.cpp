#include "menus/BackButtonScript.h"

#include "menus/MenuButtons.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"

namespace snack {

void BackButtonScript::fields(FieldVisitor& v) {
  v.field("goToSceneName", goToSceneName);
  v.field("hideVideoAdButton", hideVideoAdButton);
}

void BackButtonScript::update() {
  if (engine().input().backPressed()) engine().scenes().loadScene(goToSceneName);
  if (MenuButtons::videoOffered(engine())) {
    if (hideVideoAdButton) hideVideoAdButton->setActive(true);
    return;
  }
  if (hideVideoAdButton) hideVideoAdButton->setActive(false);
  engine().log().info("in else off in buying pannel");
}

}  // namespace snack
