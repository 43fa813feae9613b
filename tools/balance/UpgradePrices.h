#pragma once
// The prices of the kitchen upgrades, as the shops' buy buttons pass them: every button binding
// whose operation begins with "Buy", with its integer argument, found in the given scenes and
// prefabs. Read through the engine's loader without activating anything.
#include <string>
#include <vector>

namespace snack {

class Engine;

struct UpgradePrice {
  std::string store;      // the binding's component, e.g. "BurgerStore"
  std::string operation;  // e.g. "BuyPatty"
  int price = 0;
};

class UpgradePrices {
 public:
  // The buy bindings of the scenes (catalogue names or .json paths) and of every prefab file under
  // <assets>/prefabs/<prefabFolder>, each store and operation once, in the order first met.
  // Files that do not build are named in *faults (one line each) and skipped.
  static std::vector<UpgradePrice> find(Engine& engine, const std::vector<std::string>& scenes,
                                        const std::string& prefabFolder, std::vector<std::string>* faults);
  // The buy bindings of the game's own shops: the screens around the levels and the shop prefabs.
  static std::vector<UpgradePrice> ofTheGame(Engine& engine, std::vector<std::string>* faults);
};

}  // namespace snack
