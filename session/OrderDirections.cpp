/*
 * Hands the asked order entry to the first customer that takes it, once for each ask.
 */
#include "session/OrderDirections.h"

namespace snack {

void OrderDirections::askFirstOrder(std::string entry) {
  entry_ = std::move(entry);
  taken_ = false;
  customer_.reset();
}

std::string OrderDirections::takeFirstOrder(GameObject& customer) {
  if (taken_ || entry_.empty()) return {};
  taken_ = true;
  customer_ = &customer;
  return entry_;
}

}  // namespace snack
