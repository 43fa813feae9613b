/*
 * Finds the level after the current one by building the map's badges without running them, then
 * starts it through the matching badge. start searches once and either hides the button or
 * registers the click. Whether the level is open is asked at the click, as a win can come after
 * the search.
 */
#include "menus/NextLevelButton.h"

#include <string>

#include "level/MainScript.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainSelectionScene.h"
#include "session/SoundEffects.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"

namespace snack {

void NextLevelButton::fields(FieldVisitor& v) {
  v.field("levelMapSceneNumber", levelMapSceneNumber);
}

void NextLevelButton::start() {
  if (!findNextLevel()) {
    gameObject().setActive(false);
    return;
  }
  if (Button* button = gameObject().getComponent<Button>()) button->addListener([this] { GoToNextLevel(); });
}

void NextLevelButton::GoToNextLevel() {
  LevelSelectionButton* next = next_.get();
  Button* button = gameObject().getComponent<Button>();
  if (!next || !next->isOpen() || (button && !button->interactable)) return;
  // Locked before the level is chosen, so a second click is stopped by the check above.
  if (button) button->interactable = false;
  playEffect(engine(), SoundCue::ButtonClick);
  next->chooseLevel();
}

bool NextLevelButton::findNextLevel() {
  const MainScript* level = MainScript::instance(engine());
  if (!level || levelMapSceneNumber < 0 || MainSelectionScene::selectedLevelNumber(engine()) < 0) return false;
  const std::string completionKey = level->savingStartupString + std::to_string(MainSelectionScene::selectedLevelNumber(engine()));

  const std::string* mapName = engine().project().sceneNameForNumber(levelMapSceneNumber);
  std::vector<LevelSelectionButton*> badges;
  std::string error;
  // map_ owns the built objects and next_ refers to one of them, so map_ must be kept for as long
  // as a click can come.
  if (!mapName || !LevelSelectionButton::buildMap(engine(), *mapName, map_, badges, &error)) {
    engine().log().error("Next button: scene number " + std::to_string(levelMapSceneNumber) +
                         " gives no level map to read the next level from" + (error.empty() ? "" : ": " + error));
    return false;
  }
  // The loop runs to the end, so the last badge wins if several carry the key.
  for (LevelSelectionButton* badge : badges)
    if (badge->unlockButtonAt == completionKey) next_ = badge;
  return next_.get() != nullptr;
}

}  // namespace snack
