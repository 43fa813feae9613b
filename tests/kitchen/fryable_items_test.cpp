// Patties, sausages and donuts: frying phases, carrying, attaching to a bun, placing on a serving
// place, and the slots they free.
#include <gtest/gtest.h>

#include "kitchen/CookingCues.h"
#include "kitchen_fixture.h"

namespace snack::test {
namespace {

constexpr int kNever = 301;  // framesUntil's answer when a state never comes within 300 frames

class FryableItemTest : public KitchenFixture {
 protected:
  // Two pans above depth 0, so a return to depth 0 shows.
  GameObject* pan0 = slot("Pan0", {-5, -3, 0.3f});
  GameObject* pan1 = slot("Pan1", {-3, -3, 0.3f});
  GameObject* plate0 = slot("Plate0", {0, -1, 0});
  GameObject* plate1 = slot("Plate1", {0.4f, -1, 0});  // its bun overlaps plate0's
  GameObject* plate2 = slot("Plate2", {4, -1, 0});

  // 6.25 frames a phase: each phase takes 7 frames and overshoots by three quarters of a frame.
  PattyAndSausageScript* pattyTemplate = fryableTemplate<PattyAndSausageScript>("Patty", kPatty, 6.25f * kFrame);
  DonutGenerationScript* pattyFrier = maker("Patty", &pattyTemplate->gameObject(), {pan0, pan1}, 2);

  // A patty made into the first free pan and fried until done.
  PattyAndSausageScript* donePatty() {
    GameObject* pan = itemIn(pan0) ? pan1 : pan0;
    pattyFrier->GeneratAnItem();
    auto* patty = itemIn(pan)->getComponent<PattyAndSausageScript>();
    framesUntil([patty] { return patty->baked; });
    return patty;
  }
};

TEST_F(FryableItemTest, FriesInFullPhasesUntilBurnt) {
  struct Case {
    const char* what;
    bool burnProoferInForce;
    int burnsAfter;  // frames after it is done
  };
  for (const Case& c : {Case{"untouched", false, 7}, Case{"burn proofer in force", true, kNever}}) {
    level->isBurnProoferUse = c.burnProoferInForce;
    pattyFrier->GeneratAnItem();
    GameObject* item = itemIn(pan0);
    auto* patty = item->getComponent<PattyAndSausageScript>();
    EXPECT_TRUE(patty->isRaw()) << c.what;
    EXPECT_EQ(item->name(), "Patty");
    EXPECT_EQ(item->tag(), "Untagged");

    EXPECT_EQ(framesUntil([patty] { return patty->baked; }), 7) << c.what;
    EXPECT_EQ(item->tag(), "Cooked");
    EXPECT_EQ(item->getComponent<SpriteRenderer>()->sprite, &doneLook);
    // The overshoot is dropped: the next phase is a full 6.25 frames, so 7 again (6 if it were kept).
    EXPECT_EQ(framesUntil([patty] { return patty->overBaked; }, 300), c.burnsAfter) << c.what;
    if (c.burnsAfter != kNever) {
      EXPECT_FALSE(patty->baked);
      EXPECT_EQ(item->tag(), "OverCooked");
      EXPECT_EQ(item->getComponent<SpriteRenderer>()->sprite, &burntLook);
    }
    engine.destroy(item);
    frames(1);
  }
}

TEST_F(FryableItemTest, CarryingPausesFrying) {
  pattyFrier->GeneratAnItem();
  pattyFrier->GeneratAnItem();
  auto* carried = itemIn(pan0)->getComponent<PattyAndSausageScript>();
  auto* untouched = itemIn(pan1)->getComponent<PattyAndSausageScript>();
  framesUntil([carried] { return carried->baked; });

  press(at(pan0));
  EXPECT_TRUE(carried->stop);
  EXPECT_FALSE(carried->gameObject().findChild("BeforeServe")->activeSelf());
  EXPECT_EQ(layerOf(&carried->gameObject()), "DraggableItem_Layer");
  moveTo({-5, 2});
  frames(178);  // carried for 180 frames with the press and the move; it fries again from the release
  release({-5, 2});
  EXPECT_TRUE(untouched->overBaked);  // 7 frames after done
  EXPECT_FALSE(carried->overBaked);

  const int carriedBurnsAfter = 181 + framesUntil([carried] { return carried->overBaked; }, 300);
  EXPECT_EQ(carriedBurnsAfter, 7 + 180);
  EXPECT_TRUE(carried->gameObject().findChild("BeforeServe")->activeSelf());
  EXPECT_EQ(layerOf(&carried->gameObject()), "Table&Item_Layer");
}

TEST_F(FryableItemTest, RawItemIgnoresTheTouch) {
  pattyFrier->GeneratAnItem();
  GameObject* item = itemIn(pan0);
  const Vec3 home = item->position();
  press(at(item));
  moveTo({-5, 0});
  EXPECT_EQ(item->position(), home);
  // Done while the ignored touch is still held: that touch neither carries nor releases it.
  frames(10);
  moveTo({-4, 0});
  release({-4, 0});
  frames(1);
  EXPECT_EQ(item->position(), home);
  EXPECT_FALSE(item->getComponent<PattyAndSausageScript>()->stop);
  EXPECT_EQ(soundsOf("click.wav"), 0);
}

TEST_F(FryableItemTest, DonePattyJoinsTheFirstFittingBunInListOrder) {
  GameObject* firstInScene = burgerBun(plate0);
  GameObject* firstInList = burgerBun(plate1);
  pattyTemplate->arrayOfObjectsArea = {plate1, plate0};
  const Ref<GameObject> patty = &donePatty()->gameObject();

  press(at(pan0));
  moveTo({0.2f, -1});  // over both buns
  release({0.2f, -1});

  EXPECT_EQ(firstInList->name(), "BurgerBun_Patty");
  EXPECT_EQ(details(firstInList).ProductID, kBurgerBun.id + kPatty.id);
  EXPECT_EQ(details(firstInList).ProductPrice, kBurgerBun.price + kPatty.price);
  EXPECT_EQ(firstInList->tag(), "Cooked");
  EXPECT_TRUE(firstInList->findChild("Patty")->activeSelf());
  EXPECT_EQ(firstInScene->name(), "BurgerBun");
  EXPECT_FALSE(firstInScene->findChild("Patty")->activeSelf());
  EXPECT_FALSE(patty);  // destroyed with the release frame, which freed its pan
  EXPECT_EQ(itemIn(pan0), nullptr);
}

TEST_F(FryableItemTest, PattyPassesOverBunsWhoseSpotIsTakenOrMissing) {
  struct Case {
    const char* what;
    std::vector<std::string> firstBunParts;
    bool firstShowsPatty;
    bool secondBun;
    bool attachedToSecond;
  };
  const Case cases[] = {
      {"bun already shows its patty", {"Patty"}, true, false, false},
      {"bun without a patty spot", {"Sausage"}, false, false, false},
      {"taken bun, then a free one", {"Patty"}, true, true, true},
  };
  for (const Case& c : cases) {
    GameObject* first = baseItem(plate0, "Bun", kBurgerBun, c.firstBunParts);
    if (c.firstShowsPatty) showPart(first, "Patty");
    GameObject* second = c.secondBun ? burgerBun(plate1) : nullptr;
    pattyTemplate->arrayOfObjectsArea = {plate0, plate1};
    PattyAndSausageScript* patty = donePatty();
    GameObject* item = &patty->gameObject();
    const Vec3 activatedAt = pan0->position();

    press(at(pan0));
    moveTo({0.2f, -1});
    release({0.2f, -1});
    frames(1);

    EXPECT_EQ(first->name(), "Bun") << c.what;
    EXPECT_EQ(details(first).ProductID, kBurgerBun.id) << c.what;
    if (c.attachedToSecond) {
      EXPECT_EQ(second->name(), "BurgerBun_Patty") << c.what;
      EXPECT_EQ(itemIn(pan0), nullptr) << c.what;
    } else {
      // Back in its pan at depth 0, frying on.
      ASSERT_EQ(itemIn(pan0), item) << c.what;
      EXPECT_EQ(item->position(), (Vec3{activatedAt.x, activatedAt.y, 0})) << c.what;
      EXPECT_FALSE(patty->stop) << c.what;
      engine.destroy(item);
    }
    engine.destroy(first);
    if (second) engine.destroy(second);
    frames(1);
  }
}

TEST_F(FryableItemTest, DonutStaysOnAFreeServingPlaceForGood) {
  GameObject* oil = slot("Oil0", {-5, 1, 0});
  GameObject* taken = slot("Place0", {0, 1, 0});
  GameObject* free1 = slot("Place1", {2, 1, 0});
  GameObject* free2 = slot("Place2", {4, 1, 0});
  for (GameObject* place : {taken, free1, free2}) look(place, placeLook);
  make("OtherDonut", taken);
  auto* donutTemplate = fryableTemplate<DonutScript>("Donut", kDonut, 6.25f * kFrame);
  donutTemplate->arrayOfPlaces = {taken, free1, free2};
  DonutGenerationScript* donutMaker = maker("Donut", &donutTemplate->gameObject(), {oil});
  donutMaker->GeneratAnItem();
  GameObject* item = itemIn(oil);
  auto* donut = item->getComponent<DonutScript>();
  framesUntil([donut] { return donut->baked; });

  // An occupied place sends it back to the oil, where it goes on towards burnt.
  drag(at(oil), at(taken));
  EXPECT_EQ(item->parent(), oil);
  EXPECT_EQ(at(item), at(oil));
  EXPECT_TRUE(item->findChild("BeforeServe")->activeSelf());
  EXPECT_LT(framesUntil([donut] { return donut->overBaked; }, 300), kNever);

  // A done one placed on a free place leaves the oil slot and never fries again.
  engine.destroy(item);
  frames(1);
  donutMaker->GeneratAnItem();
  item = itemIn(oil);
  donut = item->getComponent<DonutScript>();
  framesUntil([donut] { return donut->baked; });
  drag(at(oil), at(free1));
  EXPECT_EQ(item->parent(), free1);
  EXPECT_EQ(item->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(donut->isPlacedToPanel);
  EXPECT_TRUE(donut->arrayOfPlaces.empty());
  EXPECT_FALSE(item->findChild("BeforeServe")->activeSelf());
  EXPECT_EQ(itemIn(oil), nullptr);
  frames(60);
  EXPECT_TRUE(donut->baked);

  // Carried to another free place, it comes back to its own.
  drag(at(free1), at(free2));
  EXPECT_EQ(item->parent(), free1);
  EXPECT_EQ(at(item), at(free1));
  EXPECT_EQ(itemIn(free2), nullptr);
  EXPECT_FALSE(item->findChild("BeforeServe")->activeSelf());
}

// The run of a maker that ends in the very frame of the release already finds the slot free.
TEST_F(FryableItemTest, SlotIsFreeForTheNextItemAsSoonAsItsItemLeaves) {
  burgerBun(plate0);
  pattyTemplate->arrayOfObjectsArea = {plate0};
  pattyFrier->itemThatAreCurrentlyGenerate = 1;
  pattyFrier->itemGenerationTime = pattyFrier->remainingTime = 0.5f * kFrame;
  GameObject* first = &donePatty()->gameObject();

  press(at(pan0));
  moveTo(at(plate0));
  pattyFrier->onTouchDown();  // the run ends in the next frame, the release frame
  release(at(plate0));

  EXPECT_EQ(logCount("No place for new item"), 0);
  ASSERT_EQ(pan0->childCount(), 1u);
  EXPECT_NE(itemIn(pan0), first);
  EXPECT_TRUE(itemIn(pan0)->getComponent<PattyAndSausageScript>()->isRaw());
}

}  // namespace
}  // namespace snack::test

namespace snack::test {
namespace {

// The cues of a frying patty, with a 4 s phase: the sign's bar fills while raw, a done patty gets
// its ready badge and one ding, the warning flashes only in the last 2 s before it burns (one
// beep), and the burn proofer, a carry or a burnt patty show neither.
class CookingCuesTest : public FryableItemTest {
 protected:
  CookingCuesTest() {
    GameObject& t = pattyTemplate->gameObject();
    t.findChild("BeforeServe")->setActive(true);
    GameObject* fill = make("ProgressFill", t.findChild("BeforeServe"));
    fill->setActive(true);
    GameObject* ready = make("ReadyCue", &t);
    GameObject* warning = make("BurnWarning", &t);
    auto* cues = t.addComponent<CookingCues>();
    cues->readyCue = ready;
    cues->burnWarning = warning;
    cues->progressFill = fill;
    cues->readySound = &ding;
    cues->warningSound = &beep;
    pattyTemplate->timeOfBaking = 4;
  }
  GameObject* patty() { return itemIn(pan0); }
  bool shown(const char* cue) { return patty()->findChild(cue)->activeSelf(); }
  float progress() { return patty()->findChild("BeforeServe/ProgressFill")->localScale().x; }
  void runFor(float seconds) { frames(int(seconds * 60)); }

  AudioClip ding{"ding.wav"}, beep{"beep.wav"};
};

TEST_F(CookingCuesTest, ShowReadyThenWarnOnlyInTheLastTwoSeconds) {
  pattyFrier->GeneratAnItem();
  runFor(2);
  EXPECT_NEAR(progress(), 0.5f, 0.02f);
  EXPECT_FALSE(shown("ReadyCue"));
  runFor(2.1f);
  EXPECT_FLOAT_EQ(progress(), 1);
  EXPECT_TRUE(shown("ReadyCue"));
  EXPECT_EQ(soundsOf("ding.wav"), 1);

  runFor(1.8f);  // 2.1 s left before it burns
  EXPECT_EQ(soundsOf("beep.wav"), 0);
  int flashesOn = 0, flashesOff = 0;
  for (int f = 0; f < 100; ++f) {  // through the last 2 s
    frames(1);
    (shown("BurnWarning") ? flashesOn : flashesOff) += 1;
  }
  EXPECT_GT(flashesOn, 30);
  EXPECT_GT(flashesOff, 10);  // it flashes, it is not simply on
  EXPECT_EQ(soundsOf("beep.wav"), 1);
  EXPECT_FALSE(shown("ReadyCue"));  // the warning replaces it

  runFor(0.5f);  // burnt: no badge, no warning
  ASSERT_TRUE(patty()->getComponent<PattyAndSausageScript>()->overBaked);
  EXPECT_FALSE(shown("ReadyCue"));
  EXPECT_FALSE(shown("BurnWarning"));
}

TEST_F(CookingCuesTest, NoWarningUnderTheBurnProoferOrWhileCarried) {
  level->isBurnProoferUse = true;
  pattyFrier->GeneratAnItem();
  runFor(9);
  EXPECT_TRUE(shown("ReadyCue"));
  EXPECT_EQ(soundsOf("beep.wav"), 0);
  engine.destroy(patty());
  frames(1);

  level->isBurnProoferUse = false;
  pattyFrier->GeneratAnItem();
  runFor(6.5f);  // 1.5 s before it burns
  press(at(patty()));
  frames(3);
  EXPECT_FALSE(shown("ReadyCue"));
  EXPECT_FALSE(shown("BurnWarning"));
}

}  // namespace
}  // namespace snack::test
