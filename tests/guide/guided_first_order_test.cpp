// The guided first order: shown on level 1 only until done once, only while playing, advancing
// as the player does each step (or did it ahead of the hint), holding the clock until its order is
// served and the burning of what is fried meanwhile, and offered again from level 1's starting page
// (never restarted by "How to play").
#include <gtest/gtest.h>

#include "customers/CharacterController.h"
#include "economy/InstructionPanel.h"
#include "guide/GuidedFirstOrder.h"
#include "tests/level/level_fixture.h"
#include "session/GameSession.h"
#include "platform/ui/ui_button.h"

namespace snack::test {
namespace {

class GuidedFirstOrderTest : public LevelFixture {
 protected:
  GuidedFirstOrderTest() {
    MainSelectionScene::selectedLevelNumber(engine) = 1;
    GameObject* g = engine.createObject("Guide", canvas);
    guide = g->addComponent<GuidedFirstOrder>();
    guide->storeKey = "Tutorial.Burger";
    guide->firstOrder = "OrderBurger";
    guide->steps = {{"Tap the bun box", "BunBox", "shown", "Bun"}, {"Tap the coins", "BunBox", "coins", ""}};
    guide->hand = engine.createObject("Hand", g);
    guide->hintPanel = engine.createObject("HintPanel", g);
    guide->hintText = engine.createObject("Hint", guide->hintPanel.get())->addComponent<Text>();
    engine.createObject("BunBox")->setPosition({-3, -2, 0});
  }
  bool handShown() { return guide->hand->activeSelf(); }
  // What a customer ordering now is asked to order alone, as the customers ask.
  std::string takeOrder(GameObject* customer = nullptr) {
    return GameSession::of(engine).orders.takeFirstOrder(customer ? *customer : *engine.createObject("Orderer"));
  }
  GuidedFirstOrder* guide = nullptr;
};

TEST_F(GuidedFirstOrderTest, WalksThroughItsStepsOnceWhilePlaying) {
  startLevel();
  runFor(0.5f);
  EXPECT_FALSE(handShown());  // the starting page is up
  startPlaying();
  EXPECT_EQ(guide->currentStep(), 0);
  EXPECT_TRUE(handShown());
  EXPECT_EQ(guide->hintText->text, "Tap the bun box");
  // The first customer to order asks for the product the steps build; the next ones draw freely,
  // and the queue sends one customer at a time until the guide is done.
  EXPECT_TRUE(GameSession::of(engine).orders.oneCustomerAtATime);
  EXPECT_EQ(takeOrder(), "OrderBurger");
  EXPECT_EQ(takeOrder(), "");

  engine.createObject("Bun");
  frames(1);
  EXPECT_EQ(guide->currentStep(), 1);
  EXPECT_EQ(guide->hintText->text, "Tap the coins");
  EXPECT_FALSE(store().hasKey("Tutorial.Burger"));

  main->coinsCounterText->text = "8";
  frames(1);
  EXPECT_EQ(guide->currentStep(), -1);
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(guide->hintPanel->activeSelf());
  EXPECT_EQ(store().getInt("Tutorial.Burger"), 1);
  EXPECT_FALSE(GameSession::of(engine).orders.oneCustomerAtATime);
}

// Why: a newcomer reading the hints must not watch the guided customer lose patience and leave,
// yet a customer the player ignores still leaves (the level must be able to end).
TEST_F(GuidedFirstOrderTest, EachStepDoneGivesTheGuidedCustomerItsPatienceBack) {
  startLevel();
  startPlaying();
  GameObject* customer = engine.createObject("Customer");
  auto* controller = customer->addComponent<CharacterController>();
  GameObject* other = engine.createObject("Other");
  auto* otherController = other->addComponent<CharacterController>();
  EXPECT_EQ(takeOrder(customer), "OrderBurger");
  EXPECT_EQ(takeOrder(other), "");
  controller->remainingTime = otherController->remainingTime = 5;

  engine.createObject("Bun");  // the first step is done
  frames(1);
  EXPECT_EQ(controller->remainingTime, controller->timeOfServing);
  EXPECT_EQ(otherController->remainingTime, 5);

  controller->customerIsAngry = true;  // too late: an angry customer is not won back
  controller->remainingTime = 1;
  main->coinsCounterText->text = "8";
  frames(1);
  EXPECT_EQ(controller->remainingTime, 1);
}

// Why: a newcomer who lets the first donut burn and bins it must be told to fry another, not be
// left at "drag it onto the tray" with nothing to drag; and a donut put on any place of the tray
// counts, not only on the first.
TEST_F(GuidedFirstOrderTest, GoesBackWhenWhatAStepWorksOnIsLostAndTakesAnyListedPlace) {
  guide->steps = {{"Fry a donut", "BunBox", "shown", "Slot/*"},
                  {"Drag it onto the tray", "Slot/*", "shown", "Place1/*|Place2/*"},
                  {"Tap the coins", "BunBox", "coins", ""}};
  GameObject* slot = engine.createObject("Slot");
  GameObject* place2 = engine.createObject("Place2");
  engine.createObject("Place1");
  startLevel();
  startPlaying();

  guide->burntHint = "It burned! Bin it";
  GameObject* burnt = engine.createObject("Donut", slot);
  frames(1);
  EXPECT_EQ(guide->currentStep(), 1);
  EXPECT_EQ(guide->hintText->text, "Drag it onto the tray");
  burnt->setTag("OverCooked");
  frames(1);
  EXPECT_EQ(guide->hintText->text, "It burned! Bin it");
  engine.destroy(burnt);  // thrown away
  frames(2);
  EXPECT_EQ(guide->currentStep(), 0);
  EXPECT_EQ(guide->hintText->text, "Fry a donut");

  GameObject* donut = engine.createObject("Donut", slot);
  frames(1);
  EXPECT_EQ(guide->currentStep(), 1);
  donut->setParent(place2, true);
  frames(1);
  EXPECT_EQ(guide->currentStep(), 2);
  EXPECT_EQ(guide->hintText->text, "Tap the coins");
}

struct NotShownCase {
  const char* why;
  int level;
  int stored;
};

TEST_F(GuidedFirstOrderTest, NotShownOnLaterLevelsOrOnceDone) {
  for (const NotShownCase& c : {NotShownCase{"a later level", 2, 0}, NotShownCase{"done before", 1, 1}}) {
    MainSelectionScene::selectedLevelNumber(engine) = c.level;
    store().setInt("Tutorial.Burger", c.stored);
    guide->start();
    frames(1);
    EXPECT_EQ(guide->currentStep(), -1) << c.why;
  }
  startPlaying();
  EXPECT_FALSE(handShown());
  EXPECT_EQ(takeOrder(), "");
}

// Why: "How to play" over the pause page used to restart the guided order, reset its store key and
// hold the queue to one customer in the middle of any level.
TEST_F(GuidedFirstOrderTest, HowToPlayFromThePauseOnlyShowsItsPages) {
  store().setInt("Tutorial.Burger", 1);
  startPlaying();
  GameObject* popup = engine.createObject("InstructionPopup", canvas);
  popup->setActive(false);
  auto* pages = popup->addComponent<InstructionPanel>();
  pages->arrayOfInstruction = {engine.createObject("Page1", popup), engine.createObject("Page2", popup)};
  ui->ShowPauseMenu();
  pages->OpenInstructions();
  frames(30);
  pages->ShowInstructionTo();
  pages->ShowInstructionTo();
  EXPECT_FALSE(popup->activeSelf());
  ui->HidePauseMenu();
  frames(2);
  EXPECT_EQ(guide->currentStep(), -1);
  EXPECT_FALSE(handShown());
  EXPECT_EQ(store().getInt("Tutorial.Burger"), 1);
  EXPECT_FALSE(GameSession::of(engine).orders.oneCustomerAtATime);
  EXPECT_EQ(takeOrder(), "");
}

// Level 1's starting page offers the guide once it has been done; pressed, the offer shows on and
// the guide runs from its first step when play begins. On a later level there is no offer.
TEST_F(GuidedFirstOrderTest, LevelOnesStartingPageOffersItAgain) {
  GameObject* offer = engine.createObject("GuideButton", startingPage);
  offer->addComponent<Button>();
  GameObject* onMark = engine.createObject("OnMark", offer);
  onMark->setActive(false);
  guide->offerButton = offer;
  guide->offerOnMark = onMark;

  store().setInt("Tutorial.Burger", 1);
  MainSelectionScene::selectedLevelNumber(engine) = 2;
  startLevel();
  EXPECT_FALSE(offer->activeSelf()) << "a later level";

  MainSelectionScene::selectedLevelNumber(engine) = 1;
  guide->start();
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_FALSE(onMark->activeSelf());
  EXPECT_TRUE(offer->getComponent<Button>()->interactable);
  offer->getComponent<Button>()->click();
  EXPECT_TRUE(onMark->activeSelf());
  EXPECT_FALSE(offer->getComponent<Button>()->interactable);
  EXPECT_EQ(store().getInt("Tutorial.Burger"), 0);
  startPlaying();
  EXPECT_EQ(guide->currentStep(), 0);
  EXPECT_TRUE(handShown());
  EXPECT_EQ(takeOrder(), "OrderBurger");

  // Never done: the guide runs anyway, so nothing is offered.
  store().setInt("Tutorial.Burger", 0);
  guide->start();
  EXPECT_FALSE(offer->activeSelf());
}

// Why: the 3:00 of donut level 1 ran down to 2:20 while the player read the hints. The clock
// stands until the step that serves the guided customer is done, then counts as usual; and a
// donut or patty fried meanwhile never burns, so the bin's charge cannot put level 1 below zero.
TEST_F(GuidedFirstOrderTest, TheClockStandsAndNothingBurnsUntilTheGuidedOrderIsServed) {
  guide->steps = {{"Tap the bun box", "BunBox", "shown", "Bun"},
                  {"Serve the customer", "<customer>", "shown", "CoinBundle"},
                  {"Tap the coins", "BunBox", "coins", ""}};
  const GuideHolds& holds = GameSession::of(engine).guideHolds;
  startPlaying();
  EXPECT_TRUE(holds.clock);
  EXPECT_TRUE(holds.burning);
  runFor(20);
  EXPECT_FLOAT_EQ(clock->timeRemaining, 120);
  EXPECT_EQ(clockText->text, "2:00");

  engine.createObject("Bun");
  frames(1);
  EXPECT_TRUE(holds.clock) << "not served yet";
  engine.createObject("CoinBundle");
  frames(1);
  EXPECT_EQ(guide->currentStep(), 2);
  EXPECT_FALSE(holds.clock);
  EXPECT_TRUE(holds.burning);
  runFor(1);
  EXPECT_NEAR(clock->timeRemaining, 119, 0.05);

  main->coinsCounterText->text = "5";
  frames(1);
  EXPECT_EQ(guide->currentStep(), -1);
  EXPECT_FALSE(holds.clock);
  EXPECT_FALSE(holds.burning);
}

}  // namespace
}  // namespace snack::test
