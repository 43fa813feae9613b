#pragma once
// The burger stand's kitchen upgrade shop, opened from its level map (see KitchenStore.h).
#include "economy/KitchenStore.h"

namespace snack {

class BurgerStore final : public KitchenStore {
 public:
  SNACK_COMPONENT(BurgerStore)
  std::span<const Upgrade> upgrades() const override { return upgradeTable(); }
  // The upgrades of this shop, in the order of its buttons, without a shop at hand.
  static std::span<const Upgrade> upgradeTable();
};

}  // namespace snack
