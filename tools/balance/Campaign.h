#pragma once
// The whole game played as a greedy player plays it: every level in the order the game opens them
// (donut 1 to 10, where the burger area opens, burger 1 to 20, then donut 11 to 20), the coins of
// each play carried over, a lost level played again, and after each play the cheapest upgrade of
// that level's kitchen that the coins reach bought (one at a time, from the shop on its map). The
// kitchen a level is played in is what the player owns by then. Plays come from a callback, so
// the rule is the same for the balance tool, the content test and this file's own tests.
#include <functional>
#include <string>
#include <vector>

#include "tools/balance/LevelRun.h"
#include "tools/balance/LevelTable.h"

namespace snack {

class Engine;

struct CampaignLevel {
  std::string area;  // "donut" or "burger"
  std::string map;   // its level map scene
  LevelEntry entry;
};

struct KitchenUpgrade {
  std::string area;
  std::string operation;  // the shop's buy operation, e.g. "BuyPatty"
  std::string flag;       // the upgrade flag it stores, e.g. "PattyChange"
  int price = 0;
};

struct CampaignStep {
  CampaignLevel level;
  std::vector<std::string> owned;      // the flags owned when the level was first played
  std::vector<LevelOutcome> attempts;  // every play, the last one won unless the player gave up
  int coinsAfter = 0;                  // the coin total after the last play and its purchases
  std::vector<std::string> bought;     // flags bought after its plays, in order
  bool won() const { return !attempts.empty() && attempts.back().ok() && attempts.back().stars >= 1; }
};

class Campaign {
 public:
  // A player who loses a level this many times in a row gives up: the campaign stops there.
  static constexpr int kAttempts = 8;
  // The donut level whose win opens the burger area (the level flow's "3_Level10" check).
  static constexpr int kBurgerOpensAfter = 10;

  // One play: the level, the flags owned, and which attempt at it this is (0 first).
  using Play = std::function<LevelOutcome(const CampaignLevel& level, const std::vector<std::string>& owned, int attempt)>;

  // The levels of both maps in the order the game opens them.
  static std::vector<CampaignLevel> naturalOrder(const std::string& donutMap, const std::vector<LevelEntry>& donut,
                                                 const std::string& burgerMap, const std::vector<LevelEntry>& burger);
  // The kitchen upgrades the game's shops sell, with the prices their buy buttons pass; an
  // upgrade no button sells is left out. False with *error when the shops cannot be read.
  static bool upgradesOfTheGame(Engine& engine, std::vector<KitchenUpgrade>& upgrades, std::string* error);
  // The upgrade of area bought next with coins: the cheapest not owned that coins reach, or null.
  static const KitchenUpgrade* nextPurchase(const std::vector<KitchenUpgrade>& upgrades, const std::string& area,
                                            const std::vector<std::string>& owned, int coins);
  // Plays the levels in order; stops after a level lost kAttempts times or a play without result.
  static std::vector<CampaignStep> play(const std::vector<CampaignLevel>& levels,
                                        const std::vector<KitchenUpgrade>& upgrades, const Play& play);
};

}  // namespace snack
