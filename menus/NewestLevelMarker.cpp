/*
 * Places a marker on the open level badge with the highest number. start() does this once and
 * hides the marker's object when newestOpenLevel() returns null, which also happens when
 * levelButtons is not set.
 */
#include "menus/NewestLevelMarker.h"

#include <vector>

#include "menus/LevelSelectionButton.h"
#include "platform/core/game_object.h"

namespace snack {

void NewestLevelMarker::fields(FieldVisitor& v) { v.field("levelButtons", levelButtons); }

void NewestLevelMarker::start() {
  LevelSelectionButton* newest = newestOpenLevel();
  if (!newest) {
    gameObject().setActive(false);
    return;
  }
  gameObject().setPosition(newest->gameObject().position());
}

LevelSelectionButton* NewestLevelMarker::newestOpenLevel() const {
  if (!levelButtons) return nullptr;
  std::vector<LevelSelectionButton*> badges;
  levelButtons->getComponentsInChildren(badges, true);
  LevelSelectionButton* newest = nullptr;
  int newestNumber = 0;
  for (LevelSelectionButton* badge : badges) {
    int number = 0;
    if (!badge->parseLevelNumber(number) || !badge->isOpen()) continue;
    // The first open badge is taken whatever its number. With 1, 2 and 3 open and 4 locked the
    // result is 3, in any badge order; of equal numbers the first stays.
    if (!newest || number > newestNumber) {
      newest = badge;
      newestNumber = number;
    }
  }
  return newest;
}

}  // namespace snack
