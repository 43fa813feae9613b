/*
 * Takes a product ID apart into station indices. Drink machines come first and must match the
 * whole ID. Otherwise base makers are tried in station order, and the first whose leftover bits
 * the parts can cover wins.
 */
#include "autoplay/RecipeBook.h"

#include "platform/core/game_object.h"

namespace snack {

namespace {

// Zero would fit any mask, so it is refused.
bool within(int part, int whole) { return part != 0 && (part & ~whole) == 0; }

// Fried parts go on first: they take longest, and a bun is servable only with one.
constexpr Station::Kind kPartOrder[] = {Station::Kind::PartFryer, Station::Kind::Ingredient, Station::Kind::Bottle};

}  // namespace

std::optional<Recipe> RecipeBook::recipeFor(int productId) const {
  for (size_t i = 0; i < stations_.size(); ++i)
    if (stations_[i].isDrink() && stations_[i].productId == productId) return Recipe{-1, int(i), {}};
  for (size_t i = 0; i < stations_.size(); ++i)
    if (stations_[i].isBase() && within(stations_[i].productId, productId))
      if (std::optional<Recipe> recipe = onBase(int(i), productId)) return recipe;
  return std::nullopt;
}

std::optional<Recipe> RecipeBook::onBase(int base, int productId) const {
  const GameObject* product = stations_[size_t(base)].product;
  if (!product) return std::nullopt;
  Recipe recipe{base, -1, {}};
  // Product 7 on base 1 leaves 6, which parts 2 and 4 bring to 0.
  int missing = productId & ~stations_[size_t(base)].productId;
  for (Station::Kind kind : kPartOrder)
    for (size_t i = 0; i < stations_.size(); ++i) {
      const Station& part = stations_[i];
      if (part.kind != kind || !within(part.productId, missing) || !product->findChild(part.partName)) continue;
      recipe.parts.push_back(int(i));
      // With these bits cleared, a second station for the same part no longer fits.
      missing &= ~part.productId;
    }
  if (missing != 0) return std::nullopt;
  return recipe;
}

}  // namespace snack
