/*
 * Simulates a playthrough with one purse and one growing list of owned flags. naturalOrder()
 * supplies the levels and upgradesOfTheGame() joins the shop tables with the button prices. play()
 * takes both lists, gets each outcome from its callback and asks nextPurchase() what the coins can
 * buy.
 */
#include "tools/balance/Campaign.h"

#include <algorithm>

#include "economy/BurgerStore.h"
#include "economy/DonutStore.h"
#include "platform/engine/engine.h"
#include "tools/balance/UpgradePrices.h"

namespace snack {

namespace {

bool owns(const std::vector<std::string>& owned, const std::string& flag) {
  return std::find(owned.begin(), owned.end(), flag) != owned.end();
}

}  // namespace

std::vector<CampaignLevel> Campaign::naturalOrder(const std::string& donutMap, const std::vector<LevelEntry>& donut,
                                                  const std::string& burgerMap,
                                                  const std::vector<LevelEntry>& burger) {
  std::vector<CampaignLevel> out;
  // Two passes over donut split it around burger; within each part the input order stays, as
  // nothing is sorted.
  for (const LevelEntry& e : donut)
    if (e.level <= kBurgerOpensAfter) out.push_back({"donut", donutMap, e});
  for (const LevelEntry& e : burger) out.push_back({"burger", burgerMap, e});
  for (const LevelEntry& e : donut)
    if (e.level > kBurgerOpensAfter) out.push_back({"donut", donutMap, e});
  return out;
}

bool Campaign::upgradesOfTheGame(Engine& engine, std::vector<KitchenUpgrade>& upgrades, std::string* error) {
  // Cleared first, so a failed call leaves an empty list rather than old entries.
  upgrades.clear();
  std::vector<std::string> faults;
  const std::vector<UpgradePrice> prices = UpgradePrices::ofTheGame(engine, &faults);
  if (!faults.empty()) {
    if (error) *error = faults.front();
    return false;
  }
  const struct {
    const char* area;
    const char* store;
    std::span<const KitchenStore::Upgrade> table;
  } shops[] = {{"donut", "DonutStore", DonutStore::upgradeTable()},
               {"burger", "BurgerStore", BurgerStore::upgradeTable()}};
  for (const auto& shop : shops)
    for (const KitchenStore::Upgrade& u : shop.table)
      for (const UpgradePrice& p : prices)
        if (p.store == shop.store && p.operation == u.operation) upgrades.push_back({shop.area, u.operation, u.flag, p.price});
  return true;
}

const KitchenUpgrade* Campaign::nextPurchase(const std::vector<KitchenUpgrade>& upgrades, const std::string& area,
                                             const std::vector<std::string>& owned, int coins) {
  // The result points into upgrades, so it lasts only while that vector is unchanged. On equal
  // prices the earlier entry wins: with 50 coins and prices 80, 40, 40, the first 40 is taken.
  const KitchenUpgrade* best = nullptr;
  for (const KitchenUpgrade& u : upgrades)
    if (u.area == area && !owns(owned, u.flag) && u.price <= coins && (!best || u.price < best->price)) best = &u;
  return best;
}

std::vector<CampaignStep> Campaign::play(const std::vector<CampaignLevel>& levels,
                                         const std::vector<KitchenUpgrade>& upgrades, const Play& play) {
  std::vector<CampaignStep> steps;
  std::vector<std::string> owned;
  int coins = 0;
  for (const CampaignLevel& level : levels) {
    // Copies owned before any purchase here; a retry may already use a flag listed in bought.
    CampaignStep step{level, owned, {}, 0, {}};
    for (int attempt = 0; attempt < kAttempts && !step.won(); ++attempt) {
      const LevelOutcome outcome = play(level, owned, attempt);
      step.attempts.push_back(outcome);
      // An outcome that is not ok stays recorded but earns nothing, and won() is then false, so
      // the campaign ends below.
      if (!outcome.ok()) break;
      coins += outcome.score;  // a loss adds its coin counter too
      // At most one purchase per play, after a win too: 30 coins plus a score of 50 make 80, and a
      // price of 60 leaves 20.
      if (const KitchenUpgrade* u = nextPurchase(upgrades, level.area, owned, coins)) {
        coins -= u->price;
        owned.push_back(u->flag);
        step.bought.push_back(u->flag);
      }
    }
    step.coinsAfter = coins;
    // Stored before the check, so a level given up on is the last step returned.
    steps.push_back(step);
    if (!step.won()) break;
  }
  return steps;
}

}  // namespace snack
