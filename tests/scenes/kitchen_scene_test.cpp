// The kitchens of the two real gameplay scenes: each station wired to its slots, templates and
// products; the layout keeping the promises a finger relies on (what lands where it is let go,
// what the bin can reach, what a touch can hit); and replays that make the menus' products, played
// in process to look at what was made and through the real binary for its log and store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/replay.h"
#include "game/registration.h"
#include "kitchen/ColaMachine.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/DrinkMachineCaller.h"
#include "kitchen/DustBin.h"
#include "kitchen/FryableItem.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "kitchen/JucierScript.h"
#include "kitchen/KitchenItem.h"
#include "kitchen/ObjectMover.h"
#include "kitchen/PattyAndSausageScript.h"
#include "kitchen/ProductDetails.h"
#include "kitchen/SauseBottleScript.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "platform/draw/animator.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/particle_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "tests/support/full_kitchen.h"
#include "tests/support/game_engine.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

// One simulated step is a sixtieth of a second, so the run lengths below are game time,
// independent of how fast the tests run.
constexpr float kFrame = 1.0f / 60;
constexpr float kPouringRotation = -148.25f;  // a carried bottle's tilt
const std::string kItemLayer = "Table&Item_Layer";

struct Restaurant {
  // The same name goes to the in-process loader and to the program's --scene option.
  const char* scene;
  // Serves as the suffix of the generated test names.
  const char* art;
  // Paths below the Kitchen object, switched on one by one by fillEverySlot.
  std::vector<std::string> upgradeHolders;  // inactive until an upgrade; each holds extra slots
};

const Restaurant kBurger{"4.1.BurgerGamePlayScene", "burger",
                         {"BurgerDish2", "HotDogDish2", "PattyGrill/PattyPanDish2", "SausageGrill/SausagePanDish2"}};
const Restaurant kDonut{"3.1.DonutGamePlayScene", "donut", {"FryingArea2", "ServingTray2"}};
// Pointers, not copies: the tables below name their restaurant by address and the tests compare
// addresses, so a copied Restaurant would match no row and its checks would be skipped.
const Restaurant* const kRestaurants[] = {&kBurger, &kDonut};

// GoogleTest accepts only letters, digits and underscores in a parameter name, which rules out the
// dotted scene name.
std::string nameOf(const ::testing::TestParamInfo<const Restaurant*>& info) { return info.param->art; }
// GoogleTest finds this by overload when a test fails and prints the scene's name in place of a
// pointer value.
void PrintTo(const Restaurant* r, std::ostream* os) { *os << r->scene; }

// Bit 0 of i picks the x side and bit 1 the y side: 0 is (min, min), 1 is (max.x, min.y), 2 is
// (min.x, max.y), 3 is (max, max).
Vec2 corner(const Rect& r, int i) { return {i & 1 ? r.max.x : r.min.x, i & 2 ? r.max.y : r.min.y}; }
// The four corners and the centre: the extreme points of a rectangle a finger can be on.
std::vector<Vec2> extremes(const Rect& r) { return {corner(r, 0), corner(r, 1), corner(r, 2), corner(r, 3), r.center()}; }
// Meant for rectangles that overlap. On one axis, 0..4 and 3..6 give 3..4, but 0..1 and 3..6 give
// a min of 3 above a max of 1, and nothing here turns that into an empty result.
Rect intersection(const Rect& a, const Rect& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)}, {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}
std::string str(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// One real scene loaded headless, its kitchen at hand.
class KitchenScene : public test::GameEngineTest<const Restaurant*> {
 protected:
  void load(const Restaurant& r) {
    applyLevelParameters(engine, 3, 100, 120, 1);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(r.scene, &error)) << error;
    kitchen = engine.find("Kitchen");
    ASSERT_NE(kitchen, nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }

  // A kitchen object by its path below the kitchen, active or not.
  GameObject* at(const std::string& path) {
    // A missing kitchen or a missing path ends in the same recorded failure and a null return; the
    // expectation is not fatal, so a caller that goes on to use the object has to assert on it.
    GameObject* o = kitchen ? kitchen->findChild(path) : nullptr;
    EXPECT_NE(o, nullptr) << "no Kitchen/" << path;
    return o;
  }
  // Needs the kitchen that load() sets, since it is used here without a check.
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    // The flag brings in components on inactive objects too, so templates and the extra holders of
    // an upgrade turn up in the result. A test that wants only live items has to filter them, as
    // the fried part test does.
    kitchen->getComponentsInChildren(out, true);
    return out;
  }

  // Every upgrade in force and every slot holding its item, as the makers would fill them; the
  // serving places get donuts as a done donut placed there would be.
  void fillEverySlot(const Restaurant& r) {
    for (const std::string& holder : r.upgradeHolders) at(holder)->setActive(true);
    test::fillEverySlot(engine, *kitchen, servingPlaces());
  }

  // The serving places of both trays in list order; none in the burger stand.
  std::vector<GameObject*> servingPlaces() {
    std::vector<GameObject*> places;
    // Asks the kitchen directly rather than through at(), which would record a failure for the
    // burger stand, where having no trays is correct.
    if (!kitchen->findChild("ServingTray1")) return places;
    for (const char* p : {"ServingTray1/ServingPlace1", "ServingTray1/ServingPlace2", "ServingTray1/ServingPlace3",
                          "ServingTray2/ServingPlace4", "ServingTray2/ServingPlace5", "ServingTray2/ServingPlace6"})
      places.push_back(at(p));
    // List order matters to the callers: the donut test checks a place against those before it and
    // expects the first three to be the template's own list.
    return places;
  }

  // Every slot of every maker and every serving place, with what lies in it.
  std::vector<GameObject*> everySlot() {
    // Going by the maker table below, the burger stand yields 5 makers with 2 slots, so 10, and
    // the donut shop 4 oil slots, 2 drink slots and 6 serving places, so 12. Slots in inactive
    // holders are included, which is why the layout tests fill the kitchen first.
    std::vector<GameObject*> slots;
    for (auto* m : all<DonutGenerationScript>())
      for (auto& s : m->arrayOfItemPositions) slots.push_back(s.get());
    for (auto* m : all<ColaMachine>())
      for (auto& s : m->arrayOfColaPositions) slots.push_back(s.get());
    for (auto* m : all<JucierScript>())
      for (auto& s : m->arrayOfJuicesPositions) slots.push_back(s.get());
    for (GameObject* p : servingPlaces()) slots.push_back(p);
    return slots;
  }

  // Where a finger is "over" a base item: on its drawing and on its collider.
  static Rect over(const GameObject& base) {
    // Both rectangles are bounding boxes, so the polygon's real outline plays no part here. The
    // base must have both components; neither is checked for null.
    return intersection(base.getComponent<SpriteRenderer>()->bounds(), base.getComponent<PolygonCollider>()->bounds());
  }

  // Set by load() and belonging to the loaded scene; the fixture only borrows it.
  GameObject* kitchen = nullptr;
};

// ---- Wiring -----------------------------------------------------------------------------------

struct MakerRow {
  // Matched by address against the test's parameter.
  const Restaurant* restaurant;
  std::string path;
  std::string copies;  // the name every copy gets
  float seconds;
  // A float because the makers keep it as one. It also tells which slots start open: slot i is
  // active while i is below it.
  float capacity;
  // The maker must point at this very object, not at one that looks like it.
  std::string templatePath;
  // Compared index by index, so the order of the maker's list is part of the check.
  std::vector<std::string> slots;
  bool extraSlotsHidden;  // the slots beyond the capacity wait in an inactive holder
};

// One table covers both restaurants, and a test skips the rows of the other one. A new station
// needs a row here to be checked at all.
const MakerRow kMakers[] = {
    {&kBurger, "BurgerBunButton", "BurgerBun", 1, 1, "Templates/BurgerBunTemplate",
     {"BurgerDish1/BurgerPlate1", "BurgerDish2/BurgerPlate2"}, true},
    {&kBurger, "HotDogBunButton", "HotDogBun", 1, 1, "Templates/HotDogBunTemplate",
     {"HotDogDish1/HotDogPlate1", "HotDogDish2/HotDogPlate2"}, true},
    {&kBurger, "PattyFrierButton", "Patty", 2, 1, "Templates/PattyTemplate",
     {"PattyGrill/PattyPanDish1/PattyPan1", "PattyGrill/PattyPanDish2/PattyPan2"}, true},
    {&kBurger, "SausageFrierButton", "Sausage", 2, 1, "Templates/SausageTemplate",
     {"SausageGrill/SausagePanDish1/SausagePan1", "SausageGrill/SausagePanDish2/SausagePan2"}, true},
    {&kBurger, "ColaMachine", "Cola", 5, 1, "Templates/ColaCupTemplate", {"ColaMachine/ColaSlot1", "ColaMachine/ColaSlot2"}, false},
    {&kDonut, "DonutMaker", "Donut", 2, 2, "Templates/DonutTemplate",
     {"FryingArea1/OilSlot1", "FryingArea1/OilSlot2", "FryingArea2/OilSlot3", "FryingArea2/OilSlot4"}, true},
    {&kDonut, "Blender", "MilkShake", 6, 1, "Templates/MilkShakeTemplate",
     {"Blender/DrinkSlots/MilkShakeSlot1", "Blender/DrinkSlots/MilkShakeSlot2"}, false},
};

// Parameters are attached to a fixture by its name, so a group of tests that needs its own set of
// restaurants gets its own empty subclass.
class KitchenMakers : public KitchenScene {};

// Copies the differently named fields of the three maker classes into the same locals, then holds
// those against the row. What only one class has, such as the cola pours or the blender's motor,
// is checked inside its branch.
TEST_P(KitchenMakers, AreWiredToTheirTemplatesAndSlots) {
  const Restaurant& r = *GetParam();
  load(r);
  for (const MakerRow& row : kMakers) {
    if (row.restaurant != &r) continue;
    SCOPED_TRACE(row.path);
    GameObject* maker = at(row.path);
    ASSERT_NE(maker, nullptr);
    std::string copies;
    float seconds = 0, capacity = 0;
    const GameObject* templ = nullptr;
    std::vector<Ref<GameObject>> slots;
    if (auto* m = maker->getComponent<DonutGenerationScript>()) {
      copies = m->GeneratedItemName, seconds = m->itemGenerationTime, capacity = m->itemThatAreCurrentlyGenerate;
      templ = m->templateObject.get(), slots = m->arrayOfItemPositions;
    } else if (auto* c = maker->getComponent<ColaMachine>()) {
      copies = c->NameOfCola, seconds = c->ColaGenerationTime, capacity = c->ColaThatAreCurrentlyGenerate;
      templ = c->templateObject.get(), slots = c->arrayOfColaPositions;
      // Pour i belongs to slot i, so the two lists must have equal length before they are walked
      // together.
      ASSERT_EQ(c->arrayOfColaPS.size(), slots.size());
      for (size_t i = 0; i < slots.size(); ++i) {
        ParticleSystem* pour = c->arrayOfColaPS[i].get();
        ASSERT_NE(pour, nullptr);
        ASSERT_TRUE(pour->sprite);
        EXPECT_EQ(pour->sprite->path, "burger/cola_pour.svg");
        // A pour that played on awake would run from the moment the scene loads, with no cup being
        // filled.
        EXPECT_FALSE(pour->playOnAwake);
        EXPECT_FALSE(pour->gameObject().isChildOf(*slots[i])) << "a pour inside its slot would make it look taken";
        EXPECT_NEAR(pour->gameObject().position().x, slots[i]->position().x, 0.01) << "pour " << i << " over its cup";
      }
    } else if (auto* b = maker->getComponent<JucierScript>()) {
      copies = b->NameOfJucie, seconds = b->blenderJuiceGenerationTime, capacity = b->juiceThatAreCurrentlyGenerate;
      templ = b->templateObject.get(), slots = b->arrayOfJuicesPositions;
      EXPECT_EQ(b->animator.get(), maker->getComponent<Animator>());
      ASSERT_TRUE(b->grinderSound);
      const auto* motor = b->grinderSound->getComponent<AudioSource>();
      ASSERT_NE(motor, nullptr);
      // Looping and playing on awake mean that the motor sounds for as long as its object is
      // active. The blender can then start and stop it just by switching the object, which is what
      // the test of its run looks at.
      EXPECT_TRUE(motor->loop && motor->playOnAwake && motor->clip);
      // For Blender/DrinkSlots/MilkShakeSlot1 the steps up from a drink are the slot, DrinkSlots
      // and then the Blender, so an extra or missing holder in between would break the lookup.
      for (auto& slot : slots) EXPECT_EQ(slot->parent()->parent(), maker) << "a drink finds its blender three levels up";
    } else {
      ADD_FAILURE() << "no maker component";
      continue;
    }
    EXPECT_EQ(copies, row.copies);
    EXPECT_FLOAT_EQ(seconds, row.seconds);
    EXPECT_FLOAT_EQ(capacity, row.capacity);
    EXPECT_EQ(templ, at(row.templatePath));
    ASSERT_NE(templ, nullptr);
    EXPECT_FALSE(templ->activeSelf()) << "an active template wakes up where it stands";
    EXPECT_NE(maker->getComponent<BoxCollider>(), nullptr) << "a station is tapped on its collider";

    ASSERT_EQ(slots.size(), row.slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      SCOPED_TRACE(row.slots[i]);
      EXPECT_EQ(slots[i].get(), at(row.slots[i]));
      ASSERT_TRUE(slots[i]);
      // Has to be looked at before any frame runs, because a maker may start filling its slots as
      // soon as time passes.
      EXPECT_EQ(slots[i]->childCount(), 0u) << "a slot with a child is taken";
      if (row.extraSlotsHidden) {
        // With the donut fryer's capacity of 2, slots 0 and 1 must be active and slots 2 and 3
        // must wait in FryingArea2.
        EXPECT_EQ(slots[i]->activeInHierarchy(), float(i) < capacity);
      } else {
        // A lower z is nearer the viewer and wins the touch, so a finger on a cup standing in
        // front of its machine takes the cup and does not tap the machine.
        EXPECT_LT(slots[i]->position().z, maker->position().z) << "cups are picked before the machine";
      }
    }
  }
  // Two frames give the components a chance to start and update, so that wiring errors which show
  // only at run time reach the log before it is read.
  frames(2);
  for (const std::string& line : engine.log().lines()) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
}

// The blender mixes from the start, with its motor on and a glass filling, and rests once the
// drink is there.
class DonutKitchenMakers : public KitchenScene {};

TEST_P(DonutKitchenMakers, TheBlenderShowsItsRun) {
  load(kDonut);
  // One frame lets the blender start; before that its animation and sound say nothing about a run.
  frames(1);
  auto* blender = at("Blender")->getComponent<JucierScript>();
  ASSERT_NE(blender, nullptr);
  EXPECT_EQ(blender->animator->currentState(), "MixingAnimation");
  EXPECT_TRUE(blender->grinderSound->activeSelf());
  EXPECT_TRUE(at("Blender/Filling")->activeSelf());
  // The table gives the blender 6 seconds per drink, so 6.2 seconds of frames end shortly after
  // the first one is done.
  frames(int(6.2f / kFrame));
  EXPECT_EQ(blender->animator->currentState(), "Idle");
  EXPECT_FALSE(blender->grinderSound->activeSelf());
  EXPECT_FALSE(at("Blender/Filling")->activeSelf());
  // With a capacity of 1 the drink must be in the first slot.
  GameObject* drink = firstItemInSlot(*at("Blender/DrinkSlots/MilkShakeSlot1"));
  ASSERT_NE(drink, nullptr);
  EXPECT_TRUE(drink->compareTag(kCookedTag));
}

INSTANTIATE_TEST_SUITE_P(Restaurants, KitchenMakers, ::testing::ValuesIn(kRestaurants), nameOf);
INSTANTIATE_TEST_SUITE_P(Donut, DonutKitchenMakers, ::testing::Values(&kDonut), nameOf);

// What each template and portion is worth, and how each item state is drawn.
struct ProductRow {
  const Restaurant* restaurant;
  std::string path;
  // Within one restaurant the ids are separate powers of two, so the sum for a finished product
  // tells exactly what is in it: 1 + 4 + 16 + 32 = 53 can only be bun, patty, tomato slice and
  // ketchup. The two restaurants reuse the same numbers for different things, so an id means
  // something only within its own scene.
  int id, price;
  // The names double as the test of what a base takes: a portion or fried part fits if the base
  // has a child of that name.
  std::vector<std::string> parts;  // base items: the part children, bottom to top
};

const ProductRow kProducts[] = {
    {&kBurger, "Templates/BurgerBunTemplate", 1, 3, {"Patty", "TomatoSlice", "TomatoKetchup", "MustardSauce"}},
    {&kBurger, "Templates/HotDogBunTemplate", 2, 3, {"Sausage", "TomatoKetchup", "MustardSauce"}},
    {&kBurger, "Templates/PattyTemplate", 4, 5, {}},
    {&kBurger, "Templates/SausageTemplate", 8, 5, {}},
    {&kBurger, "TomatoSliceSource", 16, 3, {}},
    {&kBurger, "TomatoKetchupBottle", 32, 3, {}},
    {&kBurger, "MustardSauceBottle", 64, 3, {}},
    {&kBurger, "Templates/ColaCupTemplate", 128, 8, {}},
    {&kDonut, "Templates/DonutTemplate", 1, 5, {"ChocolateSyrup", "CoconutPowder", "Sprinkle", "StrawberrySyrup"}},
    {&kDonut, "ChocolateSyrupStation", 2, 3, {}},
    {&kDonut, "StrawberrySyrupStation", 4, 3, {}},
    {&kDonut, "CoconutPowderStation", 8, 3, {}},
    {&kDonut, "SprinkleStation", 16, 3, {}},
    {&kDonut, "Templates/MilkShakeTemplate", 32, 6, {}},
};

class KitchenProducts : public KitchenScene {};

// Which checks apply depends on what the object carries: parts in its row make it a base item, a
// FryableItem adds the baking checks, and a SauseBottleScript the pouring ones. An object with
// none of these gets only the common checks on id, price and look.
TEST_P(KitchenProducts, CarryTheirIdsPricesAndLooks) {
  const Restaurant& r = *GetParam();
  load(r);
  for (const ProductRow& row : kProducts) {
    if (row.restaurant != &r) continue;
    SCOPED_TRACE(row.path);
    GameObject* o = at(row.path);
    ASSERT_NE(o, nullptr);
    const auto* product = o->getComponent<ProductDetails>();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->ProductID, row.id);
    EXPECT_EQ(product->ProductPrice, row.price);
    const auto* look = o->getComponent<SpriteRenderer>();
    ASSERT_TRUE(look && look->sprite);
    EXPECT_EQ(look->sortingLayer, kItemLayer);

    if (!row.parts.empty()) {  // a base item
      // The templates start without a tag; a finished product is known by kCookedTag, which the
      // replay test looks for.
      EXPECT_TRUE(o->compareTag("Untagged"));
      EXPECT_NE(o->getComponent<PolygonCollider>(), nullptr) << "the attach tests use its polygon";
      // Starts at the base's own order and is raised to that of each part in turn, so every part
      // must lie strictly above the one before it and not merely above the base.
      int order = look->sortingOrder;
      for (size_t i = 0; i < row.parts.size(); ++i) {
        SCOPED_TRACE(row.parts[i]);
        // The parts must be the first children, in the table's order. Other children, such as the
        // donut's BeforeServe sign, can only come after them.
        ASSERT_GT(o->childCount(), i);
        GameObject* part = o->child(i);
        EXPECT_EQ(part->name(), row.parts[i]);
        // Hidden until its portion is added; the replay test reads the same flag to tell which
        // toppings a product has.
        EXPECT_FALSE(part->activeSelf());
        EXPECT_EQ(part->getComponent<Collider>(), nullptr);
        const auto* drawn = part->getComponent<SpriteRenderer>();
        ASSERT_TRUE(drawn && drawn->sprite);
        EXPECT_EQ(drawn->sortingLayer, kItemLayer);
        EXPECT_GT(drawn->sortingOrder, order) << "drawn above what lies under it";
        order = drawn->sortingOrder;
      }
    }
    if (const auto* fried = o->getComponent<FryableItem>()) {
      // All three shapes have to be set before they are compared, since the comparisons below
      // would mean little with a missing sprite.
      ASSERT_TRUE(fried->uncookedShape && fried->bakedShape && fried->overcookedShape);
      EXPECT_EQ(fried->uncookedShape, look->sprite) << "a copy starts with the template's sprite";
      EXPECT_NE(fried->bakedShape, fried->uncookedShape);
      EXPECT_NE(fried->overcookedShape, fried->bakedShape);
      // Burger parts bake for 5 seconds and donuts for 7; the restaurant is told by address.
      EXPECT_FLOAT_EQ(fried->timeOfBaking, &r == &kBurger ? 5 : 7);
      GameObject* sign = o->findChild("BeforeServe");
      ASSERT_NE(sign, nullptr);
      // The sign is on from the start, as a fresh copy is raw, and must be drawn over the item to
      // be seen.
      EXPECT_TRUE(sign->activeSelf());
      EXPECT_GT(sign->getComponent<SpriteRenderer>()->sortingOrder, look->sortingOrder);
    }
    if (row.path == "Templates/ColaCupTemplate") {
      EXPECT_EQ(o->getComponent<ObjectMover>(), nullptr) << "the machine makes a cup draggable once it is full";
      ASSERT_NE(o->findChild("ColaLayer"), nullptr);
      // The drink inside the cup starts hidden; the burger replay expects it to be showing in the
      // finished cola.
      EXPECT_FALSE(o->findChild("ColaLayer")->activeSelf());
    }
    if (row.path == "Templates/MilkShakeTemplate") {
      EXPECT_NE(o->getComponent<ObjectMover>(), nullptr);
      EXPECT_NE(o->getComponent<DrinkMachineCaller>(), nullptr);
    }
    if (const auto* bottle = o->getComponent<SauseBottleScript>()) {
      ASSERT_GT(o->childCount(), 0u);
      // Picked by position, not by name, so putting another child in front of the pour point would
      // change where the sauce lands.
      const GameObject* pour = o->child(0);
      EXPECT_NE(pour->getComponent<PolygonCollider>(), nullptr) << "the first child decides where the sauce goes";
      // Turning the bottle turns its children around its origin, and only a child at the origin
      // stays put. One at (1, 0) would swing to about (-0.85, -0.53) at the pouring tilt of
      // -148.25 degrees, away from the finger.
      EXPECT_EQ(pour->localPosition().xy(), (Vec2{0, 0})) << "under the finger whatever the tilt";
      EXPECT_FALSE(pour->getComponent<PolygonCollider>()->isTrigger);
      EXPECT_TRUE(bottle->itemAudioSource && bottle->itemSound);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Restaurants, KitchenProducts, ::testing::ValuesIn(kRestaurants), nameOf);

// ---- Layout, with every upgrade in force and every slot filled ---------------------------------

class KitchenLayout : public KitchenScene {
 protected:
  // GoogleTest builds a new fixture for each test, so these tests can move and scale what is in
  // the kitchen without affecting one another.
  void SetUp() override {
    load(*GetParam());
    fillEverySlot(*GetParam());
  }
};

TEST_P(KitchenLayout, EverythingDrawnStaysInTheKitchenWithStationsUnderItems) {
  std::vector<GameObject*> items;
  // Asserting that each slot is filled keeps the test honest: an empty slot would otherwise leave
  // its item's drawing unmeasured.
  for (GameObject* slot : everySlot()) {
    GameObject* item = firstItemInSlot(*slot);
    ASSERT_NE(item, nullptr) << slot->name() << " was not filled";
    items.push_back(item);
  }
  // An item's children count as the item, so toppings and signs fall on the item side of the
  // sorting split.
  auto isItemPart = [&](const GameObject& o) {
    return std::any_of(items.begin(), items.end(), [&](const GameObject* i) { return &o == i || o.isChildOf(*i); });
  };
  std::vector<SpriteRenderer*> sprites;
  // Without the flag that all() passes, this leaves out inactive objects such as the templates,
  // whose position does not matter.
  kitchen->getComponentsInChildren(sprites);
  for (SpriteRenderer* s : sprites) {
    const GameObject& o = s->gameObject();
    SCOPED_TRACE(o.name());
    const Rect b = s->bounds();
    EXPECT_GE(b.min.x, -7.68f);
    EXPECT_LE(b.max.x, 7.68f);
    EXPECT_GE(b.min.y, -5.12f);
    EXPECT_LE(b.max.y, 0.21f) << "the counter top belongs to the background";
    EXPECT_EQ(s->sortingLayer, kItemLayer);
    if (isItemPart(o)) {
      // Zero is the dividing line: items and their parts are at 0 or above, everything else in the
      // kitchen below it.
      EXPECT_GE(s->sortingOrder, 0);
    } else {
      EXPECT_LT(s->sortingOrder, 0) << "stations and tables lie under the items";
    }
  }
}

// Every collider that takes a touch is at least 1 x 1; the polled touch areas (bottles and
// sources) overlap neither each other nor anything a touch could pick.
TEST_P(KitchenLayout, TouchAreasAreBigAndApart) {
  std::vector<Collider*> colliders;
  kitchen->getComponentsInChildren(colliders);
  std::vector<Rect> touchable;
  for (Collider* c : colliders) {
    const GameObject& o = c->gameObject();
    // The bin is a trigger that things are dropped into, and a pour point decides where sauce
    // goes. Neither takes a touch, so neither has to be big enough for a finger.
    if (c->isTrigger || (o.parent() && o.parent()->getComponent<SauseBottleScript>())) continue;  // bin, pour points
    SCOPED_TRACE(o.name());
    const Rect b = c->bounds();
    // The small tolerance absorbs float rounding in a collider that is meant to be exactly 1 wide
    // or high.
    EXPECT_GE(b.size().x, 1 - 1e-4f);
    EXPECT_GE(b.size().y, 1 - 1e-4f);
    touchable.push_back(b);
  }
  // Bottles and sources are represented by the bounds of their drawing, not by a collider. Each
  // rectangle keeps its owner's name for the failure message.
  std::vector<std::pair<std::string, Rect>> polled;
  for (auto* b : all<SauseBottleScript>()) polled.emplace_back(b->gameObject().name(), b->gameObject().getComponent<SpriteRenderer>()->bounds());
  for (auto* s : all<ItemGeneratorAndAttacher>())
    polled.emplace_back(s->gameObject().name(), s->gameObject().getComponent<SpriteRenderer>()->bounds());
  // With no polled areas the loops below would check nothing and still pass.
  ASSERT_FALSE(polled.empty());
  for (size_t i = 0; i < polled.size(); ++i) {
    SCOPED_TRACE(polled[i].first);
    // Starting at i + 1 visits each pair once and keeps an area from being compared with itself.
    for (size_t j = i + 1; j < polled.size(); ++j) EXPECT_FALSE(polled[i].second.overlaps(polled[j].second)) << polled[j].first;
    // This also means that a bottle or source cannot have a touchable collider of its own over its
    // drawing, since the two would overlap and fail here.
    for (const Rect& t : touchable) EXPECT_FALSE(polled[i].second.overlaps(t)) << "a collider at " << str(t.center());
  }
}

// The bin takes a ready or burnt item whose collider enters it: nothing resting in a slot may
// touch it.
TEST_P(KitchenLayout, TheBinReachesNoSlot) {
  const auto* bin = all<DustBin>().at(0)->gameObject().getComponent<BoxCollider>();
  ASSERT_NE(bin, nullptr);
  EXPECT_TRUE(bin->isTrigger);
  for (GameObject* slot : everySlot()) {
    GameObject* item = firstItemInSlot(*slot);
    ASSERT_NE(item, nullptr);
    std::vector<Collider*> colliders;
    item->getComponentsInChildren(colliders);
    // Compares bounding boxes, which are at least as large as the shapes inside them, so the test
    // is stricter than real contact would be.
    for (Collider* c : colliders) EXPECT_FALSE(c->bounds().overlaps(bin->bounds())) << slot->name();
  }
}

// A done patty or sausage, grabbed anywhere on its collider and let go with the finger anywhere
// over a bun that takes it, overlaps that bun: it lands where the finger is.
class BurgerKitchenLayout : public KitchenLayout {};
class DonutKitchenLayout : public KitchenLayout {};

// Tries 5 grab points against 5 finger points, so 25 drops for each pair of a fried part and a bun
// that takes it. The part is really moved and scaled in the scene, so that its bounds come from
// the same code as in play.
TEST_P(BurgerKitchenLayout, AFriedPartLandsOnTheBunUnderTheFinger) {
  int checked = 0;
  for (auto* fried : all<PattyAndSausageScript>()) {
    GameObject& part = fried->gameObject();
    if (!part.activeInHierarchy()) continue;  // the template
    const Vec3 home = part.position(), scale = part.localScale();
    // Measured at home and at normal size, before the loop moves the part, because the finger
    // takes hold of it there.
    const Rect grabArea = part.getComponent<Collider>()->bounds();
    for (const Ref<GameObject>& slot : fried->arrayOfObjectsArea) {
      GameObject* bun = firstItemInSlot(*slot);
      ASSERT_NE(bun, nullptr);
      // The bun takes the part only if it has a child of that name: a patty is tried on the burger
      // buns and skipped for the hot dog buns.
      if (!bun->findChild(part.name())) continue;
      for (Vec2 grab : extremes(grabArea))
        for (Vec2 finger : extremes(over(*bun))) {
          // As a carry does it: the grabbed point stays under the finger, the part grown.
          const Vec2 at = finger + (home.xy() - grab);
          // With home (2, 1), a grab at (2.5, 1) and the finger let go at (0, 0), the part's
          // centre ends at (-0.5, 0), half a unit left of the finger as it was when grabbed.
          part.setPosition({at.x, at.y, home.z});
          // The growth is added, not multiplied: a scale of 1 with a factor of 0.2 becomes 1.2 on
          // each axis. It is set from the saved scale, so it does not pile up from one drop to the
          // next.
          part.setLocalScale(scale + Vec3{fried->scalingFactor, fried->scalingFactor, fried->scalingFactor});
          EXPECT_TRUE(baseItemOverlaps(*bun, part.getComponent<SpriteRenderer>()->bounds()))
              << part.name() << " grabbed at " << str(grab) << " let go at " << str(finger) << " over " << slot->name();
          ++checked;
        }
      // Put back so that the part is at rest again before the next bun is tried.
      part.setPosition(home);
      part.setLocalScale(scale);
    }
  }
  // Fails if no part ever met a bun that takes it, which would otherwise look like a pass.
  EXPECT_GT(checked, 0);
}

// A bottle let go with the finger over a base item sauces it and none of its neighbours; a
// portion let go over the middle of one goes to that one.
TEST_P(KitchenLayout, SauceAndToppingsGoWhereTheFingerIs) {
  // Bottles are tried at the corners and the centre of each base item, because their pour point is
  // small and sits under the finger. A bottle has to hit its target and miss all the other base
  // items in its list.
  for (auto* bottle : all<SauseBottleScript>()) {
    GameObject& b = bottle->gameObject();
    SCOPED_TRACE(b.name());
    const Vec3 home = b.position();
    const float tilt = b.rotation();
    const auto* pour = b.child(0)->getComponent<PolygonCollider>();
    for (const Ref<GameObject>& slot : bottle->arrayOfObjectsArea) {
      GameObject* base = firstItemInSlot(*slot);
      ASSERT_NE(base, nullptr);
      for (Vec2 finger : extremes(over(*base))) {
        // A carried bottle has its origin on the finger, and the tilt must be applied as well,
        // since it changes the bounds of the pour point.
        b.setPosition({finger.x, finger.y, 0});
        b.setRotation(kPouringRotation);
        EXPECT_TRUE(pour->bounds().contains(finger)) << "the pour point lies under the finger";
        // The inner loop includes the target itself, so the expected value is true for exactly one
        // slot and false for its neighbours.
        for (const Ref<GameObject>& other : bottle->arrayOfObjectsArea)
          EXPECT_EQ(baseItemOverlaps(*firstItemInSlot(*other), pour->bounds()), other == slot)
              << "let go at " << str(finger) << " over " << slot->name() << ", " << other->name();
      }
    }
    b.setPosition(home);
    b.setRotation(tilt);
  }
  for (auto* source : all<ItemGeneratorAndAttacher>()) {
    SCOPED_TRACE(source->gameObject().name());
    ASSERT_TRUE(source->objectLook);
    // The portion is a rectangle of the sprite's size centred on the finger: 1 by 0.6 at (2, 1)
    // covers (1.5, 0.7) to (2.5, 1.3).
    const Vec2 half = source->objectLook->worldSize() * 0.5f;
    for (const Ref<GameObject>& slot : source->arrayOfObjectsArea) {
      GameObject* base = firstItemInSlot(*slot);
      // Bases without such a part are no target: a tomato slice fits a burger bun but not a hot
      // dog bun.
      if (!base->findChild(source->nameToAttachWith)) continue;
      const Vec2 finger = over(*base).center();
      const Rect portion{finger - half, finger + half};
      // The first base item in list order that overlaps the portion and takes it.
      const GameObject* taker = nullptr;
      // A portion may also touch a later base without harm, because the first match in list order
      // takes it. What must not happen is that an earlier base which accepts the portion overlaps
      // it too.
      for (const Ref<GameObject>& s : source->arrayOfObjectsArea) {
        GameObject* b = firstItemInSlot(*s);
        if (b->findChild(source->nameToAttachWith) && baseItemOverlaps(*b, portion)) {
          taker = b;
          break;
        }
      }
      EXPECT_EQ(taker, base) << slot->name();
    }
  }
}

// A done donut grabbed anywhere on its collider and let go with the finger on the middle of a
// doily has its centre on that serving place and on no earlier one.
TEST_P(DonutKitchenLayout, ADonutLandsOnTheDoilyUnderTheFinger) {
  GameObject* donut = at("Templates/DonutTemplate");
  // Only the offset between the donut and the grabbed point matters, so the template can stand in
  // for a fried donut although it is inactive and somewhere else.
  const Rect grabArea = donut->getComponent<Collider>()->bounds();
  const std::vector<GameObject*> places = servingPlaces();
  ASSERT_EQ(places.size(), 6u);
  for (size_t i = 0; i < places.size(); ++i) {
    const Vec2 finger = places[i]->position().xy();
    for (Vec2 grab : extremes(grabArea)) {
      // The donut keeps its distance from the finger: grabbed 0.3 right of its centre, it lands
      // with its centre 0.3 left of the middle of the doily.
      const Vec2 centre = finger + (donut->position().xy() - grab);
      // Places after i are left out on purpose: the list is searched from the front, so only an
      // earlier place could take the donut away from the one under the finger.
      for (size_t j = 0; j <= i; ++j)
        EXPECT_EQ(places[j]->getComponent<SpriteRenderer>()->bounds().contains(centre), i == j)
            << places[i]->name() << " grabbed at " << str(grab) << ", " << places[j]->name();
    }
  }
  // The template's own list is the first tray; the upgrade appends the second.
  const auto& own = donut->getComponent<DonutScript>()->arrayOfPlaces;
  ASSERT_EQ(own.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(own[i].get(), places[i]);
}

INSTANTIATE_TEST_SUITE_P(Restaurants, KitchenLayout, ::testing::ValuesIn(kRestaurants), nameOf);
// A derived fixture does not run its parent's tests again; the KitchenLayout tests run for both
// restaurants, and these suites add only the ones that fit a single kitchen.
INSTANTIATE_TEST_SUITE_P(Burger, BurgerKitchenLayout, ::testing::Values(&kBurger), nameOf);
INSTANTIATE_TEST_SUITE_P(Donut, DonutKitchenLayout, ::testing::Values(&kDonut), nameOf);

// ---- Replays ----------------------------------------------------------------------------------

// What a replay leaves in a slot: the product made there.
struct Made {
  std::string slot;
  // Sums over the base and everything added to it, written out as sums in the table so that the
  // contents can be read off.
  int id, price;
  // Both lists name children that must exist; shown ones must be active and hidden ones inactive.
  std::vector<std::string> shown, hidden;  // its children
};

struct ReplayCase {
  const Restaurant* restaurant;
  std::string replay;
  // Customers, target, seconds and level in one string, handed unchanged to the program's --params
  // and parsed for the run in process.
  std::string params;
  std::vector<Made> made;                             // looked at in process when the replay quits
  // The fried items were carried off to a bun, a tray or the bin, so their pans must be free
  // again.
  std::vector<std::string> emptied;                   // slots whose item is gone by then
  std::string counter;                                // the level's coin counter by then
  // Whole lines are compared, and a count of 0 demands that the line does not appear.
  std::vector<std::pair<std::string, int>> logLines;  // how often each kitchen line is logged
  std::string coins;                                  // "Coins" at the end, from 100
};

// The burger case ends with a burger of id 53 worth 14, a hot dog of id 2 + 8 + 64 = 74 worth 11,
// and a cola. The full donut adds up to id 31 and price 17. Neither case sells or bins anything,
// so the counter stays at 0 and the store at 100. The bin case throws away one product worth 14,
// which takes the counter to -14 and the stored coins from 100 to 86.
const ReplayCase kReplays[] = {
    {&kBurger,
     "kitchen_burger.replay",
     "3,100,120,1",
     {{"BurgerDish1/BurgerPlate1", 1 + 4 + 16 + 32, 3 + 5 + 3 + 3, {"Patty", "TomatoSlice", "TomatoKetchup"}, {"MustardSauce"}},
      {"HotDogDish1/HotDogPlate1", 2 + 8 + 64, 3 + 5 + 3, {"Sausage", "MustardSauce"}, {"TomatoKetchup"}},
      {"ColaMachine/ColaSlot1", 128, 8, {"ColaLayer"}, {}}},
     {"PattyGrill/PattyPanDish1/PattyPan1", "SausageGrill/SausagePanDish1/SausagePan1"},
     "0",
     {{"A Item is created", 4}, {"No place for new item", 0}, {"a Cola is Ready to Serve", 1},
      {"..The Item is Going inside the dustbin..", 0}},
     "100"},
    {&kDonut,
     "kitchen_donut.replay",
     "3,100,120,1",
     {{"ServingTray1/ServingPlace1", 1 + 2 + 4 + 8 + 16, 5 + 3 + 3 + 3 + 3,
       {"ChocolateSyrup", "StrawberrySyrup", "CoconutPowder", "Sprinkle"}, {}},
      {"ServingTray1/ServingPlace2", 1 + 2 + 16, 5 + 3 + 3, {"ChocolateSyrup", "Sprinkle"}, {"StrawberrySyrup", "CoconutPowder"}},
      {"Blender/DrinkSlots/MilkShakeSlot1", 32, 6, {}, {}}},
     {"FryingArea1/OilSlot1", "FryingArea1/OilSlot2"},
     "0",
     {{"A Item is created", 2}, {"No place for new item", 0}, {"a juice created", 1},
      {"..The Item is Going inside the dustbin..", 0}},
     "100"},
    {&kBurger,
     "kitchen_bin.replay",
     "1,100,20,1",
     {},
     {"BurgerDish1/BurgerPlate1", "PattyGrill/PattyPanDish1/PattyPan1"},
     std::to_string(-(3 + 5 + 3 + 3)),
     {{"A Item is created", 2}, {"..The Item is Going inside the dustbin..", 1}},
     std::to_string(100 - (3 + 5 + 3 + 3))},
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.replay; }
// Cuts at the first dot, so "kitchen_burger.replay" becomes "kitchen_burger", which GoogleTest
// accepts as part of a test name.
std::string stem(const ReplayCase& c) { return c.replay.substr(0, c.replay.find('.')); }
std::string replayName(const ::testing::TestParamInfo<ReplayCase>& info) { return stem(info.param); }
std::string replayPath(const ReplayCase& c) { return SNACK_SOURCE_DIR "/tests/replays/" + c.replay; }

// Not built on KitchenScene, because one test makes its own engine and the other starts a separate
// process. Each case runs through both.
class KitchenReplay : public ::testing::TestWithParam<ReplayCase> {};

// The replay played in process, as the program's run loop plays it; what it made is looked at
// on the frame it quits.
TEST_P(KitchenReplay, MakesTheMenu) {
  const ReplayCase& c = GetParam();
  EngineConfig config;
  config.assetDir = SNACK_BINARY_DIR "/assets";
  Engine engine(config);
  registerGameComponents(engine.registry());
  int customers = 0, target = 0, seconds = 0, level = 0;
  ASSERT_EQ(std::sscanf(c.params.c_str(), "%d,%d,%d,%d", &customers, &target, &seconds, &level), 4);
  applyLevelParameters(engine, customers, target, seconds, level);
  std::string error;
  std::optional<Replay> replay = Replay::load(replayPath(c), &error);
  ASSERT_TRUE(replay) << error;
  ASSERT_TRUE(engine.scenes().loadNow(c.restaurant->scene, &error)) << error;
  while (!engine.app().quitRequested()) {
    ASSERT_TRUE(replay->beforeFrame(engine, engine.time().realtimeSinceStartup() + kFrame)) << replay->error();
    engine.step(kFrame);
    replay->afterFrame();
    ASSERT_LT(engine.time().realtimeSinceStartup(), 60) << "the replay never quits";
  }
  GameObject* kitchen = engine.find("Kitchen");
  ASSERT_NE(kitchen, nullptr);
  for (const Made& m : c.made) {
    SCOPED_TRACE(m.slot);
    GameObject* slot = kitchen->findChild(m.slot);
    ASSERT_NE(slot, nullptr);
    GameObject* item = firstItemInSlot(*slot);
    ASSERT_NE(item, nullptr) << "nothing was made there";
    const auto* product = item->getComponent<ProductDetails>();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->ProductID, m.id);
    EXPECT_EQ(product->ProductPrice, m.price);
    EXPECT_TRUE(item->compareTag(kCookedTag)) << "servable";
    EXPECT_NE(item->getComponent<Collider>(), nullptr);
    EXPECT_TRUE(item->getComponent<ObjectMover>() || item->getComponent<FryableItem>()) << "it can be carried";
    for (const std::string& part : m.shown) EXPECT_TRUE(item->findChild(part) && item->findChild(part)->activeSelf()) << part;
    for (const std::string& part : m.hidden) EXPECT_TRUE(item->findChild(part) && !item->findChild(part)->activeSelf()) << part;
  }
  for (const std::string& path : c.emptied) {
    GameObject* slot = kitchen->findChild(path);
    ASSERT_NE(slot, nullptr) << path;
    EXPECT_EQ(firstItemInSlot(*slot), nullptr) << path;
  }
  ASSERT_TRUE(MainScript::instance(engine) && MainScript::instance(engine)->coinsCounterText);
  EXPECT_EQ(MainScript::instance(engine)->coinsCounterText->text, c.counter);
  applyLevelParameters(engine, -1, -1, -1, -1);
}

// The same replay through the real binary: its kitchen log and the coins stored at the end.
TEST_P(KitchenReplay, RunsThroughTheProgram) {
  const ReplayCase& c = GetParam();
  const std::filesystem::path dir = test::freshTestDir("kitchen_");
  const test::BinaryRun run =
      test::runBinary({"--headless", "--scene", c.restaurant->scene, "--params", c.params, "--replay", replayPath(c),
                       "--save", (dir / "progress.db").string(), "--set", "Coins=100", "--print-store", "--seconds", "60",
                       // The guided first order done before: a short level's clock runs out.
                       "--set", "Tutorial.Donut=1", "--set", "Tutorial.Burger=1"},
                      dir);
  ASSERT_NE(run.status, -1) << "the program did not exit";
  EXPECT_EQ(run.status, 0) << run.err;  // every target was there when its action ran

  const std::vector<std::string> lines = test::linesOf(run.out);
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  for (const auto& [line, count] : c.logLines)
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), count) << line;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Coins=" + c.coins), 1) << "Coins at the end";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenReplay, ::testing::ValuesIn(kReplays), replayName);

}  // namespace
}  // namespace snack
