#pragma once
// The level's customer queue as the coin bundles and the power-ups ask it for customers, and the
// starting page for the order icon of a product; the queue of the loaded level scene provides it
// (customers/CharacterManager.h).
#include <string>

namespace snack {

class GameObject;

class CustomerQueue {
 public:
  virtual ~CustomerQueue() = default;
  // Starts a batch of waiting customers to free seats (or the level's end when nobody is left).
  virtual void sendMoreCustomers() = 0;
  // Appends number more customers to the waiting list.
  virtual void GenerateCharactersForThisScene(int number) = 0;
  // The order-item template of the entry named entry on the level's customers, or null.
  virtual const GameObject* orderItemFor(const std::string& entry) const = 0;
};

}  // namespace snack
