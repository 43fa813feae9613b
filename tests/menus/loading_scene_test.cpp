// The loading screen on its real scene: the bar on game time, its label, the interstitial rule,
// the way out of a broken transition; the fader; the scene-transition button; the back key of the
// menu screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/BackButtonScript.h"
#include "menus/GoToNextSceneScript.h"
#include "menus/MainSelectionScene.h"
#include "menus/ScreenFader.h"
#include "platform/core/component_registry.h"
#include "platform/draw/overlay.h"
#include "platform/draw/particle_system.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "platform/services/house_ad_screen.h"
#include "platform/ui/ui_text.h"

namespace snack::test {
namespace {

const std::string kTransitionLine = ".....................Loading The Desired Scene.....................";

class LoadingScreenTest : public MenuFixture {
 protected:
  LoadingScreenTest() {
    standIn("1.MainScene", "Menu");
    standIn("2.0.MainSelectionScene", "Areas");
  }
  // Opens the loading screen as LoadScene does, for scene number n.
  void openFor(int n) {
    LoadingScene::SceneNumber(engine) = n;
    load("LoadingScene");
    frames(1);  // start(): the bar at 0
  }
  float fill() { return at("Canvas/LoadingBar")->getComponent<Image>()->fillAmount; }
  std::string label() { return at("Canvas/PercentageText")->getComponent<Text>()->text; }
};

// The bar is a display on game time: 0.6 of a bar a second, still while the time scale is 0,
// and the target's load begins only on the first frame that begins with a full bar.
TEST_F(LoadingScreenTest, TheBarFillsWithGameTimeAndStandsStillAtTimeScale0) {
  openFor(1);
  runFor(0.5f);
  EXPECT_NEAR(fill(), 0.3f, 0.011f);
  EXPECT_EQ(label(), "Loading: " + std::to_string(int(std::lround(fill() * 100))) + "%");

  engine.time().setTimeScale(0);
  const float held = fill();
  runFor(2.0f);
  EXPECT_EQ(fill(), held);
  EXPECT_EQ(activeScene(), "LoadingScene");
  EXPECT_EQ(linesWith(kTransitionLine), 0);

  engine.time().setTimeScale(1);
  int steps = 0;
  while (fill() < 1 && steps < 200) {
    frames(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 70, 1);  // 1/0.6 s of game time in all, 0.5 s of it before the pause
  EXPECT_EQ(label(), "Loading: 100%");
  EXPECT_EQ(linesWith(kTransitionLine), 0);
  frames(1);  // the first frame that begins full starts the target's load, once
  EXPECT_EQ(linesWith(kTransitionLine), 1);
  frames(2);  // its two frame ends: built, then shown
  EXPECT_EQ(linesWith(kTransitionLine), 1);
  EXPECT_EQ(activeScene(), "2.0.MainSelectionScene");
  EXPECT_NE(engine.find("Areas"), nullptr);
}

// An interstitial may show only when a transition asked for one and the last chosen level is
// even; the label says "Loading Ad: " whenever one was asked for. The flag is used up either way.
TEST_F(LoadingScreenTest, AnInterstitialOnlyForAnAskingTransitionAndAnEvenLevel) {
  load("0.SplashScene");  // the ad service lives from the splash on
  MobAdsNetwork* ads = MobAdsNetwork::instance(engine);
  ASSERT_NE(ads, nullptr);
  ads->InitializeAds();
  runFor(2);  // started, with an interstitial loaded
  HouseAdScreen& adScreen = static_cast<HouseAdsNetwork&>(engine.ads()).screen();
  const std::string opened = "HandleInterstitialOpened event received";
  struct Case {
    bool asked;
    int level;  // -1: none chosen yet, which counts as odd
    const char* label;
    int interstitials;
  } cases[] = {{true, -1, "Loading Ad: ", 0}, {true, 3, "Loading Ad: ", 0}, {true, 4, "Loading Ad: ", 1},
               {true, 0, "Loading Ad: ", 1}, {false, 4, "Loading: ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.asked ? " asked" : " not asked"));
    const long before = linesWith(opened);
    MainSelectionScene::selectedLevelNumber(engine) = c.level;
    LoadingScene::showVideoAd(engine) = c.asked;
    openFor(1);
    runFor(0.5f);
    EXPECT_EQ(label().rfind(c.label, 0), 0u) << label();
    runFor(1.3f);
    EXPECT_EQ(linesWith(opened) - before, c.interstitials);
    EXPECT_EQ(adScreen.fullScreenShowing(), c.interstitials == 1);
    EXPECT_FALSE(LoadingScene::showVideoAd(engine));
    EXPECT_EQ(activeScene(), "2.0.MainSelectionScene");
    adScreen.closeFullScreen();
    runFor(2);  // the next unit loads for the next case
  }
}

// A number outside the catalogue, or a target that fails to build, would leave the
// player on a full bar for ever. The screen names the number in an error line and goes to the
// main menu, and the run goes on.
TEST_F(LoadingScreenTest, ABrokenTransitionGoesToTheMainMenuWithAnError) {
  engine.scenes().loader().addSource(engine.assets().scenePath("3.0.DonutSelectionScene"), R"({"objects": [)");
  engine.scenes().loader().addSource(engine.assets().scenePath("4.0.BurgerSelectionScene"),
                                     R"({"objects": [{"name": "X", "components": [{"type": "NoSuchPart"}]}]})");
  struct Case {
    int number;
    const char* named;  // in the error line
  } cases[] = {{9, "scene number 9 is not in the scene catalogue (0 to 5)"},
               {-1, "scene number -1 is not in the scene catalogue (0 to 5)"},
               {2, "scene number 2 ('3.0.DonutSelectionScene') failed to load"},
               {4, "scene number 4 ('4.0.BurgerSelectionScene') failed to load"}};  // unknown component
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    engine.log().clearMemory();
    openFor(c.number);
    runFor(2.0f);
    EXPECT_EQ(linesWith("ERROR: " + std::string(c.named) + "; going to the main menu"), 1);
    EXPECT_EQ(activeScene(), "1.MainScene");
    EXPECT_NE(engine.find("Menu"), nullptr);
    EXPECT_EQ(LoadingScene::SceneNumber(engine), 0);
    EXPECT_TRUE(engine.scenes().lastError().empty());
  }
}

// A loading screen that cannot be opened refuses at once and changes nothing.
TEST_F(LoadingScreenTest, LoadSceneRefusesWithoutALoadingScreen) {
  EngineConfig nothing;
  nothing.assetDir = "/nonexistent";
  Engine bare{nothing};
  bare.log().keepInMemory(true);
  EXPECT_FALSE(LoadingScene::LoadScene(bare, 2));
  EXPECT_FALSE(bare.scenes().hasPendingLoad());
  ASSERT_EQ(bare.log().lines().size(), 1u);
  EXPECT_NE(bare.log().lines()[0].find("LoadingScene"), std::string::npos);
  EXPECT_TRUE(LoadingScene::LoadScene(engine, 2));
  EXPECT_TRUE(engine.scenes().hasPendingLoad());
  EXPECT_EQ(LoadingScene::SceneNumber(engine), 2);
}

// The loading screen opens covered and clears at 0.8 a second of real time, time scale or not;
// the full bar darkens it again. The cover lies in front of everything in the overlay pass.
TEST_F(LoadingScreenTest, TheFaderClearsOnRealTimeAndDarkensWhenTheBarIsFull) {
  struct OverlayRecorder final : FrameRenderer {
    void render(ObjectHost& host) override { drawn = host.engine().overlay().queued(); }
    std::vector<Overlay::Draw> drawn;
  } recorder;
  engine.setRenderer(&recorder);
  openFor(1);
  ScreenFader* fader = ScreenFader::instance(engine);
  ASSERT_NE(fader, nullptr);
  engine.time().setTimeScale(0);
  runFor(0.5f);
  EXPECT_NEAR(fader->a, 1 - 0.8f * (0.5f + kMenuFrame), 0.02f);
  ASSERT_EQ(recorder.drawn.size(), 1u);
  EXPECT_EQ(recorder.drawn[0].depth, -1000);
  EXPECT_NEAR(recorder.drawn[0].color.a, fader->a, 1e-5f);
  runFor(1.0f);
  EXPECT_FLOAT_EQ(fader->a, 0.0f);
  EXPECT_TRUE(recorder.drawn.empty());  // nothing to cover, nothing drawn

  engine.time().setTimeScale(1);
  for (int i = 0; i < 200 && fill() < 1; ++i) frames(1);
  EXPECT_EQ(fader->FadingDirection, -1);
  frames(1);  // the first frame that begins full darkens the cover; the load replaces it soon
  EXPECT_EQ(fader->FadingDirection, 1);
  engine.setRenderer(nullptr);
}

// A menu screen with a transition button and a back key, as the area screen and the maps hold
// them.
constexpr const char* kMenuScreen = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Hit", "components": [{"type": "ParticleSystem", "burstCount": 5, "rateOverTime": 0}]},
  {"name": "Back", "components": [{"type": "BackButtonScript", "goToSceneName": "1.MainScene", "hideVideoAdButton": "@Canvas/Video"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "components": [{"type": "Image"}, {"type": "Button"},
      {"type": "GoToNextSceneScript", "sceneNumber": 1, "isShowAds": true, "hit": "@Hit"}]},
    {"name": "Video", "position": [300, 0], "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"prefab": "menus/screen_fader.json"}]})";

class TransitionTest : public LoadingScreenTest {
 protected:
  TransitionTest() {
    engine.scenes().loader().addSource(engine.assets().scenePath("3.0.DonutSelectionScene"), kMenuScreen);
    load("3.0.DonutSelectionScene");
    frames(1);
  }
};

// The click asks for an ad, plays the hit, darkens the cover, and after 0.8 s of real time (also
// at time scale 0) opens the loading screen for its scene number. A second click changes nothing.
TEST_F(TransitionTest, AClickFadesAndOpensTheLoadingScreenAfterARealTimeWait) {
  engine.time().setTimeScale(0);
  button("Canvas/Go")->click();
  button("Canvas/Go")->click();
  EXPECT_TRUE(LoadingScene::showVideoAd(engine));
  EXPECT_TRUE(at("Hit")->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(ScreenFader::instance(engine)->FadingDirection, 1);
  runFor(0.75f);
  EXPECT_EQ(activeScene(), "3.0.DonutSelectionScene");
  runFor(0.15f);
  EXPECT_EQ(activeScene(), "LoadingScene");
  EXPECT_EQ(LoadingScene::SceneNumber(engine), 1);
  EXPECT_GT(ScreenFader::instance(engine)->a, 0.9f);  // the new scene's own fader, opened covered
  engine.time().setTimeScale(1);
  runFor(2.0f);
  EXPECT_EQ(activeScene(), "2.0.MainSelectionScene");
  EXPECT_EQ(linesWith(kTransitionLine), 1);
}

// The back key leaves a menu screen at once, even while a transition's fade runs, and the
// transition it cut short never happens.
TEST_F(TransitionTest, TheBackKeyLeavesAtOnceEvenDuringAFade) {
  button("Canvas/Go")->click();
  runFor(0.3f);
  back();
  EXPECT_EQ(activeScene(), "1.MainScene");
  runFor(1.0f);
  EXPECT_EQ(activeScene(), "1.MainScene");
  EXPECT_FALSE(engine.scenes().hasPendingLoad());
}

// The video button of a screen with a back key follows the coin total every frame: shown up to
// 5000, hidden above. The line of the rule is written when the offer turns off, once however long
// it stays off, and again after it came back and went.
TEST_F(TransitionTest, TheVideoButtonFollowsTheCoinTotalAndLogsOnlyTheChange) {
  GameObject* video = at("Canvas/Video");
  struct Step {
    int coins;
    bool shown;
    int lines;  // lines of the rule written over the step's frames
  };
  for (const Step& s : {Step{5000, true, 0}, Step{5001, false, 1}, Step{9000, false, 0}, Step{0, true, 0},
                        Step{5001, false, 1}}) {
    engine.log().clearMemory();
    engine.store().setInt("Coins", s.coins);
    frames(120);
    EXPECT_EQ(video->activeSelf(), s.shown) << s.coins;
    EXPECT_EQ(linesWith("in else off in buying pannel"), s.lines) << s.coins;
  }
}

}  // namespace
}  // namespace snack::test
