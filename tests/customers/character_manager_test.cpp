// The customer queue: creating the level's customers, the no-repeat draw, batches to free seats,
// the level's end when nobody is left, and scene faults found at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "customer_fixture.h"
#include "session/GameSession.h"

namespace snack::test {
namespace {

using CharacterManagerTest = CustomerFixture;

constexpr const char* kAllServed = "====== All Customers are served now ending the gameplay ======";
constexpr float kBatchTime = 0.1f + 3 * 2.1f;  // the longest batch: three sends

TEST_F(CharacterManagerTest, ALevelWithoutCustomersEndsOnTheFirstBatch) {
  MainSelectionScene::numberOfCharacterApears(engine) = 0;
  play();
  EXPECT_EQ(state(), GameState::End);
  EXPECT_EQ(logCount(kAllServed), 1);

  // youLose: a later batch finds the same and ends nothing again.
  queue->sendMoreCustomers();
  runFor(0.2f);
  EXPECT_EQ(logCount(kAllServed), 1);
  EXPECT_TRUE(queue->youLose);
}

// Every customer is a full copy of its template made at the start: a count from data beyond the
// queue's cap would exhaust memory (2147483647 never ends), so the queue creates up to the cap.
TEST_F(CharacterManagerTest, ACustomerCountBeyondTheCapCreatesTheCapWithAnError) {
  MainSelectionScene::numberOfCharacterApears(engine) = 2147483647;
  frames(1);
  EXPECT_EQ(queue->arrayOfCharactersInScene.size(), size_t(CharacterManager::kMaxCustomers));
  queue->GenerateCharactersForThisScene(3);  // the power-up on a full level
  EXPECT_EQ(queue->arrayOfCharactersInScene.size(), size_t(CharacterManager::kMaxCustomers));
  int errors = 0;
  for (const std::string& line : engine.log().lines())
    errors += line.find("ERROR: ") == 0 && line.find("a level has at most 999") != std::string::npos;
  EXPECT_EQ(errors, 2);
}

// Taps on the start button while its page shrinks away, and after: one batch, one level start.
TEST_F(CharacterManagerTest, StartPressedSeveralTimesSendsOneBatch) {
  startLevel();
  runFor(0.7f);
  for (int tap = 0; tap < 3; ++tap) {
    ui->GameStartButton();
    runFor(0.1f);
  }
  runFor(0.5f);
  ASSERT_EQ(state(), GameState::Playing);
  ui->GameStartButton();
  runFor(1.0f);
  EXPECT_EQ(batchesStarted(), 1);
  EXPECT_EQ(state(), GameState::Playing);
}

// A sent customer takes its seat at once, jumps there, comes to the front, orders, and only then
// accepts items and starts its patience.
TEST_F(CharacterManagerTest, ASentCustomerTakesItsSeatLandsAndOrders) {
  MainSelectionScene::numberOfCharacterApears(engine) = 2;
  queue->arrayOfCharacterSeats = {seats[2]};
  startLevel();
  ASSERT_EQ(queue->arrayOfCharactersInScene.size(), 2u);
  GameObject* customer = queue->arrayOfCharactersInScene.front().get();
  EXPECT_FALSE(customer->activeSelf());
  EXPECT_EQ(customer->parent(), &queue->gameObject());
  EXPECT_FLOAT_EQ(std::abs(customer->localPosition().x), 7.68f);

  queue->sendNextCharacterToFront();
  EXPECT_EQ(customer->parent(), seats[2]);
  EXPECT_TRUE(customer->activeSelf());
  EXPECT_EQ(main->customerCounterText->text, "1");
  auto* controller = customer->getComponent<CharacterController>();
  EXPECT_FALSE(controller->orderPanelAnimator->enabled());

  runFor(2.0f);
  frames(1);
  EXPECT_EQ(customer->position(), seats[2]->position());
  EXPECT_EQ(customer->findChild("Body")->getComponent<SkeletonPart>()->sortingLayer, "Character_Layer");
  EXPECT_EQ(customer->findChild("Head/FaceAngry")->getComponent<SkeletonPart>()->sortingLayer, "Character_Layer");
  EXPECT_TRUE(controller->orderPanelAnimator->enabled());
  EXPECT_FALSE(controller->customerReachedToTheLocation);

  runFor(0.9f + 0.2f * 3 + 0.5f);
  const size_t ordered = controller->arrayOfCustomerOrder.size();
  EXPECT_GE(ordered, 1u);
  EXPECT_LE(ordered, 3u);
  for (const Ref<GameObject>& icon : controller->arrayOfCustomerOrder) {
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(icon->name() == "Burger" || icon->name() == "Cola") << icon->name();
    EXPECT_EQ(icon->parent(), controller->orderPanelParent.get());
    EXPECT_EQ(icon->localScale(), (Vec3{1, 1, 1}));
  }
  EXPECT_TRUE(controller->customerReachedToTheLocation);
  EXPECT_TRUE(controller->timeStart);

  // The only seat is taken: a second send finds none.
  queue->sendNextCharacterToFront();
  EXPECT_EQ(queue->arrayOfCharactersInScene.size(), 1u);
}

// Why: the same character sat at two or three seats at once. A customer whose character is seated
// waits in the queue, and goes as soon as that character has left its seat.
TEST_F(CharacterManagerTest, ACharacterAlreadySeatedWaitsUntilItLeavesItsSeat) {
  MainSelectionScene::numberOfCharacterApears(engine) = 3;  // the two kinds alternate: A, B, A
  startLevel();
  ASSERT_EQ(queue->arrayOfCharactersInScene.size(), 3u);
  GameObject* first = queue->arrayOfCharactersInScene[0].get();
  GameObject* third = queue->arrayOfCharactersInScene[2].get();
  queue->sendNextCharacterToFront();
  queue->sendNextCharacterToFront();
  queue->sendNextCharacterToFront();  // two seats are free, but A sits already
  EXPECT_EQ(queue->arrayOfCharactersInScene.size(), 1u);
  EXPECT_EQ(third->parent(), &queue->gameObject());
  runFor(2.5f);  // both seated

  first->getComponent<CharacterController>()->startRoutine(first->getComponent<CharacterController>()->SendCustomerToHome());
  runFor(1.1f);  // the bill settled, it has stood up
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_TRUE(queue->arrayOfCharactersInScene.empty());
  ASSERT_NE(third->parent(), &queue->gameObject());
  EXPECT_EQ(third->parent()->parent()->name(), "Seats");
}

struct TemplateCase {
  int kinds;
  friend std::ostream& operator<<(std::ostream& os, const TemplateCase& c) { return os << c.kinds << " kinds"; }
};

class TemplateDrawTest : public CustomerFixture, public ::testing::WithParamInterface<TemplateCase> {};

// Two customers created one after the other never share a template, across the power-up's three
// extra customers too; with two kinds they alternate.
TEST_P(TemplateDrawTest, ConsecutiveCustomersNeverRepeatAKind) {
  queue->arrayOfTotalCharacter.assign(kinds.begin(), kinds.begin() + GetParam().kinds);
  MainSelectionScene::numberOfCharacterApears(engine) = 12;
  startLevel();
  queue->GenerateCharactersForThisScene(3);
  queue->GenerateCharactersForThisScene(0);
  queue->GenerateCharactersForThisScene(-2);

  const auto& waiting = queue->arrayOfCharactersInScene;
  ASSERT_EQ(waiting.size(), 15u);
  for (size_t i = 1; i < waiting.size(); ++i)
    EXPECT_NE(waiting[i - 1]->name(), waiting[i]->name()) << "customers " << i - 1 << " and " << i;
  for (int i = 0; i < 500; ++i) {
    const int before = queue->previousCharacterNumber;
    const int drawn = queue->getAPureRandomCharacter();
    ASSERT_NE(drawn, before);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, GetParam().kinds);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TemplateDrawTest, ::testing::Values(TemplateCase{2}, TemplateCase{3}));

struct BatchCase {
  int freeSeats;
  int fewest, most;  // customers one batch sends
  friend std::ostream& operator<<(std::ostream& os, const BatchCase& c) { return os << c.freeSeats << " free"; }
};

class BatchSizeTest : public CustomerFixture, public ::testing::WithParamInterface<BatchCase> {};

// A batch sends 1 to |free| - 1 customers (one when only one seat is free): never fills every
// free seat, so two free seats get exactly one customer.
TEST_P(BatchSizeTest, ABatchLeavesAFreeSeat) {
  const BatchCase c = GetParam();
  MainSelectionScene::numberOfCharacterApears(engine) = 40;
  for (int s = c.freeSeats; s < 4; ++s) occupy(s);
  startLevel();
  for (int round = 0; round < 8; ++round) {
    const size_t before = queue->arrayOfCharactersInScene.size();
    queue->sendMoreCustomers();
    runFor(kBatchTime + 0.1f);
    const int sent = int(before - queue->arrayOfCharactersInScene.size());
    EXPECT_GE(sent, c.fewest) << "round " << round;
    EXPECT_LE(sent, c.most) << "round " << round;
    EXPECT_EQ(main->customerCounterText->text, std::to_string(queue->arrayOfCharactersInScene.size()));
    // Clear the seats the batch filled, for the next round.
    for (int s = 0; s < c.freeSeats; ++s)
      if (GameObject* customer = seated(seats[size_t(s)])) engine.destroy(customer);
    frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Seats, BatchSizeTest,
                         ::testing::Values(BatchCase{0, 0, 0}, BatchCase{1, 1, 1}, BatchCase{2, 1, 1}, BatchCase{4, 1, 3}));

// A newcomer following the guided first order meets one customer at a time, not a crowd.
TEST_F(CharacterManagerTest, WhileTheLevelAsksForOneAtATimeABatchIsOneCustomer) {
  MainSelectionScene::numberOfCharacterApears(engine) = 40;
  startLevel();
  GameSession::of(engine).orders.oneCustomerAtATime = true;
  int most = 0;
  for (int round = 0; round < 8; ++round) {
    const size_t before = queue->arrayOfCharactersInScene.size();
    queue->sendMoreCustomers();
    runFor(kBatchTime + 0.1f);
    most = std::max(most, int(before - queue->arrayOfCharactersInScene.size()));
    for (GameObject* seat : seats)
      if (GameObject* customer = seated(seat)) engine.destroy(customer);
    frames(1);
  }
  EXPECT_EQ(most, 1);
}

// A paid customer's bundle keeps its seat: the last batch does not end the level until the
// bundle is collected, and the collection's own batch then ends it.
TEST_F(CharacterManagerTest, AnUncollectedBundleKeepsTheLevelGoing) {
  MainSelectionScene::numberOfCharacterApears(engine) = 1;
  queue->arrayOfCharacterSeats = {seats[1]};
  play();
  runFor(2.0f + 0.9f + 0.6f + 0.1f);
  auto* customer = seated(seats[1])->getComponent<CharacterController>();
  ASSERT_TRUE(customer->customerReachedToTheLocation);
  std::vector<int> wanted;
  for (const Ref<GameObject>& icon : customer->arrayOfCustomerOrder) wanted.push_back(icon->getComponent<ProductDetails>()->ProductID);
  for (int id : wanted) carry(*makeItem(id, 1), customer->gameObject());
  runFor(3.2f);
  ASSERT_NE(bundleOn(1), nullptr);
  EXPECT_TRUE(queue->arrayOfCharactersInScene.empty());

  queue->sendMoreCustomers();
  runFor(0.2f);
  EXPECT_EQ(state(), GameState::Playing);

  tap(bundleOn(1)->gameObject());
  runFor(0.5f);
  EXPECT_EQ(state(), GameState::End);
  EXPECT_EQ(logCount(kAllServed), 1);
}

// A level that names its customer kinds gets only those; without names every kind comes.
TEST_F(CharacterManagerTest, OnlyTheLevelsCustomerKindsCome) {
  queue->arrayOfTotalCharacter = {kinds[0], kinds[1], kinds[2]};
  GameSession::of(engine).level.customerKinds = {"Grandpa", "Kid"};
  MainSelectionScene::numberOfCharacterApears(engine) = 12;
  play();
  std::set<std::string> came;
  for (const Ref<GameObject>& customer : queue->arrayOfCharactersInScene) came.insert(customer->name());
  for (GameObject* seat : seats)
    if (GameObject* customer = seated(seat)) came.insert(customer->name());
  EXPECT_EQ(came, (std::set<std::string>{"Grandpa", "Kid"}));
}

// Scene faults found when the queue starts: each is one error line naming the object, and
// nothing crashes. A broken template is left out of the draw; a queue without seats or without
// two usable templates stays inert (it neither sends customers nor ends the level).
using Kinds = std::vector<GameObject*>;

struct FaultCase {
  const char* name;
  std::function<void(Kinds& kinds, CharacterManager& queue)> breakScene;
  const char* error;
  bool queueRuns;
  friend std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }
};

class SceneFaultTest : public CustomerFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaultTest, IsReportedAtLoadAndNeverCrashes) {
  const FaultCase& c = GetParam();
  queue->arrayOfTotalCharacter = {kinds[0], kinds[1], kinds[2]};
  c.breakScene(kinds, *queue);
  MainSelectionScene::numberOfCharacterApears(engine) = 6;
  play();
  EXPECT_TRUE(hasError(c.error)) << "expected an error with: " << c.error;
  if (c.queueRuns) {
    std::vector<GameObject*> created;
    for (const Ref<GameObject>& customer : queue->arrayOfCharactersInScene) created.push_back(customer.get());
    for (GameObject* seat : seats)
      if (GameObject* customer = seated(seat)) created.push_back(customer);
    EXPECT_EQ(created.size(), 6u);
    for (GameObject* customer : created) EXPECT_NE(customer->name(), "Girl");
  } else {
    EXPECT_TRUE(queue->arrayOfCharactersInScene.empty());
    runFor(kBatchTime);
    EXPECT_EQ(state(), GameState::Playing);
    for (GameObject* seat : seats) EXPECT_EQ(seat->childCount(), 0u);
  }
}

void renameChild(GameObject& kind, const char* path) { kind.findChild(path)->setName("Renamed"); }

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFaultTest,
    ::testing::Values(
        FaultCase{"NoSeats", [](Kinds&, CharacterManager& q) { q.arrayOfCharacterSeats.clear(); }, "CustomerQueue: the customer queue has no seats", false},
        FaultCase{"OneTemplate", [](Kinds& k, CharacterManager& q) { q.arrayOfTotalCharacter = {k[0]}; }, "CustomerQueue: the customer queue needs at least two", false},
        FaultCase{"NoTemplates", [](Kinds&, CharacterManager& q) { q.arrayOfTotalCharacter.clear(); }, "CustomerQueue: the customer queue needs at least two", false},
        FaultCase{"NoOrderItems", [](Kinds& k, CharacterManager&) { k[1]->getComponent<CharacterController>()->arrayOfOrderItems.clear(); }, "Girl: customer template has no order items", true},
        FaultCase{"BundleWithoutCoinsStack", [](Kinds& k, CharacterManager&) { renameChild(*k[1], "CoinBundle/CoinsStack"); }, "CoinBundle: coin bundle has no child \"CoinsStack\"", true},
        FaultCase{"BundleWithoutCoinsPS", [](Kinds& k, CharacterManager&) { renameChild(*k[1], "CoinBundle/CoinsPS"); }, "CoinBundle: coin bundle has no child \"CoinsPS\"", true},
        FaultCase{"AKindNoTemplateIs", [](Kinds&, CharacterManager& q) {
          GameSession::of(q.engine()).level.customerKinds = {"Kid", "Grandpa", "Ghost"};
        }, "CustomerQueue: no customer template is the kind 'Ghost' of the level's customer kinds", true},
        FaultCase{"OneKindNamed", [](Kinds&, CharacterManager& q) {
          GameSession::of(q.engine()).level.customerKinds = {"Kid"};
        }, "CustomerQueue: the customer queue needs at least two", false},
        FaultCase{"TwoBrokenOfThree", [](Kinds& k, CharacterManager&) {
          k[1]->getComponent<CharacterController>()->arrayOfOrderItems.clear();
          k[2]->getComponent<CharacterController>()->coinBundleTemplate.reset();
        }, "Grandpa: customer template has no coin bundle template", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snack::test
