#pragma once
// How an ordered product is made in this kitchen.
//
// Product IDs are powers of two per area, one per base item and per part, and a finished
// product's ID is the sum of its base item's and its parts'. So an order decomposes into the
// stations that own its bits: one base maker whose ID lies within the order (the bun placer, the
// donut fryer) and, for the rest of the bits, the part stations that add them (fryers for patties
// and sausages, sources, bottles), each only if the base item has a child to show that part. A
// drink is its machine's ID alone.
#include <optional>
#include <vector>

#include "autoplay/KitchenView.h"

namespace snack {

struct Recipe {
  int base = -1;           // station index of the base maker; -1 for a drink
  int drink = -1;          // station index of the drink machine; -1 for food
  std::vector<int> parts;  // station indices: fried parts first, then ingredients, then sauces
};

class RecipeBook {
 public:
  explicit RecipeBook(const std::vector<Station>& stations) : stations_(stations) {}

  // How to make productId here, or nullopt when no set of stations adds up to it.
  std::optional<Recipe> recipeFor(int productId) const;

 private:
  std::optional<Recipe> onBase(int base, int productId) const;

  const std::vector<Station>& stations_;
};

}  // namespace snack
