#pragma once
// Shows the coin total ("Coins", default 0) in the Text of its object, kept current every frame,
// so a reward paid while the screen is open shows at once.
#include "platform/core/component.h"

namespace snack {

class CoinTotalText final : public Component {
 public:
  SNACK_COMPONENT(CoinTotalText)
  void update() override;
};

}  // namespace snack
