// The back key on the real scenes: it closes the topmost popup first and does nothing else in that
// press (How to play over the pause page leaves the level paused; the shops and their video and
// no-internet popups; the consent panel and its privacy page; the privacy notice reopened; the
// exit prompt answers No), and with nothing open each screen goes where it went before. The
// screens' own back buttons go where the back key goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/UpgradePanel.h"
#include "game/registration.h"
#include "level/GamePlay.h"
#include "session/GameSession.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/test_dir.h"
#include "platform/store/store.h"
#include "platform/ui/ui_text.h"

namespace snack::test {
namespace {

class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() : dir(freshTestDir("back_key_")), run((dir / "progress.db").string()) {}
  // A player past the first run's privacy notice and consent question.
  void returningPlayer() {
    run.engine.store().setInt("PrivacyPanelShownOnce", 1);
    run.engine.store().setInt("ConsentSet", 1);
  }
  ~BackKeyTest() override { std::filesystem::remove_all(dir); }

  // A level of a returning player (its guided order done), on its starting page.
  void openLevel(const std::string& scene) {
    run.engine.store().setInt("Tutorial.Donut", 1);
    run.engine.store().setInt("Tutorial.Burger", 1);
    applyLevelParameters(run.engine, 4, 100, 120, 2);
    run.load(scene);
    run.runFor(0.8f);
  }
  void click(const std::string& path) { run.tap(path); }
  bool shown(const std::string& path) {
    GameObject* o = run.at(path);
    return o && o->activeInHierarchy();
  }
  GameState level() { return GamePlay::instance(run.engine)->GameStates(); }
  // The scene a loading screen was asked to open next, once a load is pending.
  int leavingFor() {
    return run.engine.scenes().hasPendingLoad() ? GameSession::of(run.engine).route.SceneNumber : -1;
  }

  std::filesystem::path dir;
  MenuRun run;
};

// Why: with How to play open over the pause page, the back key used to resume the level behind the
// popup, so the clock ran under it and the customers lost patience.
TEST_F(BackKeyTest, HowToPlayOverThePausePageClosesAndTheLevelStaysPaused) {
  openLevel("3.1.DonutGamePlayScene");
  click("Canvas/StartingPage/StartButton");
  run.runFor(0.7f);
  ASSERT_EQ(level(), GameState::Playing);
  run.back();
  run.runFor(0.4f);
  ASSERT_EQ(level(), GameState::Pause);
  click("Canvas/PausePage/InfoButton");
  ASSERT_TRUE(shown("Canvas/InstructionPopup"));
  const std::string clock = run.engine.find("Canvas/HUD/Clock/TimeText")->getComponent<Text>()->text;

  run.back();
  EXPECT_FALSE(shown("Canvas/InstructionPopup"));
  run.runFor(2);
  EXPECT_EQ(level(), GameState::Pause);
  EXPECT_TRUE(shown("Canvas/PausePage"));
  EXPECT_EQ(run.engine.time().timeScale(), 0);
  EXPECT_EQ(run.engine.find("Canvas/HUD/Clock/TimeText")->getComponent<Text>()->text, clock);

  run.back();  // nothing open: the pause page's own back, as before
  EXPECT_EQ(level(), GameState::Playing);
  EXPECT_FALSE(shown("Canvas/PausePage"));
}

// On the starting page: How to play, then the power-up shop opened from a tile with none owned,
// its video popup over it; each press closes the topmost, and with nothing open the back key
// leaves for the level map, as the page's own Levels button does.
TEST_F(BackKeyTest, OnTheStartingPageEachPopupClosesInTurnThenTheMap) {
  openLevel("4.1.BurgerGamePlayScene");
  click("Canvas/StartingPage/InfoButton");
  run.back();
  EXPECT_FALSE(shown("Canvas/InstructionPopup"));
  EXPECT_TRUE(shown("Canvas/StartingPage"));

  click("Canvas/StartingPage/timeStopperButton");  // none owned: the shop
  ASSERT_TRUE(shown("Canvas/UpgradePanel"));
  click("Canvas/UpgradePanel/CoinTab");
  click("Canvas/UpgradePanel/CoinPage/WatchVideoButton");
  ASSERT_TRUE(shown("Canvas/UpgradePanel/VideoAdPannel"));
  run.back();
  EXPECT_FALSE(shown("Canvas/UpgradePanel/VideoAdPannel"));
  EXPECT_TRUE(shown("Canvas/UpgradePanel"));
  run.engine.find("Canvas/UpgradePanel")->getComponent<UpgradePanel>()->Failure();
  ASSERT_TRUE(shown("Canvas/UpgradePanel/NoInternetPannel"));
  run.back();
  EXPECT_FALSE(shown("Canvas/UpgradePanel/NoInternetPannel"));
  EXPECT_TRUE(shown("Canvas/UpgradePanel"));
  run.back();
  EXPECT_FALSE(shown("Canvas/UpgradePanel"));
  EXPECT_EQ(level(), GameState::Start);
  EXPECT_EQ(leavingFor(), -1);

  run.back();
  EXPECT_EQ(leavingFor(), 4) << "the burger stand's map";
}

TEST_F(BackKeyTest, TheStartingPagesLevelsButtonLeavesForTheMapWithoutPlaying) {
  openLevel("3.1.DonutGamePlayScene");
  click("Canvas/StartingPage/MapButton");
  EXPECT_EQ(leavingFor(), 2) << "the donut shop's map";
  EXPECT_EQ(level(), GameState::Start);
}

// The main menu: the power-up shop, the consent question asked again with its privacy page over
// it, and the privacy notice reopened each take one press; then the exit prompt opens, and the
// next press answers No.
TEST_F(BackKeyTest, OnTheMainMenuPopupsCloseBeforeTheExitPromptWhichAnswersNo) {
  returningPlayer();
  run.standIn("2.0.MainSelectionScene", "Areas");
  run.load("1.MainScene");
  run.frames(2);
  auto prompt = [&] { return shown("Canvas/ExitPopBg"); };

  click("Canvas/PowerUpShopButton");
  ASSERT_TRUE(shown("Canvas/UpgradePanel"));
  EXPECT_FALSE(shown("Canvas/CoinPill")) << "one coin display: the shop's";
  run.back();
  EXPECT_FALSE(shown("Canvas/UpgradePanel"));
  EXPECT_TRUE(shown("Canvas/CoinPill"));
  EXPECT_FALSE(prompt());

  click("Canvas/AdConsent/AdChoicesButton");
  click("Canvas/AdConsent/ConsentPanel/ShowPrivacyButton");
  ASSERT_TRUE(shown("Canvas/AdConsent/PrivacyPanel"));
  run.back();
  EXPECT_FALSE(shown("Canvas/AdConsent/PrivacyPanel"));
  EXPECT_TRUE(shown("Canvas/AdConsent/ConsentPanel"));
  run.back();
  EXPECT_FALSE(shown("Canvas/AdConsent/ConsentPanel"));
  EXPECT_EQ(run.engine.store().getInt("ConsentSet", -1), 1) << "closed unanswered, the answer stays";
  EXPECT_FALSE(prompt());

  click("Canvas/privacybtn");
  ASSERT_TRUE(shown("Canvas/PrivacyPanel"));
  run.back();
  EXPECT_FALSE(shown("Canvas/PrivacyPanel"));
  EXPECT_FALSE(prompt());

  run.back();
  EXPECT_TRUE(prompt());
  run.back();
  EXPECT_FALSE(prompt());
  EXPECT_FALSE(run.engine.app().quitRequested());
  EXPECT_EQ(run.activeScene(), "1.MainScene");
}

// A first run's consent question, under the privacy notice until its OK, waits for the player's
// own answer: the back key offers to quit instead, as it did over the notice.
TEST_F(BackKeyTest, AFirstConsentQuestionIsNotClosedByTheBackKey) {
  run.load("1.MainScene");
  run.frames(2);
  ASSERT_TRUE(shown("Canvas/PrivacyPanel"));
  click("Canvas/PrivacyPanel/OkButton");
  ASSERT_TRUE(shown("Canvas/AdConsent/ConsentPanel"));
  run.back();
  EXPECT_TRUE(shown("Canvas/AdConsent/ConsentPanel"));
  EXPECT_TRUE(shown("Canvas/ExitPopBg"));
}

// A level map: its kitchen shop takes the first press and the map stays; then the back key, and
// the map's own back button, go up to the area screen, whose back button goes to the main menu.
TEST_F(BackKeyTest, TheMapsShopClosesFirstAndTheBackButtonsGoWhereTheKeyGoes) {
  run.standIn("2.0.MainSelectionScene", "Areas");
  for (const char* map : {"3.0.DonutSelectionScene", "4.0.BurgerSelectionScene"}) {
    SCOPED_TRACE(map);
    const std::string store = std::string(map).starts_with("3") ? "DonutStore" : "BurgerStore";
    run.load(map);
    run.frames(2);
    click("Canvas/ShopButtons/KitchenShopButton");
    ASSERT_TRUE(shown("Canvas/" + store));
    EXPECT_FALSE(shown("Canvas/CoinPill")) << "one coin display: the shop's";
    EXPECT_FALSE(shown("Canvas/BackButton"));
    EXPECT_FALSE(shown("Canvas/StarTotal")) << "the map's star total is not drawn over the shop";
    run.back();
    run.frames(1);
    EXPECT_EQ(run.activeScene(), map);
    EXPECT_FALSE(shown("Canvas/" + store));
    EXPECT_TRUE(shown("Canvas/CoinPill"));
    EXPECT_TRUE(shown("Canvas/StarTotal"));
    run.back();
    run.frames(1);
    EXPECT_EQ(run.activeScene(), "2.0.MainSelectionScene");

    run.load(map);
    run.frames(2);
    click("Canvas/BackButton");
    run.frames(1);
    EXPECT_EQ(run.activeScene(), "2.0.MainSelectionScene");
  }
}

TEST_F(BackKeyTest, TheAreaScreensShopClosesFirstAndItsBackButtonGoesWhereTheKeyGoes) {
  run.standIn("1.MainScene", "Menu");
  run.load("2.0.MainSelectionScene");
  run.frames(2);
  click("Canvas/PowerUpShopButton");
  EXPECT_FALSE(shown("Canvas/BackButton"));
  run.back();
  run.frames(1);
  EXPECT_EQ(run.activeScene(), "2.0.MainSelectionScene");
  click("Canvas/BackButton");
  run.frames(1);
  EXPECT_EQ(run.activeScene(), "1.MainScene");
}

}  // namespace
}  // namespace snack::test
