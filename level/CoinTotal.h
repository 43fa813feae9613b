#pragma once
// The coin total, the persisted "Coins", as every spender and earner of it sees it: the level's
// end adds its coins, the shops take their prices, the rewarded video adds its reward. Each sum
// saturates at the 32-bit limits, so a huge total never reads back negative, and each is one
// transaction in the store, so a second game process on the same store loses no coin.
#include <cstdint>

#include "platform/store/store.h"

namespace snack {

// The coin total now; absent reads 0.
inline int32_t coinTotal(const Store& store) { return store.getInt("Coins", 0); }

// Adds amount (negative lowers the total, as a level that ended in debt does) and returns the
// new total.
inline int32_t addToCoinTotal(Store& store, int32_t amount) { return store.addInt("Coins", amount); }

// Takes price from the total when the total covers it; false, with nothing written, when it does
// not. A total exactly equal to the price buys and leaves 0. A negative price, which would pay
// the player for a purchase, is refused.
inline bool spendFromCoinTotal(Store& store, int32_t price) { return store.takeInt("Coins", price); }

}  // namespace snack
