// The power-ups spent on the starting page of the real burger stand: one use per level, shown as
// on (a gold glow and a tick, never the grey of a dead button), the power-up shop offered for one
// not owned, and each one felt in play (three more customers waiting, done food that never burns
// under a shield, patience bars frozen ice blue).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "customers/CharacterController.h"
#include "customers/CharacterManager.h"
#include "economy/UI_Functions.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/FryableItem.h"
#include "kitchen/KitchenItem.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCustomers = 4;

struct PowerUpCase {
  const char* button;
  const char* key;
  bool MainScript::*flag;
};
const PowerUpCase kPowerUps[] = {{"3CustomerButton", "3CustomerMorePower", &MainScript::is3CustomerBoostUse},
                                 {"BurnProoferButton", "BurnStopperPower", &MainScript::isBurnProoferUse},
                                 {"timeStopperButton", "TimeStopperPower", &MainScript::isTimeStopperUse}};

class PowerUps : public test::GameEngineTest<int> {
 protected:
  // The burger stand on its starting page, with these power-ups owned, past its guided first order.
  void load(int owned) {
    for (const PowerUpCase& p : kPowerUps) engine.store().setInt(p.key, owned);
    engine.store().setInt("Tutorial.Burger", 1);
    applyLevelParameters(engine, kCustomers, 100, 120, 1);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow("4.1.BurgerGamePlayScene", &error)) << error;
    run(0.7f);  // the starting page is up, its counts written
  }
  void run(float seconds) {
    for (int i = 0; i < int(seconds / kFrame); ++i) engine.step(kFrame);
  }
  GameObject* at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << "no " << path;
    return o;
  }
  GameObject* useButton(const PowerUpCase& p) { return at(std::string("Canvas/StartingPage/") + p.button); }
  void press(const PowerUpCase& p) { useButton(p)->getComponent<Button>()->click(); }
  std::string countOn(const PowerUpCase& p) { return useButton(p)->child(0)->getComponent<Text>()->text; }
  bool shownOn(const PowerUpCase& p) { return useButton(p)->findChild("OnMark")->activeInHierarchy(); }
  std::string customersWaiting() { return MainScript::instance(engine)->customerCounterText->text; }
  void startPlaying() {
    at("Canvas/StartingPage/StartButton")->getComponent<Button>()->click();
    run(0.6f);
  }
};

TEST_F(PowerUps, AUseButtonPressedTwiceSpendsOnePowerUpAndShowsItOn) {
  load(2);
  for (const PowerUpCase& p : kPowerUps) {
    SCOPED_TRACE(p.button);
    EXPECT_EQ(countOn(p), "2");
    EXPECT_FALSE(shownOn(p));
    press(p);
    press(p);
    run(kFrame);
    EXPECT_EQ(engine.store().getInt(p.key, 0), 1);
    EXPECT_TRUE(MainScript::instance(engine)->*p.flag);
    EXPECT_EQ(countOn(p), "1");
    const Button* button = useButton(p)->getComponent<Button>();
    EXPECT_FALSE(button->interactable);
    // On, not dead: the tile keeps its colours, glows and wears its tick over the count.
    EXPECT_EQ(button->look(), ButtonLook::Normal);
    EXPECT_TRUE(shownOn(p));
  }
  EXPECT_EQ(customersWaiting(), std::to_string(kCustomers + 3)) << "three more, once";
  int uses = 0;
  for (const SoundEvent& e : engine.audio().history()) uses += e.clip == "power_up.ogg";
  EXPECT_EQ(uses, 3) << "one sound per power-up spent";
}

// A power-up with none owned opens the power-up shop on its power-up page, over the starting
// page and in place of the HUD's coins; what is bought there shows on the tile once the shop
// closes, and the back key closes the shop without leaving the starting page.
TEST_F(PowerUps, NoneOwnedOpensTheShopOnItsPowerUps) {
  load(0);
  engine.store().setInt("Coins", 1000);
  GameObject* shop = at("Canvas/UpgradePanel");
  GameObject* hudCoins = at("Canvas/HUD/CoinsPill");
  for (const PowerUpCase& p : kPowerUps) {
    SCOPED_TRACE(p.button);
    press(p);
    run(kFrame);
    EXPECT_EQ(engine.store().getInt(p.key, 0), 0);
    EXPECT_FALSE(MainScript::instance(engine)->*p.flag);
    EXPECT_TRUE(useButton(p)->getComponent<Button>()->interactable);
    EXPECT_FALSE(shownOn(p));
    ASSERT_TRUE(shop->activeInHierarchy());
    EXPECT_TRUE(shop->findChild("BoostPage")->activeSelf());
    EXPECT_FALSE(shop->findChild("CoinPage")->activeSelf());
    EXPECT_FALSE(hudCoins->activeSelf()) << "one coin display: the shop's";
    engine.input().pushBack();
    run(kFrame);
    EXPECT_FALSE(shop->activeInHierarchy());
    EXPECT_TRUE(hudCoins->activeSelf());
    EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Start) << "still on the starting page";
    EXPECT_FALSE(engine.scenes().hasPendingLoad());
  }
  EXPECT_EQ(customersWaiting(), std::to_string(kCustomers));

  // Bought in the shop, counted on the tile it was opened from.
  press(kPowerUps[1]);
  run(kFrame);
  GameObject* buy = shop->findChild("BoostPage/BurnProofer/BuyBurnProofer");
  ASSERT_NE(buy, nullptr);
  buy->getComponent<Button>()->click();
  EXPECT_EQ(engine.store().getInt(kPowerUps[1].key, 0), 1);
  shop->findChild("CloseButton")->getComponent<Button>()->click();
  run(kFrame);
  EXPECT_EQ(countOn(kPowerUps[1]), "1");
  press(kPowerUps[1]);
  EXPECT_TRUE(MainScript::instance(engine)->isBurnProoferUse);
}

// The counter rises by 3 at once, before the start button has sent anybody, and the queue holds
// three more customers, all still waiting off-screen; they come in and are served like the rest.
TEST_F(PowerUps, ThreeExtraCustomersWaitBeforeAnyoneIsSent) {
  load(1);
  CharacterManager* queue = CharacterManager::instance(engine);
  ASSERT_NE(queue, nullptr);
  ASSERT_EQ(queue->arrayOfCharactersInScene.size(), size_t(kCustomers));
  press(kPowerUps[0]);
  EXPECT_EQ(customersWaiting(), std::to_string(kCustomers + 3));
  EXPECT_EQ(at("Canvas/StartingPage/CustomerLevelCountText")->getComponent<Text>()->text,
            "Customers : " + std::to_string(kCustomers + 3))
      << "the starting page counts them too";
  ASSERT_EQ(queue->arrayOfCharactersInScene.size(), size_t(kCustomers + 3));
  for (const Ref<GameObject>& c : queue->arrayOfCharactersInScene) EXPECT_FALSE(c->activeSelf());

  // A counter at the top of the range stays there rather than turning negative.
  MainScript::instance(engine)->is3CustomerBoostUse = false;
  engine.store().setInt("3CustomerMorePower", 1);
  MainScript::instance(engine)->customerCounterText->text = std::to_string(std::numeric_limits<int32_t>::max() - 1);
  press(kPowerUps[0]);
  EXPECT_EQ(customersWaiting(), std::to_string(std::numeric_limits<int32_t>::max()));
}

// Under the burn proofer a done patty lies in its pan for good, and the pans show their shield;
// without it the same patty burns.
TEST_F(PowerUps, TheBurnProoferKeepsDoneFoodFromBurning) {
  for (bool proofed : {false, true}) {
    SCOPED_TRACE(proofed ? "burn proofer" : "none");
    load(1);
    if (proofed) press(kPowerUps[1]);
    startPlaying();
    GameObject* shield = at("Kitchen/PattyGrill/PattyPanDish1/Shield");
    EXPECT_EQ(shield->activeInHierarchy(), proofed);
    at("Kitchen/PattyFrierButton")->getComponent<DonutGenerationScript>()->onTouchDown();
    run(30);  // made, done, and long past the time it takes to burn
    GameObject* patty = firstItemInSlot(*at("Kitchen/PattyGrill/PattyPanDish1/PattyPan1"));
    ASSERT_NE(patty, nullptr);
    EXPECT_EQ(patty->compareTag(kCookedTag), proofed);
    EXPECT_EQ(patty->compareTag(kOverCookedTag), !proofed);
  }
}

// Under the time stopper a seated customer's patience stays full, its bar ice blue with the
// snowflake showing; without it the bar drains in the bar's own colour.
TEST_F(PowerUps, TheTimeStopperFreezesPatience) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "time stopper" : "none");
    load(1);
    if (frozen) press(kPowerUps[2]);
    startPlaying();
    run(12);  // walked in, ordered, waiting
    CharacterController* seated = nullptr;
    for (const Ref<GameObject>& seat : CharacterManager::instance(engine)->arrayOfCharacterSeats)
      if (seat && seat->childCount() > 0 && !seated) seated = seat->child(0)->getComponent<CharacterController>();
    ASSERT_NE(seated, nullptr);
    ASSERT_TRUE(seated->timeStart) << "its patience has begun";
    EXPECT_EQ(seated->timerBarImage->fillAmount == 1.0f, frozen);
    EXPECT_EQ(seated->gameObject().findChild("Canvas/Bubble/PatienceBar/Frost")->activeSelf(), frozen);
    const Color blue{0x8A / 255.0f, 0xDB / 255.0f, 1.0f, 1.0f};
    EXPECT_EQ(seated->timerBarImage->color() == blue, frozen);
  }
}

}  // namespace
}  // namespace snack
