#pragma once
// The customer queue of a level scene: it creates the level's customers off-screen, sends them in
// small random batches to free seats, and ends the level when nobody waits and every seat is empty.
// While the level asks for one customer at a time (the guided first order), a batch is one.
//
// A seat is free when it has no child: a seated customer is a child of its seat, and so is the
// coin bundle a paid customer leaves there until the player taps it. Several batches may run at
// once; each one decides from the seats and the waiting list as it finds them at every step, so no
// customer is sent twice and no seat is given twice.
//
// Seated customers differ: a customer is sent only while no seat holds one copied from the same
// template, so the same character never sits at two seats at once; the first waiting customer
// that differs goes, and when none does the send is held back until a customer leaves its seat. The customers walk in
// and out along the queue's lane (Walkway.h), keeping their distance.
//
// The orders come from a random stream of their own, seeded from the engine's when the level
// starts: the n-th order of a level is the same however the kitchen plays until then, so two
// players (or one kitchen with and without an upgrade) on the same run meet the same orders,
// while a restart, which the engine's stream has moved past, brings others.
//
// The queue checks its templates when it starts: a template that cannot play (no order items, no
// valid coin bundle) is reported and never drawn, and so is an entry of the level's order menu that
// no order item of a template carries (such a customer draws from all of its items). A level that
// names its customer kinds draws only the templates of those names; a name no template has is
// reported. With no seat or fewer than two usable templates the queue reports it and stays inert:
// it creates and sends nobody, and the countdown ends the level.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/time/routine.h"
#include "platform/time/time.h"
#include "customers/Walkway.h"
#include "session/CustomerQueue.h"

namespace snack {

class CharacterController;
class Engine;

class Tween;

// The x of a side just outside the view, drawn at random: where a new customer waits.
float randomOffScreenX(Engine& engine);

class CharacterManager final : public Component, public CustomerQueue {
 public:
  // The queue of the loaded level scene; null when none is loaded.
  static CharacterManager* instance(Engine& engine);
  // The most customers one level creates (power-ups included): what the three-digit customer
  // counter shows. Every customer is a full copy of its template made at the start, so a count
  // from data is capped here rather than exhausting memory.
  static constexpr int kMaxCustomers = 999;

  SNACK_COMPONENT(CharacterManager)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Appends number more customers to the waiting list, off-screen and inactive; nothing for
  // number <= 0, or before the queue has started (it creates the level's own customers then).
  // Beyond kMaxCustomers in the level it creates up to the cap and logs an error.
  // Called at scene start and by the three-extra-customers power-up.
  void GenerateCharactersForThisScene(int number) override;
  // The template index for the next customer: never the one drawn last.
  int getAPureRandomCharacter();
  // Starts a batch (SendRangeOfCharacters) on the queue itself, so that it outlives the customer,
  // the coin bundle or the page that asked for it.
  void sendMoreCustomers() override;
  // Sends a batch of waiting customers to free seats, or ends the level when nobody waits and
  // every seat is free. Start it through sendMoreCustomers().
  Routine SendRangeOfCharacters();
  // Sends the first waiting customer unlike every seated one to a random free seat, in by the door
  // nearer the seat; nothing when no waiting customer differs or no seat is free.
  void sendNextCharacterToFront();
  // A customer has left its seat: a send held back because every waiting customer's character
  // was seated is made now.
  void seatLeft();
  // The lane the level's customers walk along.
  Walkway& lane() { return lane_; }
  // Where the customers' orders are drawn from (see the top of this file).
  Random& orderDraws() { return orderDraws_; }
  // The order-item template of the entry named entry on this level's customers, or null.
  const GameObject* orderItemFor(const std::string& entry) const override;

  // Set by the level scene.
  std::vector<Ref<GameObject>> arrayOfTotalCharacter;  // customer templates, stored inactive
  std::vector<Ref<GameObject>> arrayOfCharacterSeats;

  // State of this level.
  std::vector<Ref<GameObject>> arrayOfCharactersInScene;  // the waiting list, first is sent next
  int previousCharacterNumber = -1;
  bool youLose = false;  // the queue has ended the level

 private:
  bool checkScene();
  void checkOrderMenu(const GameObject& kind, const CharacterController& controller) const;
  std::vector<GameObject*> freeSeats() const;
  // The template a customer of this level was copied from; -1 for one the queue did not make.
  int kindOf(const GameObject& customer) const;
  // The first waiting customer whose kind no seat holds, or the end of the waiting list.
  std::vector<Ref<GameObject>>::iterator firstUnseatedKind();
  void writeCustomerCounter() const;
  // Whether the level's customer kinds (empty: every kind) include this template.
  bool comesThisLevel(const GameObject& kind) const;
  // One error line for each of the level's customer kinds no template is.
  void checkLevelKinds() const;

  bool inert_ = true;              // until start() has found the scene playable
  Random orderDraws_;
  int created_ = 0;                // customers created in this level
  std::vector<int> usableKinds_;   // indices into arrayOfTotalCharacter that passed the check
  std::vector<std::pair<Ref<GameObject>, int>> kinds_;  // each customer made, and its template
  int heldBack_ = 0;  // sends held back for a character already seated
  Walkway lane_;
};

}  // namespace snack
