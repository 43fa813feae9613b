// What the bot makes for an order on the fixture kitchens: the stations an ordered product
// decomposes into, the gestures it plays from the start button to the coins, and the power-ups
// it uses before it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/KitchenView.h"
#include "autoplay/RecipeBook.h"
#include "autoplay_fixture.h"
#include "customers/CharacterController.h"
#include "level/MainScript.h"
#include "platform/store/store.h"
#include "platform/core/game_object.h"

namespace snack::test {
namespace {

struct RecipeCase {
  const char* scene;
  int productId;
  std::vector<std::string> stations;  // the base or drink maker, then the parts in order; empty: none
};

void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.scene << " " << c.productId; }

class Recipes : public AutoplayFixture, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(Recipes, AnOrderDecomposesIntoTheStationsOwningItsBits) {
  const RecipeCase& c = GetParam();
  load(fixtureScene(c.scene), 0);
  const KitchenView view = KitchenView::look(engine);
  const RecipeBook book(view.stations);
  const std::optional<Recipe> recipe = book.recipeFor(c.productId);
  std::vector<std::string> stations;
  if (recipe) {
    stations.push_back(view.stations[size_t(recipe->drink >= 0 ? recipe->drink : recipe->base)].object->name());
    for (int part : recipe->parts) stations.push_back(view.stations[size_t(part)].object->name());
  }
  EXPECT_EQ(stations, c.stations);
}

const RecipeCase kRecipeCases[] = {
    {"burger_level.json", 5, {"BurgerBunPlacer", "PattyFrier"}},
    {"burger_level.json", 53, {"BurgerBunPlacer", "PattyFrier", "TomatoSource", "TomatoKetchupBottle"}},
    {"burger_level.json", 85, {"BurgerBunPlacer", "PattyFrier", "TomatoSource", "MustardSauceBottle"}},
    {"burger_level.json", 74, {"HotDogBunPlacer", "SausageFrier", "MustardSauceBottle"}},
    {"burger_level.json", 128, {"ColaMachine"}},
    // A hot dog bun has no tomato child; two buns are no product; sauces need a base.
    {"burger_level.json", 2 + 8 + 16, {}},
    {"burger_level.json", 1 + 2, {}},
    {"burger_level.json", 32 + 64, {}},
    {"donut_level.json", 1, {"DonutMaker"}},
    {"donut_level.json", 31, {"DonutMaker", "CoconutSource", "SprinkleSource", "ChocolateBottle", "StrawberryBottle"}},
    {"donut_level.json", 13, {"DonutMaker", "CoconutSource", "StrawberryBottle"}},
    {"donut_level.json", 32, {"Blender"}},
    {"donut_level.json", 64, {}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, Recipes, ::testing::ValuesIn(kRecipeCases));

struct PlanCase {
  const char* name;
  const char* scene;
  std::vector<std::string> order;  // order entries, by the names of the customer's order items
  std::vector<std::string> plan;   // the gestures after the start button, up to the coins
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class Plans : public AutoplayFixture, public ::testing::WithParamInterface<PlanCase> {
 protected:
  // A customer of the kind "Kid" on the first seat, its order shown and open, as the queue and
  // its order routine leave it; the level has no other customer.
  void seatKid(const std::vector<std::string>& order) {
    GameObject* seat = engine.find("Customers/Seat0");
    GameObject* kid = engine.find("Customers/Templates")->findChild("Kid");
    ASSERT_TRUE(seat && kid);
    GameObject* customer = engine.instantiate(*kid, seat);
    customer->setLocalPosition({0, 0, 0});
    customer->setActive(true);
    auto* controller = customer->getComponent<CharacterController>();
    GameObject* panel = controller->orderPanelParent.get();
    for (const std::string& name : order) {
      GameObject* icon = engine.instantiate(*panel->findChild(name), panel);
      icon->setActive(true);
      controller->arrayOfCustomerOrder.push_back(icon);
    }
    controller->timeStart = controller->customerReachedToTheLocation = true;
  }
};

TEST_P(Plans, TheBotMakesWhatWasOrderedAndCollectsThePay) {
  const PlanCase& c = GetParam();
  load(fixtureScene(c.scene), 0);
  seatKid(c.order);
  startBot();
  ASSERT_TRUE(playUntilQuit(120));
  const std::vector<CustomerLeft> left = events.of<CustomerLeft>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left.front().wholeOrder);
  EXPECT_GT(left.front().coins, 0);
  EXPECT_EQ(events.count<ItemBinned>(), 0u);
  ASSERT_FALSE(gestures.empty());
  EXPECT_EQ(gestures.front(), "tap StartButton");
  const auto coins = std::find(gestures.begin(), gestures.end(), "tap CoinBundle");
  ASSERT_NE(coins, gestures.end());
  EXPECT_EQ(std::vector<std::string>(gestures.begin() + 1, coins + 1), c.plan);
}

// The fixtures' timings: a bun in 1 s, a patty or sausage in 1.5 s and done 6 s later, a cola in
// 3 s, a donut in 1.5 s and done 6 s later, milkshakes 4 s after the blender starts. Waiting on
// the fryer, the bot stocks what never spoils (cola, donuts on free serving places).
const PlanCase kPlanCases[] = {
    {"BurgerWithTomatoAndKetchup",
     "burger_level.json",
     {"BurgerTomatoKetchup"},
     {"tap PattyFrier", "tap BurgerBunPlacer", "tap ColaMachine", "drag TomatoSource > BurgerBun",
      "drag TomatoKetchupBottle > BurgerBun_Tomato", "drag Patty > BurgerBun_Tomato_Ketchup",
      "drag BurgerBun_Tomato_Ketchup_Patty > Kid", "tap CoinBundle"}},
    {"HotDogWithMustard",
     "burger_level.json",
     {"HotDogMustard"},
     {"tap SausageFrier", "tap HotDogBunPlacer", "tap ColaMachine", "drag MustardSauceBottle > HotDogBun",
      "drag Sausage > HotDogBun_Mustard", "drag HotDogBun_Mustard_Sausage > Kid", "tap CoinBundle"}},
    {"BurgerAndCola",
     "burger_level.json",
     {"Burger", "Cola"},
     {"tap PattyFrier", "tap BurgerBunPlacer", "tap ColaMachine", "drag Cola > Kid", "tap ColaMachine",
      "drag Patty > BurgerBun", "drag BurgerBun_Patty > Kid", "tap CoinBundle"}},
    {"ChocolateDonutWithCoconutAndSprinkles",
     "donut_level.json",
     {"ChocolateCoconutSprinkle"},
     {"tap DonutMaker", "tap DonutMaker", "drag Donut > Place0", "drag CoconutSource > Donut",
      "drag SprinkleSource > Donut_Coconut", "drag Donut > Place1", "drag ChocolateBottle > Donut_Coconut_Sprinkle",
      "drag Donut_Coconut_Sprinkle_Chocolate > Kid", "tap DonutMaker", "tap CoinBundle"}},
    // The pans set the pace: once a patty is on its bun the fryer is restarted for the third
    // burger before the first is carried to the customer.
    {"ThreeBurgersKeepThePansBusy",
     "burger_level.json",
     {"Burger", "Burger", "Burger"},
     {"tap PattyFrier", "tap BurgerBunPlacer", "tap ColaMachine", "tap BurgerBunPlacer", "tap PattyFrier",
      "drag Patty > BurgerBun", "tap PattyFrier", "drag BurgerBun_Patty > Kid", "tap BurgerBunPlacer",
      "drag Patty > BurgerBun", "drag BurgerBun_Patty > Kid", "drag Patty > BurgerBun", "drag BurgerBun_Patty > Kid",
      "tap CoinBundle"}},
    // The blender mixes from the start, and again by itself once a milkshake is served; the plain
    // donut goes straight from the oil.
    {"PlainDonutAndMilkShake",
     "donut_level.json",
     {"Donut", "MilkShake"},
     {"tap DonutMaker", "tap DonutMaker", "drag MilkShake > Kid", "drag Donut > Kid", "tap DonutMaker",
      "tap CoinBundle"}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, Plans, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PowerUps = AutoplayFixture;

// A player who owns power-ups uses every one on the starting page, then starts; one it does not
// own stays as it is.
TEST_F(PowerUps, TheBotUsesThePowerUpsItOwnsBeforeItStarts) {
  engine.store().setInt("3CustomerMorePower", 2);
  engine.store().setInt("TimeStopperPower", 1);
  load("3.1.DonutGamePlayScene", 1);
  startBot();
  for (int i = 0; i < 60 * 5 && std::find(gestures.begin(), gestures.end(), "tap StartButton") == gestures.end(); ++i)
    engine.step(kFrame);
  EXPECT_EQ(gestures, (std::vector<std::string>{"tap 3CustomerButton", "tap timeStopperButton", "tap StartButton"}));
  const MainScript* main = MainScript::instance(engine);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->is3CustomerBoostUse);
  EXPECT_TRUE(main->isTimeStopperUse);
  EXPECT_FALSE(main->isBurnProoferUse);
  EXPECT_EQ(engine.store().getInt("3CustomerMorePower"), 1);
  EXPECT_EQ(engine.store().getInt("TimeStopperPower"), 0);
}

}  // namespace
}  // namespace snack::test
