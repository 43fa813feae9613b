// One customer: serving on release, matching by product, patience and its angry band, the bill
// with its patience tip, and the departure.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "customer_fixture.h"
#include "kitchen/ObjectMover.h"
#include "platform/audio/audio.h"
#include "platform/scene/assets.h"
#include "platform/ui/ui_image.h"

namespace snack::test {
namespace {

class CharacterControllerTest : public CustomerFixture {
 protected:
  // Only the customers a test seats itself: a batch that a departure asks for finds nobody waiting.
  CharacterControllerTest() { MainSelectionScene::numberOfCharacterApears(engine) = 0; }

  // Puts the bar in the angry band and lets it run out; returns on the frame the departure begins.
  void runOutOfPatience(CharacterController& c) {
    c.remainingTime = kPatience * 0.2f;
    for (int i = 0; i < 60 * 20 && !c.customerGoingHome; ++i) frames(1);
    ASSERT_TRUE(c.customerGoingHome);
  }
  bool cheered() {
    for (const SoundEvent& e : engine.audio().history())
      if (e.clip == "cheer.wav") return true;
    return false;
  }
};

TEST(PatienceTip, TenAboveSevenTenthsFiveAboveFourTenthsElseNothing) {
  const struct {
    float fill;
    int tip;
  } cases[] = {{1.0f, 10}, {0.71f, 10}, {0.7f, 5}, {0.55f, 5}, {0.41f, 5}, {0.4f, 0}, {0.1f, 0}, {0.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(CharacterController::patienceTip(c.fill), c.tip) << "fill " << c.fill;
}

enum class Drag { SpringsBackAtOnce, StaysWhereDropped, KitchenObjectMover };

std::ostream& operator<<(std::ostream& os, Drag d) {
  return os << (d == Drag::SpringsBackAtOnce ? "SpringsBackAtOnce" : d == Drag::StaysWhereDropped ? "StaysWhereDropped" : "KitchenObjectMover");
}

class ServeOnReleaseTest : public CharacterControllerTest, public ::testing::WithParamInterface<Drag> {
 protected:
  // The customer is seated from the first frame; no starting page keeps the kitchen's items from
  // the finger.
  ServeOnReleaseTest() { main->StartingPage.reset(); }
  GameObject* carriedBurger() {
    const Drag drag = GetParam();
    GameObject* item = makeItem(kBurger, kBurgerPrice, "Cooked", drag == Drag::SpringsBackAtOnce);
    if (drag == Drag::KitchenObjectMover) {
      engine.destroy(item->getComponent<CarriedItem>());
      item->addComponent<ObjectMover>();
    }
    return item;
  }
};

// Whatever the item does on its own touch-up (back to its place at once, on the next frame, or
// not at all), it is taken on the frame the finger lifts over the customer, and not before.
TEST_P(ServeOnReleaseTest, TheItemIsTakenOnTheFrameTheFingerLifts) {
  startLevel();
  CharacterController* c = seatCustomer({"Burger", "Cola"});
  Ref<GameObject> item = carriedBurger();
  frames(1);

  pickUp(*item);
  moveOver(c->gameObject());
  frames(10);  // held over the customer: nothing is taken yet
  ASSERT_TRUE(item);
  EXPECT_EQ(c->arrayOfCustomerOrder.size(), 2u);
  const float patience = c->remainingTime;

  release(c->gameObject());
  EXPECT_FALSE(item);
  ASSERT_EQ(c->arrayOfCustomerOrder.size(), 1u);
  EXPECT_EQ(c->arrayOfCustomerOrder[0]->name(), "Cola");
  EXPECT_EQ(c->orderServed, 1);
  EXPECT_EQ(c->totalAmountToBePaid, kBurgerPrice);
  EXPECT_GT(c->remainingTime, patience + kPatience * 0.25f - 0.1f);
  EXPECT_EQ(logCount("An Item is being Touched With a character "), 1);
  EXPECT_TRUE(cheered());
  EXPECT_FALSE(c->customerGoingHome);
}

INSTANTIATE_TEST_SUITE_P(Drags, ServeOnReleaseTest,
                         ::testing::Values(Drag::SpringsBackAtOnce, Drag::StaysWhereDropped, Drag::KitchenObjectMover),
                         [](const auto& info) { return (std::ostringstream() << info.param).str(); });

struct RefusedCase {
  const char* name;
  const char* tag;
  int productId;
  bool overTheCustomer;
  bool orderOpen;
  bool looked;  // the customer looked for a match (and logged it)
  bool shakesHead;  // the customer refuses it: a head shake and a "no"
  friend std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }
};

class RefusedItemTest : public CharacterControllerTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused item stays the player's: it goes back where it was picked up, and the order, the bill
// and the patience are untouched. Given to a customer whose order is open, it is told "no" once,
// with a head shake that ends where it began.
TEST_P(RefusedItemTest, IsLeftAloneAndGoesBack) {
  const RefusedCase& p = GetParam();
  startLevel();
  CharacterController* c = seatCustomer({"Burger", "Cola"});
  c->customerReachedToTheLocation = p.orderOpen;
  Ref<GameObject> item = makeItem(p.productId, 99, p.tag);
  const Vec3 home = item->position();
  frames(1);

  carry(*item, p.overTheCustomer ? c->gameObject() : *seats[3]);
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->activeSelf());
  EXPECT_EQ(item->position(), home);
  EXPECT_EQ(c->arrayOfCustomerOrder.size(), 2u);
  EXPECT_EQ(c->orderServed, 0);
  EXPECT_EQ(c->totalAmountToBePaid, 0);
  EXPECT_EQ(logCount("An Item is being Touched With a character "), p.looked ? 1 : 0);
  EXPECT_FALSE(cheered());

  GameObject* head = c->gameObject().findChild("Head");
  int noSounds = 0;
  for (const SoundEvent& e : engine.audio().history()) noSounds += e.clip == "no.wav";
  EXPECT_EQ(noSounds, p.shakesHead ? 1 : 0);
  frames(5);
  EXPECT_EQ(head->localRotation() != 0, p.shakesHead);
  runFor(0.6f);
  EXPECT_EQ(head->localRotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RefusedItemTest,
    ::testing::Values(RefusedCase{"ReleasedElsewhere", "Cooked", kBurger, false, true, false, false},
                      RefusedCase{"OverCooked", "OverCooked", kBurger, true, true, false, true},
                      RefusedCase{"NotReady", "Untagged", kBurger, true, true, false, true},
                      RefusedCase{"NotOrdered", "Cooked", 99, true, true, true, true},
                      RefusedCase{"OrderNotShownYet", "Cooked", kBurger, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One item takes one icon: three identical icons need three items; the third completes the order,
// and the bill is the three prices plus the tip for a full bar.
TEST_F(CharacterControllerTest, ThreeIdenticalIconsNeedThreeItems) {
  startLevel();
  CharacterController* c = seatCustomer({"Burger", "Burger", "Burger"});
  for (int served = 1; served <= 3; ++served) {
    carry(*makeItem(kBurger, kBurgerPrice), c->gameObject());
    EXPECT_EQ(c->arrayOfCustomerOrder.size(), size_t(3 - served));
    EXPECT_EQ(c->orderServed, served);
    EXPECT_EQ(c->customerGoingHome, served == 3);
  }
  EXPECT_EQ(logCount("sending character to home as all order is served"), 1);
  EXPECT_EQ(c->totalAmountToBePaid, 3 * kBurgerPrice);

  // A fourth burger matches nothing and stays the player's; the customer leaves once.
  Ref<GameObject> extra = makeItem(kBurger, kBurgerPrice);
  carry(*extra, c->gameObject());
  EXPECT_TRUE(extra);
  runFor(1.0f);
  ASSERT_NE(bundleOn(0), nullptr);
  EXPECT_EQ(bundleOn(0)->ValueToAdd, 3 * kBurgerPrice + 10);
  EXPECT_EQ(seats[0]->childCount(), 1u);
}

struct BillCase {
  float fill;  // of the bar when the last item is served
  int tip;
  friend std::ostream& operator<<(std::ostream& os, const BillCase& c) { return os << "fill " << c.fill; }
};

class BillTest : public CharacterControllerTest, public ::testing::WithParamInterface<BillCase> {};

// The tip goes by the bar as it stood when the departure began, before the last item's patience.
TEST_P(BillTest, IsThePricesServedPlusTheTipForTheBar) {
  startLevel();
  CharacterController* c = seatCustomer({"Cola"});
  c->remainingTime = kPatience * GetParam().fill + 1.0f / 60;
  frames(1);
  carry(*makeItem(kCola, kColaPrice), c->gameObject());
  runFor(1.1f);
  ASSERT_NE(bundleOn(0), nullptr);
  EXPECT_EQ(bundleOn(0)->ValueToAdd, kColaPrice + GetParam().tip);

  // Beside the bundle, what it is worth: the items, then the tip, and gone again after a moment.
  Ref<GameObject> label = engine.find("PaymentLabel");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->parent(), nullptr);  // the seat stays the bundle's alone
  EXPECT_EQ(textOf(label.get(), "Amount"), "+" + std::to_string(kColaPrice));
  EXPECT_EQ(textOf(label.get(), "Tip"), GetParam().tip ? "+" + std::to_string(GetParam().tip) + " tip" : "");
  runFor(2.0f);
  EXPECT_FALSE(label);
}

INSTANTIATE_TEST_SUITE_P(Fills, BillTest,
                         ::testing::Values(BillCase{0.95f, 10}, BillCase{0.72f, 10}, BillCase{0.68f, 5}, BillCase{0.42f, 5},
                                           BillCase{0.38f, 0}, BillCase{0.2f, 0}));

// Served in the angry band, the bar goes back above 0.3 and the customer shows "_IDLE" again, but
// it stays angry: when the bar runs out it leaves, and pays for what it had.
TEST_F(CharacterControllerTest, AnAngryCustomerStaysAngryAfterItsBarIsLifted) {
  startLevel();
  CharacterController* c = seatCustomer({"Burger", "Cola"});
  c->remainingTime = kPatience * 0.25f;
  frames(1);
  EXPECT_EQ(c->characterAnimator->currentState(), "Customer_ANGRY");
  EXPECT_TRUE(c->customerIsAngry);

  carry(*makeItem(kBurger, kBurgerPrice), c->gameObject());
  frames(1);
  EXPECT_GT(c->timerBarImage->fillAmount, 0.3f);
  EXPECT_EQ(c->characterAnimator->currentState(), "Customer_IDLE");
  EXPECT_TRUE(c->customerIsAngry);

  for (int i = 0; i < 60 * 20 && !c->customerGoingHome; ++i) frames(1);
  EXPECT_TRUE(c->stop);
  EXPECT_EQ(logCount("--------------- Meri Waja se--------------"), 1);
  EXPECT_EQ(c->timerBarImage->fillAmount, 0.0f);
  runFor(1.1f);
  ASSERT_NE(bundleOn(0), nullptr);
  EXPECT_EQ(bundleOn(0)->ValueToAdd, kBurgerPrice);
}

// Only a customer that has been in the angry band leaves by patience: below the band's end the
// bar asks for no state, and an empty bar alone sends nobody home.
TEST_F(CharacterControllerTest, OnlyAnAngryCustomerLeavesByPatience) {
  startLevel();
  CharacterController* c = seatCustomer({"Burger"});
  c->remainingTime = kPatience * 0.05f;  // below the band without passing through it
  runFor(3.0f);
  EXPECT_FALSE(c->customerIsAngry);
  EXPECT_FALSE(c->customerGoingHome);
  EXPECT_EQ(c->timerBarImage->fillAmount, 0.0f);
}

struct LateServeCase {
  float secondsIntoDeparture;
  bool counts;
  friend std::ostream& operator<<(std::ostream& os, const LateServeCase& c) { return os << c.secondsIntoDeparture << " s in"; }
};

class LateServeTest : public CharacterControllerTest, public ::testing::WithParamInterface<LateServeCase> {};

// Leaving angry, the customer still takes items until it settles its bill one second in; an item
// given then is paid on the bundle. After that items are refused, so none is eaten unpaid, and a
// customer that paid nothing asks the queue for more customers.
TEST_P(LateServeTest, ItemsCountUntilTheBillIsSettled) {
  startLevel();
  CharacterController* c = seatCustomer({"Burger", "Cola"});
  runOutOfPatience(*c);
  const int batches = batchesStarted();
  runFor(GetParam().secondsIntoDeparture - 2.0f / 60);  // the carry's release is its third frame
  Ref<GameObject> item = makeItem(kBurger, kBurgerPrice);
  carry(*item, c->gameObject());
  EXPECT_EQ(bool(item), !GetParam().counts);

  runFor(3.2f - GetParam().secondsIntoDeparture);
  if (GetParam().counts) {
    ASSERT_NE(bundleOn(0), nullptr);
    EXPECT_EQ(bundleOn(0)->ValueToAdd, kBurgerPrice);
    EXPECT_EQ(batchesStarted(), batches);
  } else {
    EXPECT_EQ(seats[0]->childCount(), 0u);
    EXPECT_EQ(batchesStarted(), batches + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Times, LateServeTest, ::testing::Values(LateServeCase{0.5f, true}, LateServeCase{1.5f, false}));

// Unserved, the customer leaves no bundle: its seat is free as it walks away, and 2 s into the
// walk it asks the queue for more customers, just before it goes.
TEST_F(CharacterControllerTest, AnUnservedCustomerAsksForABatchAfterItsWalk) {
  startLevel();
  CharacterController* c = seatCustomer({"Cola"});
  Ref<GameObject> customer = &c->gameObject();
  runOutOfPatience(*c);
  const int batches = batchesStarted();

  runFor(1.0f + 1.9f);
  EXPECT_EQ(seats[0]->childCount(), 0u);
  ASSERT_TRUE(customer);
  EXPECT_EQ(customer->parent(), nullptr);
  EXPECT_EQ(customer->findChild("Body")->getComponent<SkeletonPart>()->sortingLayer, "CharacterBack_Layer");
  EXPECT_EQ(batchesStarted(), batches);

  runFor(0.3f);
  EXPECT_EQ(batchesStarted(), batches + 1);
  EXPECT_FALSE(customer);
  EXPECT_EQ(seats[0]->childCount(), 0u);
}

// With the time stopper used before the customer came in, the bar never drains; the tip then goes
// by the bar as the template shows it (full).
TEST_F(CharacterControllerTest, TheTimeStopperKeepsTheCustomerWaiting) {
  startLevel();
  main->isTimeStopperUse = true;
  CharacterController* c = seatCustomer({"Burger"});
  runFor(2 * kPatience);
  EXPECT_EQ(c->remainingTime, kPatience);
  EXPECT_FALSE(c->customerGoingHome);
  carry(*makeItem(kBurger, kBurgerPrice), c->gameObject());
  runFor(1.1f);
  ASSERT_NE(bundleOn(0), nullptr);
  EXPECT_EQ(bundleOn(0)->ValueToAdd, kBurgerPrice + 10);
}

// The bubble is drawn for the icons it holds: it grows as the order comes in, one icon at a time,
// and shrinks as each is served, at each sprite's own size; the icons close up in its middle.
TEST_F(CharacterControllerTest, TheBubbleGrowsWithTheOrderAndShrinksAsItIsServed) {
  SpriteAsset sprites[3];
  for (int n = 0; n < 3; ++n) {
    sprites[n].path = "bubble_" + std::to_string(n + 1) + ".svg";
    sprites[n].width = 111 + 97 * float(n);
    sprites[n].height = 150;
    sprites[n].pixelsPerUnit = 100;
  }
  auto withBubble = [&](CharacterController& c) {
    GameObject* bubble = engine.createObject("Bubble", c.gameObject().findChild("Canvas"));
    c.orderBubble = bubble->addComponent<Image>();
    c.orderBubble->raycastTarget = false;  // touches reach the world, as a bubble's must
    c.bubbleSprites = {&sprites[0], &sprites[1], &sprites[2]};
    return c.orderBubble.get();
  };
  startLevel();
  // Served: three icons, then two, then one.
  CharacterController* c = seatCustomer({"Burger", "Cola", "Burger"});
  Image* bubble = withBubble(*c);
  carry(*makeItem(kCola, kColaPrice), c->gameObject());
  ASSERT_EQ(c->arrayOfCustomerOrder.size(), 2u);
  EXPECT_EQ(bubble->sprite, &sprites[1]);
  EXPECT_FLOAT_EQ(bubble->size.x, 2.08f);
  EXPECT_FLOAT_EQ(bubble->size.y, 1.5f);
  EXPECT_FLOAT_EQ(c->arrayOfCustomerOrder[0]->localPosition().x, -c->orderItemSpacing / 2);
  EXPECT_FLOAT_EQ(c->arrayOfCustomerOrder[1]->localPosition().x, c->orderItemSpacing / 2);
  carry(*makeItem(kBurger, kBurgerPrice), c->gameObject());
  EXPECT_EQ(bubble->sprite, &sprites[0]);
  EXPECT_FLOAT_EQ(bubble->size.x, 1.11f);
  EXPECT_FLOAT_EQ(c->arrayOfCustomerOrder[0]->localPosition().x, 0);

  // Coming in: after each icon the bubble is the one for the icons shown so far.
  GameObject* customer = engine.instantiate(*kinds[0], seats[1]);
  customer->setLocalPosition({0, 0, 0});
  customer->setActive(true);
  auto* arriving = customer->getComponent<CharacterController>();
  Image* grown = withBubble(*arriving);
  arriving->startRoutine(arriving->GenerateOrder());
  runFor(2.0f);
  ASSERT_FALSE(arriving->arrayOfCustomerOrder.empty());
  EXPECT_EQ(grown->sprite, &sprites[arriving->arrayOfCustomerOrder.size() - 1]);
}

// A customer whose template has no order items reports it by name when it comes in and then does
// nothing at all: no order, no patience, no serving.
TEST_F(CharacterControllerTest, ACustomerWithoutOrderItemsStaysInert) {
  kinds[2]->getComponent<CharacterController>()->arrayOfOrderItems.clear();
  startLevel();
  GameObject* customer = engine.instantiate(*kinds[2], seats[3]);
  customer->setLocalPosition({0, 0, 0});
  customer->setActive(true);
  EXPECT_TRUE(hasError("Grandpa: customer template has no order items"));
  auto* c = customer->getComponent<CharacterController>();
  c->startRoutine(c->GenerateOrder());
  runFor(2.0f);
  EXPECT_TRUE(c->arrayOfCustomerOrder.empty());
  EXPECT_FALSE(c->customerReachedToTheLocation);
  c->customerReachedToTheLocation = true;
  Ref<GameObject> item = makeItem(kBurger, kBurgerPrice);
  carry(*item, *customer);
  EXPECT_TRUE(item);
  EXPECT_FALSE(c->customerGoingHome);
}

}  // namespace
}  // namespace snack::test
