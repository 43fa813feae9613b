#pragma once
// What a skilled player does next, decided afresh from one view of the level.
//
// Every open order entry is matched with the item that will become it: the most impatient
// customer first, each to the best item still free that can grow into the product (same base,
// no part the order lacks, a child ready for every part it still needs; a finished one first,
// then the most complete). Then, in order of what matters most:
//   1. a done patty, sausage or donut about to burn is pulled out of the fryer
//   2. makers start for what the orders still lack, the most impatient order first: the fryers
//      for its parts (they take longest; only once its base will have a plate before they burn),
//      then its base maker (only if a plate will be free when the run ends), then its drink.
//      The slowest station sets the pace of the kitchen, so no maker the orders need stands idle
//      while the hand carries food
//   3. done fried things go onto the buns waiting for them, done donuts onto serving places:
//      that frees the fryer's slot for its next run
//   4. coin bundles are collected: the coins count, and the seat frees for the next customers
//   5. a finished item goes to the customer who ordered it
//   6. toppings and sauces go onto the matched base items
//   7. burnt items, and ready ones that block a plate another order needs, go to the dustbin
//   8. with nothing else to do: stock that never spoils (drinks, donuts on serving places, plain
//      buns on plates no other base shares, fried parts for buns already waiting), each maker
//      only while fewer than kStockAhead of its items wait unclaimed by an order
// Nothing is done outside play: before the start button, after the level's end, while paused. On
// the starting page every power-up owned is used before the start button is pressed.
#include <optional>
#include <vector>

#include "autoplay/Gesture.h"
#include "autoplay/GestureBuilder.h"
#include "autoplay/KitchenView.h"
#include "autoplay/RecipeBook.h"

namespace snack {

class Engine;

class Strategy {
 public:
  // A fried thing this close to burning (seconds, at a skilled pace) comes out before anything
  // else; a slower hand needs the warning as many times earlier as it is slower.
  static constexpr float kUrgentSeconds = 2.0f;
  // The most items of one maker stocked ahead of the orders (made or in the making).
  static constexpr int kStockAhead = 2;

  // pace: the player's, as the hand plays it (1 skilled, above 1 slower).
  Strategy(Engine& engine, const KitchenView& view, double pace = 1);

  // The next gesture, or nullopt to wait and look again.
  std::optional<Gesture> next();

 private:
  struct Assignment {
    int order;
    Recipe recipe;
    int item;  // -1: nothing made for it yet
  };
  using Step = std::optional<Gesture> (Strategy::*)();

  void assign();
  bool fits(const Item& item, const Recipe& recipe, int productId) const;
  int score(const Item& item, int productId) const;
  bool has(const Item& item, const Station& part) const;
  bool canShow(const Item& item, const Station& part) const;
  static bool reaches(const Station& part, const GameObject* slot);
  static bool uses(const Recipe& recipe, int station);

  std::optional<Gesture> rescueUrgent();
  std::optional<Gesture> collectCoins();
  std::optional<Gesture> serve();
  std::optional<Gesture> startMakers();
  std::optional<Gesture> rescue();
  std::optional<Gesture> assemble();
  std::optional<Gesture> clearOut();
  std::optional<Gesture> prestock();

  std::optional<Gesture> rescueItem(int item);
  std::optional<Gesture> serveItem(const Assignment& a);
  std::optional<Gesture> addPart(const Item& item, const Station& part);
  std::optional<Gesture> toBin(const Item& item);
  int baseFor(const Item& part) const;
  bool baseWaitingFor(int fryer) const;
  bool takes(const Item& base, int fryer) const;
  GameObject* freeServingPlace() const;
  int partsWanted(int station) const;
  int partsComing(int station) const;
  int basesWanted(int station) const;
  bool platedSoon(size_t assignment) const;
  bool roomFor(int station) const;
  bool sharesSlots(int station) const;
  bool sharesSlots(int a, int b) const;
  // Items of the maker that no open order has claimed (its run under way counts as one).
  int spareStock(int station) const;

  const KitchenView& view_;
  float urgentSeconds_;
  RecipeBook book_;
  GestureBuilder gestures_;
  std::vector<Assignment> assignments_;
  std::vector<int> assignedTo_;  // per item: index into assignments_, or -1
};

}  // namespace snack
