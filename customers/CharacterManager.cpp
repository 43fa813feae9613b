/*
 * Fills a level with customers and feeds them to the seats until none are left. start() checks the
 * scene and records the usable templates; the copies drawn from them wait as inactive children of
 * the queue. A request for more customers starts a batch, and each step of it pairs a waiting
 * customer with a free seat, walks it in and starts its order on landing. Seats carry the shared
 * state: having a child marks one as taken, and the kinds of those children decide who may come
 * next. A departing customer reports back through seatLeft(), which retries a send that was held
 * back.
 */
#include "customers/CharacterManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "customers/CharacterController.h"
#include "customers/OrderEntry.h"
#include "level/CounterText.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/draw/skeleton.h"
#include "platform/time/tween.h"

namespace snack {

CharacterManager* CharacterManager::instance(Engine& engine) { return GameSession::of(engine).service<CharacterManager>(); }

namespace {

constexpr float kBatchDelay = 0.1f;
constexpr float kBetweenSends = 2.1f;

}  // namespace

// The draw is 0 or 1, so both sides are equally likely. Departing customers also call this just to
// advance the engine's random stream.
float randomOffScreenX(Engine& engine) {
  constexpr float kOffScreenX = 7.68f;  // just outside the view on either side
  return engine.random().range(0, 2) == 0 ? -kOffScreenX : kOffScreenX;
}


void CharacterManager::fields(FieldVisitor& v) {
  v.field("arrayOfTotalCharacter", arrayOfTotalCharacter);
  v.field("arrayOfCharacterSeats", arrayOfCharacterSeats);
}

void CharacterManager::awake() {
  GameSession& session = GameSession::of(engine());
  // Registered under both types: callers that need the lane or the order stream ask for the class,
  // others can use the CustomerQueue interface. onDestroy() must withdraw the same two.
  session.provide<CharacterManager>(*this);
  session.provide<CustomerQueue>(*this);
}

void CharacterManager::onDestroy() {
  GameSession::of(engine()).withdraw<CharacterManager>(*this);
  GameSession::of(engine()).withdraw<CustomerQueue>(*this);
}

void CharacterManager::update() { lane_.update(engine()); }

void CharacterManager::start() {
  Random& run = engine().random();
  // Two 30-bit draws form a 60-bit seed, one in bits 30 to 59 and the other in bits 0 to 29. The
  // cast comes before the shift because an int has no room for the result.
  orderDraws_.reseed(uint64_t(run.range(0, 1 << 30)) << 30 | uint64_t(run.range(0, 1 << 30)));
  // Must be settled before the customers are created below, since GenerateCharactersForThisScene()
  // does nothing while inert_ is set.
  inert_ = !checkScene();
  GameSession& session = GameSession::of(engine());
  // The product the level brings in is what its first customer orders (after the level's start
  // has cleared the directions of the level before).
  if (const GameObject* item = orderItemFor(session.level.newOrderEntry)) session.orders.askFirstOrder(item->name());
  GenerateCharactersForThisScene(session.level.numberOfCharacterApears);
}

bool CharacterManager::comesThisLevel(const GameObject& kind) const {
  const std::vector<std::string>& kinds = GameSession::of(engine()).level.customerKinds;
  return kinds.empty() || std::find(kinds.begin(), kinds.end(), kind.name()) != kinds.end();
}

void CharacterManager::checkLevelKinds() const {
  for (const std::string& wanted : GameSession::of(engine()).level.customerKinds) {
    const bool found = std::any_of(arrayOfTotalCharacter.begin(), arrayOfTotalCharacter.end(),
                                   [&](const Ref<GameObject>& kind) { return kind && kind->name() == wanted; });
    if (!found)
      engine().log().error(gameObject().name() + ": no customer template is the kind '" + wanted +
                           "' of the level's customer kinds");
  }
}

// Reports every fault of the scene's queue data by the object's name; true when the queue can run.
bool CharacterManager::checkScene() {
  Log& log = engine().log();
  const std::string& name = gameObject().name();
  // Holds positions in arrayOfTotalCharacter, not a count of good templates: if template 1 of
  // three is faulty, the list is 0 and 2.
  usableKinds_.clear();
  checkLevelKinds();
  for (size_t i = 0; i < arrayOfTotalCharacter.size(); ++i) {
    GameObject* kind = arrayOfTotalCharacter[i].get();
    if (!kind) {
      log.error(name + ": customer template " + std::to_string(i) + " is missing");
      continue;
    }
    const CharacterController* controller = kind->getComponent<CharacterController>();
    if (!controller) {
      log.error(kind->name() + ": customer template has no CharacterController");
      continue;
    }
    // The template check stands first, so faults are reported even for a kind this level does not
    // use.
    if (controller->checkTemplate(*kind, log) && comesThisLevel(*kind)) usableKinds_.push_back(int(i));
    checkOrderMenu(*kind, *controller);
  }
  bool seats = false;
  for (const Ref<GameObject>& seat : arrayOfCharacterSeats) seats = seats || bool(seat);
  bool playable = true;
  if (!seats) {
    log.error(name + ": the customer queue has no seats (arrayOfCharacterSeats)");
    playable = false;
  }
  // Two are needed because getAPureRandomCharacter() never repeats the last kind, and two
  // customers of one kind are not seated together.
  if (usableKinds_.size() < 2) {
    log.error(name + ": the customer queue needs at least two usable customer templates, has " +
              std::to_string(usableKinds_.size()));
    playable = false;
  }
  return playable;
}

// A missing entry is logged but does not make the template unusable or the queue inert.
void CharacterManager::checkOrderMenu(const GameObject& kind, const CharacterController& controller) const {
  for (const std::string& entry : GameSession::of(engine()).level.orderMenu)
    if (!OrderEntry::named(controller.arrayOfOrderItems, entry))
      engine().log().error(kind.name() + ": no order item is the entry '" + entry + "' of the level's order menu");
}

// Searches the templates in scene order and returns the first match, including from templates that
// failed the check or are not used in this level.
const GameObject* CharacterManager::orderItemFor(const std::string& entry) const {
  for (const Ref<GameObject>& kind : arrayOfTotalCharacter)
    if (const CharacterController* c = kind ? kind->getComponent<CharacterController>() : nullptr)
      if (const GameObject* item = OrderEntry::named(c->arrayOfOrderItems, entry)) return item;
  return nullptr;
}

void CharacterManager::GenerateCharactersForThisScene(int number) {
  if (inert_ || number <= 0) return;
  // Comparing with the room left, rather than adding number to created_, cannot overflow for a
  // huge request. With 995 created and 10 asked for, the room is 4 and four are made; at 999 the
  // loop makes none.
  if (number > kMaxCustomers - created_) {
    const int room = kMaxCustomers - created_;
    engine().log().error(gameObject().name() + ": " + std::to_string(number) + " more customers asked for, but a " +
                         "level has at most " + std::to_string(kMaxCustomers) + "; creating " + std::to_string(room));
    number = kMaxCustomers - created_;
  }
  created_ += number;
  GameObject& queue = gameObject();
  for (int n = 0; n < number; ++n) {
    const int i = getAPureRandomCharacter();
    // Waiting customers hang under the queue, not under a seat, so they do not make a seat look
    // taken.
    GameObject* customer = engine().instantiate(*arrayOfTotalCharacter[size_t(i)], &queue);
    customer->setLocalPosition({randomOffScreenX(engine()), customer->position().y, 0});
    arrayOfCharactersInScene.push_back(customer);
    // Remembers the template index for kindOf(), which finds a customer by its object and not by
    // its name.
    kinds_.emplace_back(customer, i);
  }
}

int CharacterManager::getAPureRandomCharacter() {
  // With a single usable kind the loop below would never end once that kind had been drawn.
  if (usableKinds_.size() < 2) return usableKinds_.empty() ? -1 : usableKinds_.front();
  int drawn;
  // Redraws until the kind differs from the last one. The indices in usableKinds_ are distinct, so
  // with two or more a different one exists; with exactly two, the kinds simply alternate.
  do {
    drawn = usableKinds_[size_t(engine().random().range(0, int(usableKinds_.size())))];
  } while (drawn == previousCharacterNumber);
  previousCharacterNumber = drawn;
  return drawn;
}

void CharacterManager::sendMoreCustomers() { startRoutine(SendRangeOfCharacters()); }

Routine CharacterManager::SendRangeOfCharacters() {
  if (inert_) co_return;
  co_await wait(kBatchDelay);
  engine().log().info("----------------------------------------------");
  // Counted after the wait, so it reflects seats taken or freed in the meantime.
  const size_t freeCount = freeSeats().size();
  if (arrayOfCharactersInScene.empty()) {
    size_t seats = 0;
    for (const Ref<GameObject>& seat : arrayOfCharacterSeats) seats += seat ? 1 : 0;
    // A seated customer or an uncollected coin bundle keeps its seat out of the count: with four
    // seats and one bundle, 3 differs from 4 and the level goes on until a later request. youLose
    // stops a second batch from ending the level again.
    if (freeCount == seats && !youLose) {
      youLose = true;
      engine().log().info("====== All Customers are served now ending the gameplay ======");
      if (GamePlay::instance(engine())) GamePlay::instance(engine())->setGameStates(GameState::End);
    }
    co_return;
  }
  // The upper end is excluded: a batch never fills every free seat, unless only one is free.
  // The draw is made in any case, so that the random sequence of a level stays the same.
  const int drawn = engine().random().range(1, int(freeCount));
  // Limited only after the draw, so the guided order uses up the same random number as a normal
  // batch.
  const int batch = GameSession::of(engine()).orders.oneCustomerAtATime ? std::min(drawn, 1) : drawn;
  for (int k = 0; k < batch; ++k) {
    // Another batch may have sent the last waiting customer during the pause below.
    if (arrayOfCharactersInScene.empty()) break;
    sendNextCharacterToFront();
    co_await wait(kBetweenSends);
  }
}

void CharacterManager::sendNextCharacterToFront() {
  // A customer destroyed while waiting (its scene object gone) cannot be sent.
  std::erase_if(arrayOfCharactersInScene, [](const Ref<GameObject>& c) { return !c; });
  const std::vector<GameObject*> open = freeSeats();
  if (arrayOfCharactersInScene.empty() || open.empty()) return;
  const auto next = firstUnseatedKind();
  if (next == arrayOfCharactersInScene.end()) {
    // The customer stays in the waiting list; only the number of owed sends is kept, for
    // seatLeft() to make up.
    ++heldBack_;
    return;
  }
  engine().log().info("=> Sending a new character inside the screen. :)");
  GameObject* seat = open[size_t(engine().random().range(0, int(open.size())))];
  // Copied before the erase, which invalidates next. The landing callback holds its own copy as
  // well.
  Ref<GameObject> customer = *next;
  arrayOfCharactersInScene.erase(next);

  // The seat is taken from here on, before the walk begins; behind the door post nearer the seat
  // the customer waits unseen until its stretch of the lane is clear.
  customer->setParent(seat);
  // Written after the erase, so the counter shows the customers still waiting, without the one now
  // walking in.
  writeCustomerCounter();
  const Vec3 at = customer->position();
  customer->setPosition({Walkway::doorNear(seat->position().x), at.y, at.z});
  // The first activation runs the controller's awake(), which finds the orderPanelAnimator that
  // the landing callback enables.
  customer->setActive(true);
  lane_.walk(engine(), *customer, seat->position(), [customer] {
    setSortingLayer(*customer, "Character_Layer");
    CharacterController* controller = customer->getComponent<CharacterController>();
    if (!controller) return;
    if (controller->orderPanelAnimator) controller->orderPanelAnimator->setEnabled(true);
    controller->startRoutine(controller->GenerateOrder());
  });
}

void CharacterManager::seatLeft() {
  if (heldBack_ == 0) return;
  // Lowered before the retry, because the retry raises it again if there is still no customer that
  // differs: 2 becomes 1 and then 2. One departure makes up for at most one held send.
  --heldBack_;
  sendNextCharacterToFront();
}

int CharacterManager::kindOf(const GameObject& customer) const {
  for (const auto& [made, kind] : kinds_)
    if (made.get() == &customer) return kind;
  return -1;
}

std::vector<Ref<GameObject>>::iterator CharacterManager::firstUnseatedKind() {
  std::vector<int> seated;
  // A child may be a coin bundle, for which kindOf() returns -1. It keeps its seat taken but
  // blocks no kind, so the same character can come back to another seat while the coins lie there.
  for (const Ref<GameObject>& seat : arrayOfCharacterSeats)
    for (size_t c = 0; seat && c < seat->childCount(); ++c)
      if (const int kind = kindOf(*seat->child(c)); kind >= 0) seated.push_back(kind);
  // The search follows the waiting order: with kinds 2, 0, 1 waiting and 2 seated, the customer of
  // kind 0 goes first and the one of kind 2 keeps its place.
  return std::find_if(arrayOfCharactersInScene.begin(), arrayOfCharactersInScene.end(), [&](const Ref<GameObject>& c) {
    return std::find(seated.begin(), seated.end(), kindOf(*c)) == seated.end();
  });
}

// Worked out afresh from the seats' children at each call, so no separate list of free seats can
// fall out of step with the scene. Missing seats are left out.
std::vector<GameObject*> CharacterManager::freeSeats() const {
  std::vector<GameObject*> open;
  for (const Ref<GameObject>& seat : arrayOfCharacterSeats)
    if (seat && seat->childCount() == 0) open.push_back(seat.get());
  return open;
}

void CharacterManager::writeCustomerCounter() const {
  if (MainScript* main = MainScript::instance(engine()); main && main->customerCounterText)
    setCounterValue(*main->customerCounterText, int(arrayOfCharactersInScene.size()));
}

}  // namespace snack
