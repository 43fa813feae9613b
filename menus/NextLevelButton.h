#pragma once
// The winning page's Next button: opens the level after this one directly, through the loading
// screen, with that level's own parameters.
//
// The levels' data lives only on the level map's badges, so the button reads it from there: when
// the level starts it builds the objects of its area's map scene (levelMapSceneNumber) without
// running them, and keeps the badge whose unlockButtonAt is this level's completion key
// (MainScript.savingStartupString + selectedLevelNumber), the level that a win here opens. The
// click hands that badge's parameters on exactly as a touch on the map would. With no such badge
// (the area's last level, a level started without a map, a scene on no map) the button hides.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace snack {

class LevelSelectionButton;

class NextLevelButton final : public Component {
 public:
  SNACK_COMPONENT(NextLevelButton)
  void fields(FieldVisitor& v) override;
  // Finds the next level and registers the click, or hides the button.
  void start() override;

  // Starts the next level once, with the level's button click, if a win has opened it; a locked
  // one is refused silently.
  void GoToNextLevel();
  // The next level's badge, built from the map's data; null when there is none.
  LevelSelectionButton* nextLevel() const { return next_.get(); }

  int levelMapSceneNumber = -1;  // scene number of this area's level map; -1: a level on no map

 private:
  // Builds the map's objects and keeps the successor of the level being played; false when the
  // map has none.
  bool findNextLevel();

  std::vector<std::unique_ptr<GameObject>> map_;  // the map's objects, built but never run
  Ref<LevelSelectionButton> next_;
};

}  // namespace snack
