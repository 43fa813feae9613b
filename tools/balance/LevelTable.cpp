/*
 * Turns a level map's buttons into LevelEntry rows sorted by level number. read has the map built,
 * copies each button's fields through entryOf, and parses and checks the level number itself. One
 * bad or repeated number rejects the whole map, so a caller gets either a full table or an empty
 * one.
 */
#include "tools/balance/LevelTable.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/core/component.h"
#include "platform/engine/engine.h"
#include "platform/scene/assets.h"
#include "platform/core/game_object.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "menus/LevelSelectionButton.h"

namespace snack {

namespace {

bool positiveDecimal(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be consumed: "12" passes, while "12a", "+3", " 3", "0" and "-4" fail. out
  // may have been written even when the result is false.
  return !text.empty() && ec == std::errc() && ptr == end && out > 0;
}

LevelEntry entryOf(Engine& engine, const LevelSelectionButton& button) {
  LevelEntry e;
  e.customers = button.characterInScene;
  e.target = button.TargetScore;
  e.seconds = button.playingTimeInScene;
  e.sceneNumber = button.LevelToLoad;
  e.keyPrefix = button.databaseExtractString;
  e.unlockKey = button.unlockButtonAt;
  e.orderMenu = button.orderMenu;
  e.maxOrderItems = button.maxOrderItems;
  e.newEntry = button.newOrderEntry();
  e.customerKinds = button.customerKinds;
  const std::vector<std::string>& numbers = engine.project().sceneNumbers();
  // The sign is checked before the cast, as a negative number would turn into a huge index. Out of
  // range, gameplayScene stays empty.
  if (e.sceneNumber >= 0 && size_t(e.sceneNumber) < numbers.size()) e.gameplayScene = numbers[size_t(e.sceneNumber)];
  return e;
}

}  // namespace

bool LevelTable::read(Engine& engine, const std::string& scene, std::vector<LevelEntry>& levels, std::string* error) {
  levels.clear();
  auto fail = [&](const std::string& why) {
    if (error) *error = scene + ": " + why;
    levels.clear();
    return false;
  };
  // Inactive objects count: a map may hide a level's badge until it opens.
  SceneLoader::Roots roots;
  std::vector<LevelSelectionButton*> buttons;
  std::string fault;
  if (!LevelSelectionButton::buildMap(engine, scene, roots, buttons, &fault)) {
    // This fault is passed on as buildMap gave it, without the scene name that fail puts in front.
    if (error) *error = fault;
    levels.clear();
    return false;
  }
  if (buttons.empty()) return fail("no level button (LevelSelectionButton)");
  std::set<int> seen;
  for (LevelSelectionButton* button : buttons) {
    LevelEntry e = entryOf(engine, *button);
    const std::string& number = button->levelNumber;
    if (!positiveDecimal(number, e.level))
      return fail("the level button on '" + button->gameObject().name() + "' has the levelNumber '" + number +
                  "', not a positive decimal");
    // Parsed values are compared, so "7" and "07" count as a repeat.
    if (!seen.insert(e.level).second) return fail("two level buttons have the levelNumber " + number);
    levels.push_back(std::move(e));
  }
  // Numeric order puts 10 after 9, and no two entries tie because repeats were refused above.
  std::sort(levels.begin(), levels.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.level < b.level; });
  return true;
}

}  // namespace snack
