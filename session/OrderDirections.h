#pragma once
// What the level asks of its customers' orders beyond what they draw from the menu.
//
// The guided first order teaches one product: the first customer to order after it asks orders
// that entry alone, and while the guide runs the queue sends one customer at a time, so a newcomer
// following the hints is not met by a crowd. The level resets these at its start.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace snack {

class OrderDirections {
 public:
  // The next customer to order asks for entry (an order item's name) alone.
  void askFirstOrder(std::string entry);
  // Called by each customer as it draws its order: the asked entry, once, remembering customer;
  // else "".
  std::string takeFirstOrder(GameObject& customer);
  // Whether the asked entry has gone to a customer since the last ask.
  bool firstOrderTaken() const { return taken_; }
  // The customer who took it; null before, or once it has gone.
  GameObject* firstOrderCustomer() const { return customer_.get(); }
  // Forgets every direction: a new level starts without any.
  void reset() { *this = OrderDirections(); }

  // The queue sends one customer at a time.
  bool oneCustomerAtATime = false;

 private:
  std::string entry_;
  bool taken_ = false;
  Ref<GameObject> customer_;
};

}  // namespace snack
