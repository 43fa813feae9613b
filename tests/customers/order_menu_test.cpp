// A level's order limits: customers draw only from its order menu, at most its maxOrderItems
// items an order, the first customer of a level that brings a product in orders it, and a menu
// entry that no order item carries is reported when the level starts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "customer_fixture.h"
#include "customers/OrderEntry.h"
#include "menus/MainSelectionScene.h"
#include "session/GameSession.h"

namespace snack::test {
namespace {

class OrderMenuTest : public CustomerFixture {
 protected:
  OrderMenuTest() {
    MainSelectionScene::numberOfCharacterApears(engine) = 0;
    for (GameObject* kind : kinds)
      for (const char* item : {"Burger", "Cola"})
        kind->findChild(std::string("Canvas/OrderPanel/") + item)->addComponent<OrderEntry>()->entryName =
            std::string(item) == "Burger" ? "Burger" : "Cola";
  }

  LevelParameters& level() { return GameSession::of(engine).level; }

  // The orders of `customers` customers seated one after the other, each as GenerateOrder shows it.
  std::vector<std::vector<std::string>> ordersOf(int customers) {
    std::vector<std::vector<std::string>> orders;
    for (int n = 0; n < customers; ++n) {
      CharacterController* c = seatCustomer({}, n % 4);
      c->timeStart = c->customerReachedToTheLocation = false;
      c->startRoutine(c->GenerateOrder());
      runFor(0.9f + 0.2f * 3 + 0.1f);
      std::vector<std::string> order;
      for (const Ref<GameObject>& icon : c->arrayOfCustomerOrder) order.push_back(icon->name());
      orders.push_back(order);
      engine.destroy(&c->gameObject());
      frames(1);
    }
    return orders;
  }
};

TEST_F(OrderMenuTest, CustomersDrawOnlyFromTheMenuUpToItsItems) {
  level().orderMenu = {"Cola"};
  level().maxOrderItems = 1;
  play();
  for (const auto& order : ordersOf(12)) EXPECT_EQ(order, std::vector<std::string>{"Cola"});

  level().orderMenu = {"Burger", "Cola"};
  level().maxOrderItems = 2;
  std::set<size_t> sizes;
  std::set<std::string> drawn;
  for (const auto& order : ordersOf(24)) {
    sizes.insert(order.size());
    drawn.insert(order.begin(), order.end());
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2}));
  EXPECT_EQ(drawn, (std::set<std::string>{"Burger", "Cola"}));
}

// Without a menu (a level opened by its four numbers alone) every item may come, up to three.
TEST_F(OrderMenuTest, NoMenuIsTheWholeMenuThreeItems) {
  applyLevelParameters(engine, 0, 100, 90, 1);
  play();
  std::set<size_t> sizes;
  std::set<std::string> drawn;
  for (const auto& order : ordersOf(30)) {
    sizes.insert(order.size());
    drawn.insert(order.begin(), order.end());
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
  EXPECT_EQ(drawn, (std::set<std::string>{"Burger", "Cola"}));
}

// The queue asks for it when the level starts; the customer who orders next asks for it alone.
TEST_F(OrderMenuTest, TheFirstCustomerOrdersTheProductTheLevelBringsIn) {
  level().orderMenu = {"Burger", "Cola"};
  level().maxOrderItems = 2;
  level().newOrderEntry = "Cola";
  play();
  const auto orders = ordersOf(6);
  EXPECT_EQ(orders.front(), std::vector<std::string>{"Cola"});
  for (const std::string& line : engine.log().lines())
    if (line.starts_with("A customer orders: ")) {
      EXPECT_EQ(line, "A customer orders: Cola");
      break;
    }
  EXPECT_TRUE(GameSession::of(engine).orders.firstOrderTaken());
}

TEST_F(OrderMenuTest, AMenuEntryNoItemCarriesIsReportedAtStart) {
  level().orderMenu = {"Cola", "Chocolate burger"};
  play();
  EXPECT_EQ(logCount("ERROR: Kid: no order item is the entry 'Chocolate burger' of the level's order menu"), 1);
  for (const auto& order : ordersOf(8))
    for (const std::string& item : order) EXPECT_EQ(item, "Cola");
}

}  // namespace
}  // namespace snack::test
