// The upgrade appliers on the real gameplay scenes: what a level of each area starts with for
// every state of the upgrade flags. A kitchen is compared as a whole: every price, slot count,
// time, place list, look and active flag in it, so a flag that changes anything it should not
// shows up as a difference.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/UpgradedLook.h"
#include "kitchen/ColaMachine.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/FryableItem.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "kitchen/JucierScript.h"
#include "kitchen/KitchenItem.h"
#include "kitchen/ProductDetails.h"
#include "level/GamePlay.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;

// Keys of the store, one integer per flag. Both lists are also applied to the other area's scene,
// where they must change nothing, so a name put in the wrong list fails a test.
const std::vector<std::string> kBurgerFlags = {
    "HotDogsBunChange", "PattyChange", "SausageChange",    "BurgerBunChange",    "TomatoSliceChange", "PlateChange",
    "KetchupChange",    "ColaMachineChange", "PattyFrierChange", "SausageFrierChange", "ColaCupChange"};
const std::vector<std::string> kDonutFlags = {
    "ChocolateSyrupChange", "StrawberrySyrupChange", "CoconutPowderChange",    "SkrinkleChange",       "DonutChange",
    "DonutOilTrayChange",   "DonutServingTrayChange", "MilkShakeChange", "MilkShakeMachineChange"};

const char* const kBurger = "4.1.BurgerGamePlayScene";
const char* const kDonut = "3.1.DonutGamePlayScene";

using Kitchen = std::map<std::string, std::string>;  // "path: what" -> value

// The path of o below root, without root's own name.
std::string pathBelow(const GameObject& o, const GameObject& root) {
  if (&o == &root) return o.name();
  // Recursion ends at a direct child of root, which gives keys such as "Templates/DonutTemplate".
  // An object without a parent stands under its own name, so the climb never follows a null
  // parent.
  return o.parent() == &root || !o.parent() ? o.name() : pathBelow(*o.parent(), root) + "/" + o.name();
}
// A missing sprite becomes "-", so gaining or losing one shows up as a difference instead of a
// null access.
std::string art(const SpriteAsset* s) { return s ? s->path : "-"; }

class UpgradedKitchen : public test::GameEngineTest<int> {
 protected:
  // Loads the scene with these flags in the store, as the shops left them.
  GameObject* load(const char* scene, const std::vector<std::string>& flags, int value = 1) {
    for (const std::string& flag : flags) engine.store().setInt(flag, value);
    applyLevelParameters(engine, 3, 100, 120, 1);
    std::string error;
    EXPECT_TRUE(engine.scenes().loadNow(scene, &error)) << error;
    return engine.find("Kitchen");
  }

  // Everything in the kitchen an upgrade could change.
  Kitchen look(const char* scene, const std::vector<std::string>& flags, int value = 1) {
    GameObject* kitchen = load(scene, flags, value);
    // Cleared once the kitchen is built and before the next load.
    // AllFlagsOfAnAreaApplyEveryRowAtOnce passes two look() calls as arguments of one call, and
    // C++ leaves their order open; the plain kitchen must come out plain either way.
    for (const std::string& flag : flags) engine.store().setInt(flag, 0);
    Kitchen k;
    if (!kitchen) return k;
    std::vector<GameObject*> objects{kitchen};
    // Breadth first over a list that grows while it is read: an index stays valid when push_back
    // moves the storage, an iterator would not. The reference o is to the game object, not to the
    // list element, so it survives too.
    for (size_t i = 0; i < objects.size(); ++i) {
      GameObject& o = *objects[i];
      for (size_t c = 0; c < o.childCount(); ++c) objects.push_back(o.child(c));
      const std::string at = pathBelow(o, *kitchen) + ": ";
      // The object's own flag, whatever its parents have. Inactive objects are visited as well,
      // which is how a second dish can show up as no -> yes.
      k[at + "active"] = o.activeSelf() ? "yes" : "no";
      if (auto* p = o.getComponent<ProductDetails>()) k[at + "price"] = std::to_string(p->ProductPrice);
      if (auto* r = o.getComponent<SpriteRenderer>()) k[at + "sprite"] = art(r->sprite);
      // std::to_string writes a floating-point value with six decimals, so two slots read
      // "2.000000", while an integer price reads "3".
      if (auto* m = o.getComponent<DonutGenerationScript>()) k[at + "slots"] = std::to_string(m->itemThatAreCurrentlyGenerate);
      if (auto* m = o.getComponent<ColaMachine>()) {
        k[at + "slots"] = std::to_string(m->ColaThatAreCurrentlyGenerate);
        k[at + "run"] = std::to_string(m->ColaGenerationTime);
        // Kept apart from the run time: an upgrade that shortened the run but not the countdown
        // already set would leave the first batch at the old speed.
        k[at + "first run"] = std::to_string(m->remainingTime);
      }
      if (auto* m = o.getComponent<JucierScript>()) {
        k[at + "slots"] = std::to_string(m->juiceThatAreCurrentlyGenerate);
        k[at + "run"] = std::to_string(m->blenderJuiceGenerationTime);
        k[at + "first run"] = std::to_string(m->remainingTime);
      }
      if (auto* f = o.getComponent<FryableItem>()) {
        k[at + "frying"] = std::to_string(f->timeOfBaking);
        // The three shapes share one entry, so a change of the raw look lists all three, the
        // unchanged burnt one included.
        k[at + "shapes"] = art(f->uncookedShape) + " " + art(f->bakedShape) + " " + art(f->overcookedShape);
      }
      if (auto* d = o.getComponent<DonutScript>()) {
        std::string places;
        // A space follows the last name too, and an empty reference counts as "-". The expected
        // text in the donut table has to end the same way.
        for (const Ref<GameObject>& p : d->arrayOfPlaces) places += (p ? p->name() : "-") + " ";
        k[at + "places"] = places;
      }
      if (auto* s = o.getComponent<ItemGeneratorAndAttacher>()) k[at + "portion"] = art(s->objectLook);
    }
    return k;
  }

  // The entries of changed that differ from plain, as "key: plain -> changed".
  static std::vector<std::string> differences(const Kitchen& plain, const Kitchen& changed) {
    std::vector<std::string> out;
    // The map gives its keys in byte order, and the expected tables must follow it. '/' sorts
    // before ':', so "Templates/BurgerBunTemplate/Patty: sprite" comes ahead of
    // "Templates/BurgerBunTemplate: price".
    for (const auto& [key, value] : changed) {
      auto it = plain.find(key);
      const std::string before = it == plain.end() ? "<none>" : it->second;
      if (before != value) out.push_back(key + ": " + before + " -> " + value);
    }
    return out;
  }
};

// No flag, flags of 0 or 2, and the other area's flags all leave a kitchen as the scene made it.
TEST_F(UpgradedKitchen, OnlyItsOwnFlagsReadingOneChangeAKitchen) {
  struct Case {
    const char* scene;
    std::vector<std::string> flags;
    int value;
  };
  const Kitchen burger = look(kBurger, {}), donut = look(kDonut, {});
  // An empty kitchen would have no differences to show; this stops the test before the comparisons
  // could pass for that reason.
  ASSERT_GT(burger.size(), 50u);
  for (const Case& c : {Case{kBurger, kBurgerFlags, 0}, Case{kBurger, kBurgerFlags, 2}, Case{kBurger, kDonutFlags, 1},
                        Case{kDonut, kDonutFlags, 0}, Case{kDonut, kDonutFlags, 2}, Case{kDonut, kBurgerFlags, 1}}) {
    SCOPED_TRACE(std::string(c.scene) + " with " + c.flags.front() + "... = " + std::to_string(c.value));
    EXPECT_EQ(differences(std::string(c.scene) == kBurger ? burger : donut, look(c.scene, c.flags, c.value)),
              std::vector<std::string>{});
  }
}

// Every flag of an area in one pass: exactly the rows of its table, nothing else. The machines'
// first run already takes the upgraded time.
TEST_F(UpgradedKitchen, AllFlagsOfAnAreaApplyEveryRowAtOnce) {
  const std::vector<std::string> burger = {
      "BurgerBunButton: slots: 1.000000 -> 2.000000",
      "BurgerDish2: active: no -> yes",
      "ColaMachine: first run: 5.000000 -> 3.000000",
      "ColaMachine: run: 5.000000 -> 3.000000",
      "ColaMachine: slots: 1.000000 -> 2.000000",
      "HotDogBunButton: slots: 1.000000 -> 2.000000",
      "HotDogDish2: active: no -> yes",
      "PattyFrierButton: slots: 1.000000 -> 2.000000",
      "PattyGrill/PattyPanDish2: active: no -> yes",
      "SausageFrierButton: slots: 1.000000 -> 2.000000",
      "SausageGrill/SausagePanDish2: active: no -> yes",
      "Templates/BurgerBunTemplate/Patty: sprite: burger/burger_part_patty.svg -> burger/burger_part_patty_plus.svg",
      "Templates/BurgerBunTemplate/TomatoKetchup: sprite: burger/burger_part_ketchup.svg -> burger/burger_part_ketchup_plus.svg",
      "Templates/BurgerBunTemplate/TomatoSlice: sprite: burger/burger_part_tomato.svg -> burger/burger_part_tomato_plus.svg",
      "Templates/BurgerBunTemplate: price: 3 -> 4",
      "Templates/BurgerBunTemplate: sprite: burger/burger_bun.svg -> burger/burger_bun_plus.svg",
      "Templates/ColaCupTemplate/ColaLayer: sprite: burger/cola_layer.svg -> burger/cola_layer_plus.svg",
      "Templates/ColaCupTemplate: price: 8 -> 10",
      "Templates/ColaCupTemplate: sprite: burger/cola_cup_empty.svg -> burger/cola_cup_empty_plus.svg",
      "Templates/HotDogBunTemplate/Sausage: sprite: burger/hotdog_part_sausage.svg -> burger/hotdog_part_sausage_plus.svg",
      "Templates/HotDogBunTemplate/TomatoKetchup: sprite: burger/hotdog_part_ketchup.svg -> burger/hotdog_part_ketchup_plus.svg",
      "Templates/HotDogBunTemplate: price: 3 -> 4",
      "Templates/HotDogBunTemplate: sprite: burger/hotdog_bun.svg -> burger/hotdog_bun_plus.svg",
      "Templates/PattyTemplate: price: 5 -> 6",
      "Templates/PattyTemplate: shapes: burger/patty_raw.svg burger/patty_done.svg burger/patty_burnt.svg -> "
      "burger/patty_raw_plus.svg burger/patty_done_plus.svg burger/patty_burnt.svg",
      "Templates/PattyTemplate: sprite: burger/patty_raw.svg -> burger/patty_raw_plus.svg",
      "Templates/SausageTemplate: price: 5 -> 6",
      "Templates/SausageTemplate: shapes: burger/sausage_raw.svg burger/sausage_done.svg burger/sausage_burnt.svg -> "
      "burger/sausage_raw_plus.svg burger/sausage_done_plus.svg burger/sausage_burnt.svg",
      "Templates/SausageTemplate: sprite: burger/sausage_raw.svg -> burger/sausage_raw_plus.svg",
      "TomatoKetchupBottle: price: 3 -> 4",
      "TomatoSliceSource: portion: burger/tomato_slice.svg -> burger/tomato_slice_plus.svg",
      "TomatoSliceSource: price: 3 -> 4",
  };
  EXPECT_EQ(differences(look(kBurger, {}), look(kBurger, kBurgerFlags)), burger);

  // Ends in a space like the text look() builds, so the places row below has two spaces before its
  // arrow.
  const std::string places = "ServingPlace1 ServingPlace2 ServingPlace3 ";
  const std::vector<std::string> donut = {
      "Blender: first run: 6.000000 -> 4.000000",
      "Blender: run: 6.000000 -> 4.000000",
      "Blender: slots: 1.000000 -> 2.000000",
      "ChocolateSyrupStation: price: 3 -> 5",
      "CoconutPowderStation: portion: donut/coconut_pinch.svg -> donut/coconut_pinch_plus.svg",
      "CoconutPowderStation: price: 3 -> 4",
      "DonutMaker: slots: 2.000000 -> 4.000000",
      "FryingArea2: active: no -> yes",
      "ServingTray2: active: no -> yes",
      "SprinkleStation: portion: donut/sprinkle_pinch.svg -> donut/sprinkle_pinch_plus.svg",
      "SprinkleStation: price: 3 -> 4",
      "StrawberrySyrupStation: price: 3 -> 5",
      "Templates/DonutTemplate/ChocolateSyrup: sprite: donut/topping_chocolate.svg -> donut/topping_chocolate_plus.svg",
      "Templates/DonutTemplate/CoconutPowder: sprite: donut/topping_coconut.svg -> donut/topping_coconut_plus.svg",
      "Templates/DonutTemplate/Sprinkle: sprite: donut/topping_sprinkle.svg -> donut/topping_sprinkle_plus.svg",
      "Templates/DonutTemplate/StrawberrySyrup: sprite: donut/topping_strawberry.svg -> donut/topping_strawberry_plus.svg",
      "Templates/DonutTemplate: frying: 7.000000 -> 5.000000",
      "Templates/DonutTemplate: places: " + places + " -> " + places + "ServingPlace4 ServingPlace5 ServingPlace6 ",
      "Templates/DonutTemplate: price: 5 -> 7",
      "Templates/DonutTemplate: shapes: donut/donut_raw.svg donut/donut_done.svg donut/donut_burnt.svg -> "
      "donut/donut_raw_plus.svg donut/donut_done_plus.svg donut/donut_burnt.svg",
      "Templates/DonutTemplate: sprite: donut/donut_raw.svg -> donut/donut_raw_plus.svg",
      "Templates/MilkShakeTemplate: price: 6 -> 8",
      "Templates/MilkShakeTemplate: sprite: donut/milkshake_cup.svg -> donut/milkshake_cup_plus.svg",
  };
  EXPECT_EQ(differences(look(kDonut, {}), look(kDonut, kDonutFlags)), donut);
}

// The customers' bubbles show what the kitchen makes: with no upgrade, with each one alone and
// with all of an area's, every order icon shows a sprite the kitchen draws its food with, so an
// upgraded patty or glaze looks upgraded in the bubble as on the grill.
TEST_F(UpgradedKitchen, OrderIconsShowTheKitchensLookOfEveryUpgrade) {
  struct Case {
    const char* scene;
    std::vector<std::string> flags;
  };
  std::vector<Case> cases = {{kBurger, {}}, {kBurger, kBurgerFlags}, {kDonut, {}}, {kDonut, kDonutFlags}};
  for (const std::string& flag : kBurgerFlags) cases.push_back({kBurger, {flag}});
  for (const std::string& flag : kDonutFlags) cases.push_back({kDonut, {flag}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " with " + (c.flags.empty() ? "nothing" : c.flags.front()) + " and " +
                 std::to_string(c.flags.size() ? c.flags.size() - 1 : 0) + " more");
    GameObject* kitchen = load(c.scene, c.flags);
    for (const std::string& flag : c.flags) engine.store().setInt(flag, 0);
    ASSERT_NE(kitchen, nullptr);
    std::set<std::string> drawn;  // every sprite the kitchen shows food with, done or not
    std::vector<SpriteRenderer*> renderers;
    kitchen->getComponentsInChildren(renderers, true);
    for (const SpriteRenderer* r : renderers) drawn.insert(art(r->sprite));
    std::vector<FryableItem*> fryables;
    kitchen->getComponentsInChildren(fryables, true);
    for (const FryableItem* f : fryables) drawn.insert(art(f->bakedShape));
    GameObject* customers = engine.find("Customers/Templates");
    ASSERT_NE(customers, nullptr);
    std::vector<Image*> icons;
    customers->getComponentsInChildren(icons, true);
    int checked = 0;
    for (const Image* icon : icons) {
      const std::string sprite = art(icon->sprite);
      if (!sprite.starts_with("burger/") && !sprite.starts_with("donut/")) continue;  // the bubble, the bar
      EXPECT_TRUE(drawn.count(sprite)) << icon->gameObject().name() << " shows " << sprite << ", which the kitchen no longer draws";
      ++checked;
    }
    EXPECT_GT(checked, 40);
  }
}

// The places belong to the freshly loaded scene: a restarted level adds them once again, to
// three, never to the six of the last play.
TEST_F(UpgradedKitchen, ARestartedLevelAddsTheExtraServingPlacesOnce) {
  // load() sets the flag again on each pass. Three places from the scene and three from the
  // upgrade make 6; if additions carried over, the second play would count 9.
  for (int play = 0; play < 3; ++play) {
    GameObject* kitchen = load(kDonut, {"DonutServingTrayChange"});
    ASSERT_NE(kitchen, nullptr);
    DonutScript* donut = kitchen->findChild("Templates/DonutTemplate")->getComponent<DonutScript>();
    EXPECT_EQ(donut->arrayOfPlaces.size(), 6u) << "play " << play;
    engine.step(kFrame);
  }
}

// Fast from the first batch: the upgraded blender, mixing since the scene started, has its two
// shakes at 4 s; the cola machine fills both cups in 3 s from its first tap.
TEST_F(UpgradedKitchen, UpgradedMachinesAreFastFromTheirFirstBatch) {
  GameObject* kitchen = load(kDonut, {"MilkShakeMachineChange"});
  ASSERT_NE(kitchen, nullptr);
  auto drinks = [&] {
    int n = 0;
    for (const char* slot : {"Blender/DrinkSlots/MilkShakeSlot1", "Blender/DrinkSlots/MilkShakeSlot2"})
      n += itemCountInSlot(*kitchen->findChild(slot));
    return n;
  };
  for (int i = 0; i < int(3.9f / kFrame); ++i) engine.step(kFrame);
  EXPECT_EQ(drinks(), 0);
  for (int i = 0; i < int(0.2f / kFrame); ++i) engine.step(kFrame);
  EXPECT_EQ(drinks(), 2);

  kitchen = load(kBurger, {"ColaMachineChange"});
  ASSERT_NE(kitchen, nullptr);
  engine.step(kFrame);
  GamePlay::instance(engine)->setGameStates(GameState::Playing);
  ColaMachine* cola = kitchen->findChild("ColaMachine")->getComponent<ColaMachine>();
  cola->onTouchDown();
  for (int i = 0; i < int(3.1f / kFrame); ++i) engine.step(kFrame);
  for (const char* slot : {"ColaMachine/ColaSlot1", "ColaMachine/ColaSlot2"}) {
    GameObject* cup = firstItemInSlot(*kitchen->findChild(slot));
    ASSERT_NE(cup, nullptr) << slot;
    EXPECT_TRUE(cup->compareTag(kCookedTag)) << slot;
  }
}

}  // namespace
}  // namespace snack
