#pragma once
// The level parameters: the only channel from level selection to the gameplay scene. A level
// button writes them (menus/LevelSelectionButton.h); the level flow, the countdown, the customer
// queue and the loading screen read them. The four numbers are -1 until a level button is touched;
// the order limits start as the whole menu, three items an order, nothing new, and every customer
// kind comes. None is persisted, and they keep their values across scene loads, so a restart
// replays the level.
#include <string>
#include <vector>

namespace snack {

struct LevelParameters {
  static constexpr int kMostOrderItems = 3;  // what an order bubble holds

  int numberOfCharacterApears = -1;    // customers in the level
  int targetedScoreForThisLevel = -1;  // coins for three stars
  int selectedTimeForThisLevel = -1;   // playing time in seconds
  int selectedLevelNumber = -1;
  // What the level's customers may order: the entry names of the order items they draw from
  // (empty: every item of their templates), at most maxOrderItems items an order (1 to 3), and
  // the entry the level brings in ("" for none), which its first customer orders.
  std::vector<std::string> orderMenu;
  int maxOrderItems = kMostOrderItems;
  std::string newOrderEntry;
  // The names of the customer templates the level's queue draws from; empty: every kind.
  std::vector<std::string> customerKinds;
};

}  // namespace snack
