// The three shops as the players meet them: the prefabs of assets/prefabs/shops dropped into a
// stand-in screen (tests/fixtures/economy/shops_screen.json), driven through their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/BurgerStore.h"
#include "economy/DonutStore.h"
#include "economy/UpgradePanel.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// One upgrade as its card must sell it: the price of the game's price list and the flag.
struct Card {
  const char* shop;
  const char* card;
  const char* flag;
  int price;
  std::string button() const { return std::string("Buy") + card; }
};

const Card kCards[] = {
    {"BurgerStore", "HotDogsBun", "HotDogsBunChange", 140},
    {"BurgerStore", "Patty", "PattyChange", 290},
    {"BurgerStore", "Sausage", "SausageChange", 140},
    {"BurgerStore", "BurgerBun", "BurgerBunChange", 230},
    {"BurgerStore", "TomatoSlice", "TomatoSliceChange", 8},
    {"BurgerStore", "Plate", "PlateChange", 15},
    {"BurgerStore", "Ketchup", "KetchupChange", 70},
    {"BurgerStore", "ColaMachine", "ColaMachineChange", 10},
    {"BurgerStore", "PattyFrier", "PattyFrierChange", 880},
    {"BurgerStore", "SausageFrier", "SausageFrierChange", 50},
    {"BurgerStore", "ColaCup", "ColaCupChange", 55},
    {"DonutStore", "ChocolateSyrup", "ChocolateSyrupChange", 430},
    {"DonutStore", "StrawberrySyrup", "StrawberrySyrupChange", 310},
    {"DonutStore", "CoconutPowder", "CoconutPowderChange", 8},
    {"DonutStore", "Skrinkle", "SkrinkleChange", 50},
    {"DonutStore", "Donut", "DonutChange", 1200},
    {"DonutStore", "DonutOilTray", "DonutOilTrayChange", 470},
    {"DonutStore", "DonutServingTray", "DonutServingTrayChange", 10},
    {"DonutStore", "MilkShake", "MilkShakeChange", 120},
    {"DonutStore", "MilkShakeMachine", "MilkShakeMachineChange", 10},
};

class ShopScreen : public test::GameEngineTest<int> {
 protected:
  // Loads the screen with the coin total (and any flags) already in the store, as another
  // screen or an earlier launch left them.
  void load(int32_t coins) {
    engine.store().setInt("Coins", coins);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(SNACK_SOURCE_DIR "/tests/fixtures/economy/shops_screen.json", &error))
        << error;
    engine.step(1.0f / 60);
  }
  GameObject* at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << "no " << path;
    return o;
  }
  void click(const std::string& path) {
    GameObject* o = at(path);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->getComponent<Button>(), nullptr) << path << " is no button";
    o->getComponent<Button>()->click();
    engine.step(1.0f / 60);
  }
  std::string text(const std::string& path) {
    GameObject* o = at(path);
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<no text>";
  }
  std::string buyPath(const Card& c) { return std::string("Canvas/") + c.shop + "/Cards/" + c.card + "/" + c.button(); }
  GameObject* buyButton(const Card& c) { return at(buyPath(c)); }
  bool shownBought(const Card& c) {
    GameObject* b = buyButton(c);
    return !b->getComponent<Button>()->interactable && !b->child(0)->activeSelf();
  }
  int32_t coins() { return engine.store().getInt("Coins", 0); }
  // The clips played since the last call.
  std::vector<std::string> sounds() {
    std::vector<std::string> clips;
    for (const SoundEvent& e : engine.audio().history()) clips.push_back(e.clip);
    engine.audio().clearHistory();
    return clips;
  }
  int logCount(const std::string& line) {
    const auto& lines = engine.log().lines();
    return int(std::count(lines.begin(), lines.end(), line));
  }
};

// Every card's button, named after its buy operation, passes its price and stores its own flag: exactly the price buys it,
// leaves 0 and marks only that card bought; the other cards of the shop stay for sale.
TEST_F(ShopScreen, EachCardBuysItsOwnUpgradeForExactlyItsPrice) {
  for (const Card& c : kCards) {
    SCOPED_TRACE(c.card);
    load(c.price);
    click(std::string("Canvas/") + (std::string(c.shop) == "BurgerStore" ? "KitchenShopButton" : "DonutShopButton"));
    click(buyPath(c));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(engine.store().getInt(c.flag, 0), 1);
    EXPECT_EQ(text(std::string("Canvas/") + c.shop + "/CoinPill/Value"), "0") << "the popup's own total follows";
    for (const Card& other : kCards)
      if (std::string(other.shop) == c.shop) {
        EXPECT_EQ(shownBought(other), &other == &c) << other.card;
      }
    engine.store().setInt(c.flag, 0);
  }
}

TEST_F(ShopScreen, TooFewCoinsOrABoughtUpgradeSpendNothing) {
  load(249);
  click("Canvas/KitchenShopButton");
  click("Canvas/BurgerStore/Cards/Patty/BuyPatty");
  EXPECT_EQ(coins(), 249);
  EXPECT_EQ(engine.store().getInt("PattyChange", 0), 0);

  // Bought elsewhere, and a flag of 2: the shop refuses both, whatever the coins.
  engine.store().setInt("Coins", 5000);
  engine.store().setInt("PattyChange", 1);
  engine.store().setInt("SausageChange", 2);
  at("Canvas/BurgerStore")->getComponent<BurgerStore>()->buyUpgrade(1, 250);
  at("Canvas/BurgerStore")->getComponent<BurgerStore>()->buyUpgrade(2, 250);
  EXPECT_EQ(coins(), 5000);
  EXPECT_EQ(engine.store().getInt("SausageChange", 0), 2);
}

// Flags set elsewhere (an earlier launch, another screen) show as bought on opening; a flag of 2
// is not bought. Closing writes the total into the screen's own coin display.
TEST_F(ShopScreen, OpeningShowsFlagsSetElsewhereAndClosingShowsTheTotalBehind) {
  engine.store().setInt("DonutChange", 1);
  engine.store().setInt("MilkShakeChange", 2);
  load(900);
  click("Canvas/DonutShopButton");
  EXPECT_TRUE(at("Canvas/DonutStore")->activeSelf());
  EXPECT_FALSE(at("Canvas/PowerUpShopButton")->activeSelf()) << "the screen's controls hide behind the shop";
  EXPECT_TRUE(shownBought(kCards[15]));
  EXPECT_FALSE(shownBought(kCards[18]));

  engine.store().setInt("ChocolateSyrupChange", 1);  // bought while the shop is closed
  click("Canvas/DonutStore/CloseButton");
  EXPECT_EQ(text("Canvas/CoinBar/Value"), "900");
  click("Canvas/DonutShopButton");
  EXPECT_TRUE(shownBought(kCards[11]));

  click("Canvas/DonutStore/Cards/Donut/BuyDonut");
  click("Canvas/DonutStore/Cards/MilkShake/BuyMilkShake");  // a flag of 2 is never bought over
  click("Canvas/DonutStore/Cards/DonutServingTray/BuyDonutServingTray");
  const int tray = kCards[17].price;
  EXPECT_EQ(coins(), 900 - tray);
  EXPECT_EQ(text("Canvas/CoinBar/Value"), "900") << "the screen behind updates when the shop closes";
  click("Canvas/DonutStore/CloseButton");
  EXPECT_EQ(text("Canvas/CoinBar/Value"), std::to_string(900 - tray));
  EXPECT_TRUE(at("Canvas/PowerUpShopButton")->activeSelf());
}

// Opening pops, a purchase and a reward ring the till; a purchase the coins do not reach answers
// with a "no" and a shake of its button, so the press does not look lost.
TEST_F(ShopScreen, ShopsSoundTheirOpeningAndEveryPurchase) {
  load(300);
  sounds();
  click("Canvas/KitchenShopButton");
  EXPECT_EQ(sounds(), std::vector<std::string>{"pop_up.ogg"});
  click("Canvas/BurgerStore/Cards/Patty/BuyPatty");
  EXPECT_EQ(sounds(), std::vector<std::string>{"purchase.ogg"});
  click("Canvas/BurgerStore/Cards/Plate/BuyPlate");
  EXPECT_EQ(sounds(), std::vector<std::string>{"refuse_no.ogg"});
  EXPECT_NE(at("Canvas/BurgerStore/Cards/Plate/BuyPlate")->localRotation(), 0.0f);
  click("Canvas/BurgerStore/Cards/Patty/BuyPatty");  // bought already: no answer at all
  EXPECT_EQ(sounds(), std::vector<std::string>{});
  click("Canvas/BurgerStore/CloseButton");
  click("Canvas/PowerUpShopButton");
  EXPECT_EQ(sounds(), std::vector<std::string>{"pop_up.ogg"});
  click("Canvas/UpgradePanel/BoostPage/TimeStopper/BuyTimeStopper");
  EXPECT_EQ(sounds(), std::vector<std::string>{"refuse_no.ogg"});
  at("Canvas/UpgradePanel")->getComponent<UpgradePanel>()->Rewarded();
  EXPECT_EQ(sounds(), std::vector<std::string>{"purchase.ogg"});
}

// A price below zero would pay the player for a purchase: refused and named in the log.
TEST_F(ShopScreen, ANegativePriceIsRefused) {
  load(100);
  at("Canvas/BurgerStore")->getComponent<BurgerStore>()->buyUpgrade(1, -50);
  at("Canvas/UpgradePanel")->getComponent<UpgradePanel>()->BuyTimeStopper(-50);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(engine.store().getInt("PattyChange", 0), 0);
  EXPECT_EQ(engine.store().getInt("TimeStopperPower", 0), 0);
  EXPECT_EQ(logCount("ERROR: BurgerStore.BuyPatty: a price is never negative, got -50"), 1);
}

TEST_F(ShopScreen, PowerUpsSellForExactlyTheirPriceAndCountUp) {
  struct Case {
    const char* button;
    const char* key;
    int price;
    int countIndex;
  };
  const Case cases[] = {{"ThreeCustomers/Buy3CustomerBoost", "3CustomerMorePower", 150, 0},
                        {"BurnProofer/BuyBurnProofer", "BurnStopperPower", 100, 1},
                        {"TimeStopper/BuyTimeStopper", "TimeStopperPower", 200, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    load(c.price);
    click("Canvas/PowerUpShopButton");
    click(std::string("Canvas/UpgradePanel/BoostPage/") + c.button);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(engine.store().getInt(c.key, 0), 1);
    EXPECT_EQ(text("Canvas/UpgradePanel/CoinPill/Value"), "0");
    const char* counts[] = {"ThreeCustomers", "BurnProofer", "TimeStopper"};
    EXPECT_EQ(text(std::string("Canvas/UpgradePanel/BoostPage/") + counts[c.countIndex] + "/Count"), "1");
    click(std::string("Canvas/UpgradePanel/BoostPage/") + c.button);  // nothing left to pay with
    EXPECT_EQ(engine.store().getInt(c.key, 0), 1);
    engine.store().setInt(c.key, 0);
  }
}

TEST_F(ShopScreen, TabsShowOnePageAtATime) {
  load(0);
  click("Canvas/PowerUpShopButton");
  EXPECT_TRUE(at("Canvas/UpgradePanel/BoostPage")->activeSelf());
  EXPECT_FALSE(at("Canvas/UpgradePanel/CoinPage")->activeSelf());
  click("Canvas/UpgradePanel/CoinTab");
  EXPECT_TRUE(at("Canvas/UpgradePanel/CoinPage")->activeSelf());
  EXPECT_FALSE(at("Canvas/UpgradePanel/BoostPage")->activeSelf());
  EXPECT_FALSE(at("Canvas/UpgradePanel/CoinTab")->getComponent<Button>()->interactable);
  EXPECT_TRUE(at("Canvas/UpgradePanel/BoostTab")->getComponent<Button>()->interactable);
  // The shown page's tab keeps its colours rather than greying like a spent button; the other fades.
  EXPECT_EQ(at("Canvas/UpgradePanel/CoinTab")->getComponent<Button>()->look(), ButtonLook::Normal);
  EXPECT_EQ(at("Canvas/UpgradePanel/CoinTab")->getComponent<Image>()->color().a, 1.0f);
  EXPECT_LT(at("Canvas/UpgradePanel/BoostTab")->getComponent<Image>()->color().a, 1.0f);
  click("Canvas/UpgradePanel/CloseButton");
  EXPECT_FALSE(at("Canvas/UpgradePanel")->activeSelf());
  // The main menu's video button opens the shop on its coin page.
  click("Canvas/VideoButton");
  EXPECT_TRUE(at("Canvas/UpgradePanel/CoinPage")->activeSelf());
}

// The video is offered while the total is 5000 or less: at 5000 a request goes to the ad
// service, at 5001 it is refused and the button hides.
TEST_F(ShopScreen, TheVideoIsOfferedUpToFiveThousandCoins) {
  load(5000);
  click("Canvas/VideoButton");
  EXPECT_TRUE(at("Canvas/UpgradePanel/CoinPage/WatchVideoButton")->activeSelf());
  click("Canvas/UpgradePanel/CoinPage/WatchVideoButton");
  EXPECT_TRUE(at("Canvas/UpgradePanel/VideoAdPannel")->activeSelf());
  click("Canvas/UpgradePanel/VideoAdPannel/YesButton");
  EXPECT_EQ(logCount("in else off"), 0) << "the request went to the ad service";

  engine.store().setInt("Coins", 5001);
  at("Canvas/UpgradePanel")->getComponent<UpgradePanel>()->ShowRewardedAd();
  EXPECT_FALSE(at("Canvas/UpgradePanel/CoinPage/WatchVideoButton")->activeSelf());
  EXPECT_EQ(logCount("in else off"), 1);
  click("Canvas/UpgradePanel/CloseButton");
  click("Canvas/VideoButton");
  EXPECT_FALSE(at("Canvas/UpgradePanel/CoinPage/WatchVideoButton")->activeSelf());
  EXPECT_EQ(logCount("in else off in buying pannel"), 1);
}

// A video that cannot be shown gives nothing, closes the question and says why; its button
// closes that popup.
TEST_F(ShopScreen, AFailedVideoGivesNothingAndSaysSo) {
  load(1200);
  click("Canvas/VideoButton");
  click("Canvas/UpgradePanel/CoinPage/WatchVideoButton");
  at("Canvas/UpgradePanel")->getComponent<UpgradePanel>()->Failure();
  EXPECT_EQ(logCount("ERROR: The ad failed to be shown."), 1);
  EXPECT_EQ(coins(), 1200);
  EXPECT_FALSE(at("Canvas/UpgradePanel/VideoAdPannel")->activeSelf());
  EXPECT_TRUE(at("Canvas/UpgradePanel/NoInternetPannel")->activeSelf());
  click("Canvas/UpgradePanel/NoInternetPannel/OkButton");
  EXPECT_FALSE(at("Canvas/UpgradePanel/NoInternetPannel")->activeSelf());
}

// After a reward the offer holds only while the new total is 4500 or less; opening the shop
// again goes back to the 5000 rule. The reward saturates at the 32-bit limit.
TEST_F(ShopScreen, ARewardAddsFiveHundredAndChecksTheOfferAgain) {
  struct Case {
    int32_t before, after;
    bool offered;
  };
  for (const Case& c : {Case{4000, 4500, true}, Case{4001, 4501, false}, Case{kMax - 100, kMax, false}}) {
    SCOPED_TRACE(c.before);
    load(c.before);
    click("Canvas/VideoButton");
    UpgradePanel* panel = at("Canvas/UpgradePanel")->getComponent<UpgradePanel>();
    panel->YesBtn();
    panel->Rewarded();
    EXPECT_EQ(coins(), c.after);
    EXPECT_EQ(text("Canvas/UpgradePanel/CoinPill/Value"), std::to_string(c.after));
    EXPECT_FALSE(at("Canvas/UpgradePanel/VideoAdPannel")->activeSelf());
    EXPECT_EQ(at("Canvas/UpgradePanel/CoinPage/WatchVideoButton")->activeSelf(), c.offered);
    click("Canvas/UpgradePanel/CloseButton");
    click("Canvas/VideoButton");
    EXPECT_EQ(at("Canvas/UpgradePanel/CoinPage/WatchVideoButton")->activeSelf(), c.after <= 5000);
  }
}

// The real screens hold the buttons: each map opens its own area's shop and the power-up shop,
// the area screen the power-up shop, the main menu's video button the shop's coin page.
TEST_F(ShopScreen, TheMapsTheAreaScreenAndTheMenuOpenTheirShops) {
  struct Case {
    const char* scene;
    const char* button;
    const char* opens;  // the shop object, and the page shown if any
    const char* page;
  };
  const Case cases[] = {
      {"3.0.DonutSelectionScene", "Canvas/ShopButtons/KitchenShopButton", "Canvas/DonutStore", nullptr},
      {"4.0.BurgerSelectionScene", "Canvas/ShopButtons/KitchenShopButton", "Canvas/BurgerStore", nullptr},
      {"3.0.DonutSelectionScene", "Canvas/ShopButtons/PowerUpShopButton", "Canvas/UpgradePanel", "BoostPage"},
      {"4.0.BurgerSelectionScene", "Canvas/ShopButtons/PowerUpShopButton", "Canvas/UpgradePanel", "BoostPage"},
      {"2.0.MainSelectionScene", "Canvas/PowerUpShopButton", "Canvas/UpgradePanel", "BoostPage"},
      {"1.MainScene", "Canvas/PowerUpShopButton", "Canvas/UpgradePanel", "BoostPage"},
      {"1.MainScene", "Canvas/VideoButton", "Canvas/UpgradePanel", "CoinPage"},
  };
  engine.store().setInt("PrivacyPanelShownOnce", 1);
  engine.store().setInt("ConsentSet", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(c.scene, &error)) << error;
    engine.step(1.0f / 60);
    GameObject* shop = at(c.opens);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->activeSelf());
    click(c.button);
    EXPECT_TRUE(shop->activeSelf());
    if (c.page) {
      EXPECT_TRUE(shop->findChild(c.page)->activeSelf());
    }
  }
}

}  // namespace
}  // namespace snack
