// The timed makers: the general maker (donuts, patties, sausages, buns), the cola machine and the
// blender with the drinks that restart it.
#include <gtest/gtest.h>

#include "kitchen/ColaMachine.h"
#include "kitchen/DrinkMachineCaller.h"
#include "kitchen/JucierScript.h"
#include "kitchen_fixture.h"
#include "platform/draw/animator.h"
#include "platform/draw/particle_system.h"

namespace snack::test {
namespace {

// Shared base of the cola and blender fixtures below. Its templates come from make() and so are
// inactive; whatever shows in a slot as active was switched on by the maker, not inherited from
// the template.
class ItemMakerTest : public KitchenFixture {
 protected:
  // A plain template, scaled so that the copy's scale of 1 shows.
  GameObject* bunTemplate() {
    GameObject* t = make("BunTemplate");
    t->setLocalScale({2, 2, 1});
    look(t, bunLook);
    return t;
  }
  // Slots stand 1.5 apart from x = -4, so four of them lie at -4, -2.5, -1 and 0.5. The index in
  // the name matches the index in the returned list, which the tests use to say which slot was
  // filled.
  std::vector<GameObject*> slots(const std::string& prefix, int n, float y) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(slot(prefix + std::to_string(i), {-4.0f + 1.5f * float(i), y, 0}));
    return out;
  }
  // An animator with just the names these tests read: the state that plays during a run and the
  // bool that is true once the run is over. "Idle" comes first, so seeing "MixingAnimation" means
  // that a run switched the state.
  static Animator* mixingAnimator(GameObject* o) {
    auto* anim = o->addComponent<Animator>();
    anim->states.resize(2);
    anim->states[0].name = "Idle";
    anim->states[1].name = "MixingAnimation";
    anim->parameters = {"JuiceMade"};
    return anim;
  }
};

// Calls GeneratAnItem() directly, with no touch or timer, so each call is one finished run. The
// capacity is a float: with 2.5, slots 0, 1 and 2 are in use because their indexes are below 2.5,
// and the fourth run finds no place although slot 3 is empty.
TEST_F(ItemMakerTest, GeneralMakerFillsTheFirstFreeSlotInUse) {
  struct Case {
    const char* what;
    float capacity;
    int slotCount;
    std::vector<int> occupied;
    int runs;
    std::vector<int> filled;
    // The capacity read back after the runs, which shows the clamping to the range from 0 to the
    // number of slots: 7 with three slots becomes 3, and -1 becomes 0.
    float storedCapacity;
    int noPlace;
  };
  const Case cases[] = {
      {"one slot in use and taken; a free second slot is not used", 1, 2, {0}, 1, {}, 1, 1},
      {"two in use: one item per run", 2, 2, {}, 1, {0}, 2, 0},
      {"two in use: the second run fills the second", 2, 2, {}, 2, {0, 1}, 2, 0},
      {"2.5 uses slots 0, 1 and 2", 2.5f, 4, {}, 4, {0, 1, 2}, 2.5f, 1},
      {"more than the slots: clamped", 7, 3, {}, 4, {0, 1, 2}, 3, 1},
      {"below zero: clamped", -1, 2, {}, 1, {}, 0, 1},
  };
  int row = 0;
  for (const Case& c : cases) {
    // The log counts below are per case, so lines of the previous case must go first. The earlier
    // rows stay in the scene; each row gets its own names and its own maker.
    engine.log().clearMemory();
    std::vector<GameObject*> row_slots = slots("Row" + std::to_string(row++) + "Slot", c.slotCount, -2);
    for (int i : c.occupied) make("Occupant", row_slots[size_t(i)]);
    DonutGenerationScript* m = maker("BurgerBun", bunTemplate(), row_slots, c.capacity);
    for (int run = 0; run < c.runs; ++run) m->GeneratAnItem();

    EXPECT_FLOAT_EQ(m->itemThatAreCurrentlyGenerate, c.storedCapacity) << c.what;
    EXPECT_EQ(logCount("No place for new item"), c.noPlace) << c.what;
    EXPECT_EQ(logCount("A Item is created"), int(c.filled.size())) << c.what;
    for (int i = 0; i < c.slotCount; ++i) {
      GameObject* s = row_slots[size_t(i)];
      const bool wasOccupied = std::find(c.occupied.begin(), c.occupied.end(), i) != c.occupied.end();
      const bool filled = std::find(c.filled.begin(), c.filled.end(), i) != c.filled.end();
      // Exactly one child, whether it was there before or was just made: a copy added to an
      // occupied slot would give 2. It is an ASSERT because itemIn() returns null for an empty
      // slot and the checks below dereference it.
      ASSERT_EQ(s->childCount(), wasOccupied || filled ? 1u : 0u) << c.what << ", slot " << i;
      if (!filled) continue;
      GameObject* copy = itemIn(s);
      EXPECT_EQ(copy->name(), "BurgerBun") << c.what;
      EXPECT_TRUE(copy->activeSelf()) << c.what;
      EXPECT_EQ(copy->position(), s->position()) << c.what;
      EXPECT_EQ(copy->localScale(), (Vec3{1, 1, 1})) << c.what;
    }
  }
}

TEST_F(ItemMakerTest, TouchStartsOneRunAtATime) {
  std::vector<GameObject*> plates = slots("Plate", 2, -2);
  // A run of 0.5 s is 30 frames. The maker stands at the origin, away from the plates at y = -2,
  // so the taps reach its own box.
  DonutGenerationScript* m = maker("BurgerBun", bunTemplate(), plates, 2, 0.5f);
  Animator* anim = mixingAnimator(&m->gameObject());
  m->animator = anim;
  const Vec2 button = at(&m->gameObject());

  // Each tap takes two frames, so the second one lands well inside the 30-frame run. The two taps
  // and the 30 frames after them make 34, enough to end one run but not a second.
  tap(button);
  tap(button);  // while the run goes on: ignored
  EXPECT_TRUE(m->isStart);
  EXPECT_EQ(anim->currentState(), "MixingAnimation");
  EXPECT_FALSE(anim->getBool("JuiceMade"));
  frames(30);
  EXPECT_FALSE(m->isStart);
  EXPECT_TRUE(anim->getBool("JuiceMade"));
  EXPECT_EQ(logCount("Creating a new juice"), 1);
  // One click for two taps: the ignored touch is silent too.
  EXPECT_EQ(soundsOf("click.wav"), 1);
  EXPECT_NE(itemIn(plates[0]), nullptr);
  EXPECT_EQ(itemIn(plates[1]), nullptr);
  EXPECT_FLOAT_EQ(m->remainingTime, 0.5f);  // reloaded in full for the next run
}

class ColaMachineTest : public ItemMakerTest {
 protected:
  ColaMachineTest() {
    GameObject* cup = make("CupTemplate");
    look(cup, cupLook);
    box(cup, {0.7f, 1.0f});
    product(cup, kCola);
    look(make("ColaLayer", cup), cupLook);
    GameObject* m = make("ColaMachine", nullptr, {-6, 3, 0});
    box(m, {1, 1});
    machine = m->addComponent<ColaMachine>();
    machine->ColaGenerationTime = 0.5f;
    machine->ColaThatAreCurrentlyGenerate = 2;
    machine->NameOfCola = "Cola";
    machine->templateObject = cup;
    cups = slots("CupSlot", 2, 3);
    for (GameObject* s : cups) {
      machine->arrayOfColaPositions.push_back(s);
      GameObject* pour = make("Pour", m);  // beside the slot: a child would occupy it
      pour->setActive(true);
      // The two lists run in parallel: the particle system at index i pours for the cup slot at
      // index i.
      machine->arrayOfColaPS.push_back(pour->addComponent<ParticleSystem>());
    }
    m->setActive(true);
  }
  // The 0.5 s run is 30 frames; the extra one covers float rounding in the countdown.
  void finishARun() { frames(31); }
  // Counts the drag rules on a cup. The template has none, so each one found was added by the
  // machine, and a second would mean that finishing a cup again had stacked another.
  static int movers(GameObject* cup) {
    int n = 0;
    for (auto& c : cup->components()) n += dynamic_cast<ObjectMover*>(c.get()) != nullptr;
    return n;
  }

  ColaMachine* machine = nullptr;
  std::vector<GameObject*> cups;
};

TEST_F(ColaMachineTest, TakesTouchesOnlyWhilePlaying) {
  for (GameState state : {GameState::Start, GameState::Pause, GameState::End}) {
    GamePlay::instance(engine)->setGameStates(state);
    tap(at(&machine->gameObject()));
    EXPECT_FALSE(machine->isStart) << int(state);
    EXPECT_EQ(itemIn(cups[0]), nullptr) << int(state);
  }
  EXPECT_EQ(soundsOf("click.wav"), 0);

  play();
  tap(at(&machine->gameObject()));
  EXPECT_TRUE(machine->isStart);
  // Cups appear when the run starts, not when it ends. Until then the missing tag and the missing
  // drag rule keep them from being used.
  for (size_t i = 0; i < cups.size(); ++i) {
    GameObject* cup = itemIn(cups[i]);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->name(), "Cola");
    EXPECT_EQ(cup->tag(), "Untagged");  // not servable before the run ends
    EXPECT_EQ(movers(cup), 0);
    EXPECT_TRUE(machine->arrayOfColaPS[i]->isPlaying());
  }
}

TEST_F(ColaMachineTest, FinishesEveryCupOnceDraggable) {
  play();
  tap(at(&machine->gameObject()));
  finishARun();
  for (size_t i = 0; i < cups.size(); ++i) {
    GameObject* cup = itemIn(cups[i]);
    EXPECT_EQ(cup->tag(), "Cooked");
    EXPECT_EQ(movers(cup), 1);
    EXPECT_TRUE(cup->findChild("ColaLayer")->activeSelf());
    EXPECT_FALSE(machine->arrayOfColaPS[i]->isPlaying());
  }
  EXPECT_EQ(logCount("a Cola is Ready to Serve"), 2);
  // Logged once even though both cups were made, so this line alone does not mean that a run
  // failed.
  EXPECT_EQ(logCount("no place for new Cola"), 1);

  // A cup left from the first run is finished again, and stays a cup with one drag rule.
  GameObject* leftOver = itemIn(cups[1]);
  engine.destroy(itemIn(cups[0]));  // served
  // Lets the destroyed cup leave its slot before the next run looks for a free one.
  frames(1);
  tap(at(&machine->gameObject()));
  EXPECT_EQ(itemIn(cups[1]), leftOver);
  EXPECT_EQ(itemIn(cups[0])->tag(), "Untagged");
  finishARun();
  EXPECT_EQ(itemIn(cups[0])->tag(), "Cooked");
  EXPECT_EQ(leftOver->tag(), "Cooked");
  EXPECT_EQ(movers(leftOver), 1);

  // Carried it grows by 0.5 on each axis; released it shrinks back.
  press(at(leftOver));
  EXPECT_EQ(leftOver->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  release(at(leftOver));
  EXPECT_EQ(leftOver->localScale(), (Vec3{1, 1, 1}));
}

class BlenderTest : public ItemMakerTest {
 protected:
  // blender > "Cups" > slot > drink: the drink's DrinkMachineCaller finds the blender three levels up.
  BlenderTest() {
    GameObject* drink = make("MilkShakeTemplate");
    look(drink, cupLook);
    box(drink, {0.7f, 1.1f});
    product(drink, kMilkShake);
    drink->addComponent<ObjectMover>();
    drink->addComponent<DrinkMachineCaller>();

    GameObject* b = make("Blender", nullptr, {4, 3, 0});
    box(b, {1.8f, 2.3f});
    grinder = make("GrinderSound", b);
    grinder->setActive(true);
    GameObject* holder = make("Cups", b);
    holder->setActive(true);
    // With the blender at x = 4 the slots lie at 3.55 and 4.45. Drinks 0.7 wide then leave a gap
    // of 0.2, so their colliders don't overlap.
    for (float x : {-0.45f, 0.45f}) {
      GameObject* s = make("Slot", holder, {x, -0.4f, 0});
      s->setActive(true);
      drinkSlots.push_back(s);
    }
    blender = b->addComponent<JucierScript>();
    // Must be set before the activation below, which starts the mixing animation at once.
    blender->animator = mixingAnimator(b);
    blender->blenderJuiceGenerationTime = 0.5f;
    blender->juiceThatAreCurrentlyGenerate = 2;
    blender->NameOfJucie = "MilkShake";
    blender->templateObject = drink;
    blender->grinderSound = grinder;
    for (GameObject* s : drinkSlots) blender->arrayOfJuicesPositions.push_back(s);
    b->setActive(true);  // created: it starts mixing at once
  }
  void finishARun() { frames(31); }

  JucierScript* blender = nullptr;
  GameObject* grinder = nullptr;
  std::vector<GameObject*> drinkSlots;
};

// No touch, no frame and no play() comes before these checks: activation alone starts the first
// run, even in state Start.
TEST_F(BlenderTest, MixesWhenCreatedAndFillsEverySlot) {
  EXPECT_TRUE(blender->isStart);
  EXPECT_EQ(logCount("Creating a new juice"), 1);
  EXPECT_EQ(blender->animator->currentState(), "MixingAnimation");
  finishARun();
  EXPECT_FALSE(blender->isStart);
  EXPECT_TRUE(blender->animator->getBool("JuiceMade"));
  EXPECT_FALSE(grinder->activeSelf());
  for (GameObject* s : drinkSlots) {
    ASSERT_NE(itemIn(s), nullptr);
    EXPECT_EQ(itemIn(s)->name(), "MilkShake");
    EXPECT_EQ(itemIn(s)->tag(), "Cooked");
  }
  EXPECT_EQ(logCount("a juice created"), 2);
  EXPECT_EQ(logCount("no place for new juice"), 1);
  EXPECT_EQ(soundsOf("click.wav"), 0);  // the blender plays no click
}

TEST_F(BlenderTest, ServedDrinkRestartsItAndARunningBatchRefillsBothSlots) {
  finishARun();
  engine.destroy(itemIn(drinkSlots[0]));
  frames(1);
  EXPECT_TRUE(blender->isStart);
  // This drink still stood in its slot when the run began, yet the slot is refilled at the end:
  // free slots are looked for when the run finishes, not when it starts.
  engine.destroy(itemIn(drinkSlots[1]));  // while it runs: no second run queued
  frames(1);
  // One line from the creation and one from the first served drink; the second adds none.
  EXPECT_EQ(logCount("Creating a new juice"), 2);
  finishARun();
  EXPECT_FALSE(blender->isStart);
  for (GameObject* s : drinkSlots) EXPECT_EQ(itemIn(s)->name(), "MilkShake");
  EXPECT_EQ(logCount("a juice created"), 4);
}

TEST_F(BlenderTest, DrinkOfAGoneBlenderRestartsNothing) {
  finishARun();
  // A drink standing too shallow to find a blender.
  GameObject* stray = engine.instantiate(*blender->templateObject);
  // The copy of an inactive template is inactive as well, so it has to be switched on before its
  // caller can search for a blender. It has no parent, so the search ends with an empty reference.
  stray->setActive(true);
  frames(1);
  EXPECT_FALSE(stray->getComponent<DrinkMachineCaller>()->machine);
  engine.destroy(stray);
  // The blender goes with its drinks, as when the scene closes.
  engine.destroy(&blender->gameObject());
  frames(1);
  // Still only the line from the creation: neither the stray drink nor the two destroyed along
  // with their blender started another run.
  EXPECT_EQ(logCount("Creating a new juice"), 1);
}

}  // namespace
}  // namespace snack::test
