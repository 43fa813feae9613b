/*
 * Gathers the "Buy" bindings of shop buttons, first from scenes and then from a folder of prefabs.
 * find builds each file through the scene loader and runs collect over its object tree, adding to
 * one shared list. Because the first price met for a store and operation is kept, the order of
 * scenes and files decides which price wins.
 */
#include "tools/balance/UpgradePrices.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"

namespace snack {

namespace {

// Walks the tree depth first, a parent's buttons before its children's.
void collect(const GameObject& obj, std::vector<UpgradePrice>& out) {
  for (const auto& c : obj.components())
    if (const auto* button = dynamic_cast<const Button*>(c.get()))
      for (const ButtonBinding& b : button->onClick) {
        if (!b.operation.starts_with("Buy")) continue;
        // The price is not compared: if the same store and operation appear with 50 and later with
        // 60, the entry stays at 50.
        const bool known = std::any_of(out.begin(), out.end(), [&](const UpgradePrice& p) {
          return p.store == b.component && p.operation == b.operation;
        });
        if (!known) out.push_back({b.component, b.operation, b.intArgument});
      }
  for (size_t i = 0; i < obj.childCount(); ++i) collect(*obj.child(i), out);
}

// Shops hang on the screens around the levels, or come as prefabs of their own.
constexpr const char* kShopScreens[] = {"2.0.MainSelectionScene", "3.0.DonutSelectionScene",
                                        "4.0.BurgerSelectionScene"};
constexpr const char* kShopPrefabs = "shops";

}  // namespace

std::vector<UpgradePrice> UpgradePrices::ofTheGame(Engine& engine, std::vector<std::string>* faults) {
  return find(engine, std::vector<std::string>(std::begin(kShopScreens), std::end(kShopScreens)), kShopPrefabs, faults);
}

std::vector<UpgradePrice> UpgradePrices::find(Engine& engine, const std::vector<std::string>& scenes,
                                              const std::string& prefabFolder, std::vector<std::string>* faults) {
  std::vector<UpgradePrice> prices;
  SceneLoader loader(engine);
  auto note = [faults](const std::string& line) {
    if (faults) faults->push_back(line);
  };
  for (const std::string& scene : scenes) {
    const std::string path = engine.scenes().scenePathFor(scene, nullptr, nullptr);
    SceneLoader::Roots roots;
    SceneError fault;
    // An absent scene is skipped without a note, unlike one that exists but fails to build.
    if (path.empty() || !std::filesystem::is_regular_file(path)) continue;  // not in the game (yet)
    if (!loader.buildFile(path, roots, &fault)) {
      note(fault.text());
      continue;
    }
    for (const auto& root : roots) collect(*root, prices);
  }
  std::error_code ec;
  const std::filesystem::path folder = engine.assets().prefabPath(prefabFolder);
  std::vector<std::string> files;
  // With ec given, a folder that cannot be opened yields an empty range, so a game without shop
  // prefabs adds nothing. Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(prefabFolder + "/" + entry.path().filename().string());
  // Directory order is unspecified; sorting makes the order of the prices, and the choice between
  // repeated ones, the same on each run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    SceneError fault;
    std::unique_ptr<GameObject> tree = loader.buildPrefab(file, &fault);
    if (!tree) {
      note(fault.text());
      continue;
    }
    // The entries hold their own strings, so the tree can be freed at the end of each pass.
    collect(*tree, prices);
  }
  return prices;
}

}  // namespace snack
