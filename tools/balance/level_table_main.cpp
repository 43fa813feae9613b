// balance_levels: the level table of both level maps (order menus included) and the kitchen
// upgrades with their prices, as JSON on standard output, for tools/balance/balance.py.
//
//   balance_levels --assets DIR
//
// Exit status 0, or 2 with a reason on standard error when an argument or a map is bad.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/registration.h"
#include "platform/engine/engine.h"
#include "tools/balance/Campaign.h"
#include "tools/balance/LevelTable.h"
#include "tools/balance/UpgradePrices.h"

namespace {

constexpr const char* kMaps[] = {"3.0.DonutSelectionScene", "4.0.BurgerSelectionScene"};

int usage(const std::string& why) {
  std::cerr << "balance_levels: " << why << "\nusage: balance_levels --assets DIR\n";
  return 2;
}

nlohmann::json levelJson(const snack::LevelEntry& e) {
  return {{"level", e.level},         {"customers", e.customers},         {"target", e.target},
          {"seconds", e.seconds},     {"sceneNumber", e.sceneNumber},     {"gameplayScene", e.gameplayScene},
          {"keyPrefix", e.keyPrefix}, {"unlockKey", e.unlockKey},     {"orderMenu", e.orderMenu},
          {"maxOrderItems", e.maxOrderItems}, {"newEntry", e.newEntry}, {"customerKinds", e.customerKinds}};
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc)
      assets = argv[++i];
    else
      return usage("unexpected argument '" + arg + "'");
  }
  if (assets.empty()) return usage("--assets is needed");

  snack::EngineConfig config;
  config.assetDir = assets;
  snack::Engine engine(config);
  snack::registerGameComponents(engine.registry());

  nlohmann::json out = {{"maps", nlohmann::json::array()}, {"upgrades", nlohmann::json::array()}};
  for (const char* map : kMaps) {
    std::vector<snack::LevelEntry> levels;
    std::string error;
    if (!snack::LevelTable::read(engine, map, levels, &error)) {
      std::cerr << "balance_levels: " << error << "\n";
      return 2;
    }
    nlohmann::json entries = nlohmann::json::array();
    for (const snack::LevelEntry& e : levels) entries.push_back(levelJson(e));
    out["maps"].push_back({{"map", map}, {"levels", entries}});
  }
  std::vector<snack::KitchenUpgrade> upgrades;
  std::string error;
  if (!snack::Campaign::upgradesOfTheGame(engine, upgrades, &error)) {
    std::cerr << "balance_levels: " << error << "\n";
    return 2;
  }
  for (const snack::KitchenUpgrade& u : upgrades)
    out["upgrades"].push_back({{"area", u.area}, {"operation", u.operation}, {"flag", u.flag}, {"price", u.price}});
  // The power-ups the power-up shop sells, at the prices its buttons pass.
  out["powerUps"] = nlohmann::json::array();
  for (const snack::UpgradePrice& p : snack::UpgradePrices::ofTheGame(engine, nullptr))
    if (p.store == "UpgradePanel") out["powerUps"].push_back({{"operation", p.operation}, {"price", p.price}});
  std::cout << out.dump(1) << "\n";
  return 0;
}
