#include "tools/balance/LevelTable.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/scene/assets.h"
#include "platform/core/game_object.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "tools/balance/ComponentFields.h"
#include "tools/balance/LevelButtonRecord.h"

namespace snack {

namespace {

bool positiveDecimal(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end && out > 0;
}

void collect(GameObject& obj, std::vector<Component*>& buttons) {
  for (const auto& c : obj.components())
    if (std::strcmp(c->typeName(), LevelButtonRecord::kTypeName) == 0) buttons.push_back(c.get());
  for (size_t i = 0; i < obj.childCount(); ++i) collect(*obj.child(i), buttons);
}

LevelEntry entryOf(Engine& engine, Component& button) {
  const ComponentFields f(button);
  LevelEntry e;
  e.customers = f.integer("characterInScene").value_or(0);
  e.target = f.integer("TargetScore").value_or(0);
  e.seconds = f.integer("playingTimeInScene").value_or(0);
  e.sceneNumber = f.integer("LevelToLoad").value_or(-1);
  e.keyPrefix = f.text("databaseExtractString").value_or("");
  e.unlockKey = f.text("unlockButtonAt").value_or("");
  const std::vector<std::string>& numbers = engine.project().sceneNumbers();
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
  const std::string path = engine.scenes().scenePathFor(scene, nullptr, nullptr);
  if (path.empty()) return fail("not in the scene catalogue and not a .json path");
  LevelButtonRecord::registerUnlessKnown(engine.registry());
  SceneLoader loader(engine);
  SceneLoader::Roots roots;
  SceneError fault;
  if (!loader.buildFile(path, roots, &fault)) return fail(fault.text());
  std::vector<Component*> buttons;
  for (const auto& root : roots) collect(*root, buttons);
  if (buttons.empty()) return fail("no level button (" + std::string(LevelButtonRecord::kTypeName) + ")");
  std::set<int> seen;
  for (Component* button : buttons) {
    LevelEntry e = entryOf(engine, *button);
    const std::string number = ComponentFields(*button).text("levelNumber").value_or("");
    if (!positiveDecimal(number, e.level))
      return fail("the level button on '" + button->gameObject().name() + "' has the levelNumber '" + number +
                  "', not a positive decimal");
    if (!seen.insert(e.level).second) return fail("two level buttons have the levelNumber " + number);
    levels.push_back(std::move(e));
  }
  std::sort(levels.begin(), levels.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.level < b.level; });
  return true;
}

std::string LevelTable::sourceOf(Engine& engine, const std::string& mapScene, const std::string& fixtureDir) {
  std::error_code ec;
  const std::string own = engine.assets().scenePath(mapScene);
  if (engine.project().buildIndexOf(mapScene) >= 0 && std::filesystem::is_regular_file(own, ec)) return mapScene;
  return (std::filesystem::path(fixtureDir) / (mapScene + ".json")).string();
}

}  // namespace snack
