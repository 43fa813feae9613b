#pragma once
// The level's customer queue as the coin bundles and the power-ups ask it for customers; the queue
// of the loaded level scene provides it (customers/CharacterManager.h).
namespace snack {

class CustomerQueue {
 public:
  virtual ~CustomerQueue() = default;
  // Starts a batch of waiting customers to free seats (or the level's end when nobody is left).
  virtual void sendMoreCustomers() = 0;
  // Appends number more customers to the waiting list.
  virtual void GenerateCharactersForThisScene(int number) = 0;
};

}  // namespace snack
