// The main menu on its real scene and a store file: the first-run privacy panel and its OK, later
// runs, the menu music, the video button, the exit prompt and the back key; and the splash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menu_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/animator.h"
#include "platform/draw/camera.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/test_dir.h"

namespace snack::test {
namespace {

// One run of the program: a fresh engine on the test's store file.
class MainMenuRun : public MenuRun {
 public:
  explicit MainMenuRun(const std::string& store) : MenuRun(store) { standIn("2.0.MainSelectionScene", "Areas"); }

  // Opens the main menu through the splash, as a launch does.
  void launch() {
    load("0.SplashScene");
    runFor(2.6f);
    ASSERT_EQ(activeScene(), "1.MainScene");
    frames(1);
  }
  bool locked() {
    return !button("Canvas/Play")->interactable && !button("Canvas/RateUs")->interactable &&
           !button("Canvas/privacybtn")->interactable;
  }
  bool unlocked() {
    return button("Canvas/Play")->interactable && button("Canvas/RateUs")->interactable &&
           button("Canvas/privacybtn")->interactable;
  }
  GameObject* canvasChild(const char* name) { return engine.scenes().active().find("Canvas")->findChild(name); }
  GameObject* panel() { return canvasChild("PrivacyPanel"); }
  // The text of the note on screen; empty when none is shown.
  std::string toast() {
    const Scene& kept = engine.persistentScene();
    for (size_t i = 0; i < kept.rootCount(); ++i)
      if (GameObject* root = kept.root(i); root->name() == "Toast" && !root->destroyPending())
        return root->findChild("Panel/Message")->getComponent<Text>()->text;
    return "";
  }
  // The art the sound button shows.
  std::string soundPicture() { return button("Canvas/SoundButton")->gameObject().getComponent<Image>()->sprite->path; }
  // How often the ad SDK was asked to start (the service asks once per run at most).
  int adStarts() { return static_cast<HouseAdsNetwork&>(engine.ads()).initializeCalls(); }
};

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() : dir(freshTestDir("menu_")), store((dir / "progress.db").string()) {}
  ~MainMenuTest() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string store;
};

// First run: the panel holds the player, the back key may still offer to quit; OK stores the
// consent and the panel flag and starts the ad service once.
TEST_F(MainMenuTest, TheFirstRunHoldsThePlayerAtThePrivacyPanelUntilOk) {
  MainMenuRun run(store);
  run.launch();
  EXPECT_TRUE(run.panel()->activeSelf());
  EXPECT_TRUE(run.locked());
  EXPECT_EQ(run.adStarts(), 0);

  run.button("Canvas/PrivacyPanel/OkButton")->click();
  EXPECT_FALSE(run.panel()->activeSelf());
  EXPECT_TRUE(run.unlocked());
  EXPECT_EQ(run.engine.store().getInt("ConsentSet", -1), 1);
  EXPECT_EQ(run.engine.store().getInt("PrivacyPanelShownOnce", -1), 1);
  EXPECT_EQ(run.adStarts(), 1);
  EXPECT_FALSE(MainScene::first(run.engine));
}

// A later run opens unlocked and starts the ads once. The privacy button opens the panel again:
// the back key then closes it as its OK does, and neither rewrites nor starts anything; only the
// next press offers to quit.
TEST_F(MainMenuTest, OkOnALaterRunRewritesNothingAndTheBackKeyClosesThePanelFirst) {
  {
    Log log;
    Store s(store, log);  // an earlier run that declined through the consent panel
    s.setInt("PrivacyPanelShownOnce", 1);
    s.setInt("ConsentSet", 0);
  }
  MainMenuRun run(store);
  run.launch();
  EXPECT_FALSE(run.panel()->activeSelf());
  EXPECT_TRUE(run.unlocked());
  EXPECT_EQ(run.adStarts(), 1);

  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "the back key" : "OK");
    run.button("Canvas/privacybtn")->click();
    EXPECT_TRUE(run.panel()->activeSelf());
    EXPECT_TRUE(run.locked());
    if (byBackKey)
      run.back();
    else
      run.button("Canvas/PrivacyPanel/OkButton")->click();
    EXPECT_FALSE(run.panel()->activeSelf());
    EXPECT_FALSE(run.canvasChild("ExitPopBg")->activeSelf());
    EXPECT_EQ(run.linesWith("Exit Button Pressed"), 0);
    EXPECT_EQ(run.engine.store().getInt("ConsentSet", -1), 0);
    EXPECT_EQ(run.adStarts(), 1);
    EXPECT_TRUE(run.unlocked());
  }
  run.back();
  EXPECT_TRUE(run.canvasChild("ExitPopBg")->activeSelf());
}

// However often the player comes back, one menu music persists: the latest visit's.
TEST_F(MainMenuTest, OneMenuMusicPersistsAfterSeveralReturns) {
  MainMenuRun run(store);
  run.launch();
  for (int visit = 0; visit < 3; ++visit) {
    run.load("2.0.MainSelectionScene");
    run.frames(1);
    run.load("1.MainScene");
    run.frames(2);
  }
  int musics = 0;
  const Scene& kept = run.engine.persistentScene();
  for (size_t i = 0; i < kept.rootCount(); ++i)
    if (GameObject* root = kept.root(i); root->name() == "BgMusic" && !root->destroyPending()) {
      ++musics;
      EXPECT_EQ(root, MainScene::BgMusic(run.engine).get());
      EXPECT_TRUE(root->getComponent<AudioSource>()->isPlaying());
    }
  EXPECT_EQ(musics, 1);
}

TEST_F(MainMenuTest, TheVideoButtonShowsUpTo5000Coins) {
  for (const auto& [coins, shown] : {std::pair{0, true}, std::pair{5000, true}, std::pair{5001, false}}) {
    MainMenuRun run(store);
    run.engine.store().setInt("Coins", coins);
    run.load("1.MainScene");
    run.frames(1);
    EXPECT_EQ(run.canvasChild("VideoButton")->activeSelf(), shown) << coins;
  }
}

// The back key opens the exit prompt over its overlay and locks the menu; pressed again it answers
// No, as the No button does; Yes quits.
TEST_F(MainMenuTest, TheExitPromptOpensOnTheBackKeyAndYesQuits) {
  MainMenuRun run(store);
  run.engine.store().setInt("PrivacyPanelShownOnce", 1);
  run.launch();
  GameObject* prompt = run.canvasChild("ExitPopBg");
  GameObject* overlay = run.at("Canvas")->findChild("ExitOverlay");
  EXPECT_FALSE(prompt->activeSelf());
  auto expectOpen = [&](int shown) {
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(run.locked());
    EXPECT_EQ(run.linesWith("Exit Button Pressed"), shown);
  };
  auto expectClosed = [&] {
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(run.unlocked());
    EXPECT_FALSE(run.engine.app().quitRequested());
  };
  run.back();
  expectOpen(1);
  run.back();  // No
  expectClosed();
  EXPECT_EQ(run.linesWith("Exit Button Pressed"), 1);

  run.back();
  expectOpen(2);
  run.button("Canvas/ExitPopBg/NoButton")->click();
  expectClosed();

  run.back();
  expectOpen(3);
  run.button("Canvas/ExitPopBg/YesButton")->click();
  EXPECT_TRUE(run.engine.app().quitRequested());
  // The prompt popped up on each of its three showings, and No (twice) and Yes clicked.
  int pops = 0, clicks = 0;
  for (const SoundEvent& e : run.engine.audio().history()) {
    pops += e.clip == "pop_up.ogg" && e.source == "ExitPopBg";
    clicks += e.clip == "button_click.ogg" && e.source == "Click";
  }
  EXPECT_EQ(pops, 3);
  EXPECT_EQ(clicks, 3);
}

// The chef stands at the right edge of the view. The rate button opens the game's store page in
// the browser (no store app answers a phone link here) and says so in a short note; where nothing
// can open it, the note says that instead.
TEST_F(MainMenuTest, TheChefStandsAtTheRightEdgeAndRateOpensTheStorePage) {
  MainMenuRun run(store);
  run.engine.store().setInt("PrivacyPanelShownOnce", 1);
  run.launch();
  const Camera* camera = Camera::main(run.engine);
  EXPECT_FLOAT_EQ(run.at("MainCharacter")->position().x, camera->orthographicSize * camera->aspect);
  for (const bool browser : {true, false}) {
    run.engine.app().urlOpener = [browser](const std::string&) { return browser; };
    run.button("Canvas/RateUs")->click();
    run.frames(1);
    EXPECT_EQ(run.engine.app().openedUrls().back(), "https://play.google.com/store/apps/details?id=com.snackstand.game");
    EXPECT_EQ(run.toast(), browser ? "Opening the store\u2026" : "No web browser to open the store");
  }
  run.runFor(3);
  EXPECT_EQ(run.toast(), "") << "the note goes after a few seconds";
}

// The privacy notice asks for agreement on a first run; reopened from its button it says the
// choice is saved instead.
TEST_F(MainMenuTest, TheReopenedPrivacyNoticeSaysTheChoiceIsSaved) {
  MainMenuRun run(store);
  run.launch();
  GameObject* firstRun = run.panel()->findChild("FirstRunPrompt");
  GameObject* reopened = run.panel()->findChild("ReopenedPrompt");
  ASSERT_TRUE(firstRun && reopened);
  EXPECT_TRUE(firstRun->activeInHierarchy());
  EXPECT_FALSE(reopened->activeInHierarchy());
  run.button("Canvas/PrivacyPanel/OkButton")->click();
  run.button("Canvas/privacybtn")->click();
  EXPECT_FALSE(firstRun->activeInHierarchy());
  EXPECT_TRUE(reopened->activeInHierarchy());
}

// The menu's sound button shows the stored setting and applies it to the menu music as the menu
// opens; each press flips the picture, the stored key and the volume together, as the pause
// page's button does.
TEST_F(MainMenuTest, TheSoundButtonShowsAndFlipsTheSoundSetting) {
  struct Case {
    int stored;  // -1: absent
    bool on;
  };
  for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{7, true}}) {
    MainMenuRun run(store);
    if (c.stored >= 0) run.engine.store().setInt("SoundStatus", c.stored);
    run.engine.store().setInt("PrivacyPanelShownOnce", 1);
    run.launch();
    bool on = c.on;
    for (int press = 0; press < 3; ++press) {
      EXPECT_EQ(run.soundPicture(), on ? "menus/button_sound_on.svg" : "menus/button_sound_off.svg") << c.stored;
      EXPECT_FLOAT_EQ(run.engine.audio().volume(), on ? 1.0f : 0.0f) << c.stored << " press " << press;
      if (press > 0) {
        EXPECT_EQ(run.engine.store().getInt("SoundStatus", -1), on ? 1 : 0);
      }
      run.button("Canvas/SoundButton")->click();
      on = !on;
    }
  }
}

// The splash's logo animation starts with the splash; the menu follows after 2.5 s of game time,
// so a splash held at time scale 0 stays.
TEST_F(MainMenuTest, TheSplashWaitsGameTimeBeforeTheMenu) {
  MainMenuRun run(store);
  run.load("0.SplashScene");
  run.frames(1);
  EXPECT_TRUE(run.at("Canvas/Logo")->getComponent<Animator>()->enabled());
  run.engine.time().setTimeScale(0);
  run.frames(300);
  EXPECT_EQ(run.engine.scenes().active().name(), "0.SplashScene");
  run.engine.time().setTimeScale(1);
  run.frames(148);
  EXPECT_EQ(run.engine.scenes().active().name(), "0.SplashScene");
  run.frames(4);
  EXPECT_EQ(run.engine.scenes().active().name(), "1.MainScene");
  EXPECT_NE(MobAdsNetwork::instance(run.engine), nullptr);
  EXPECT_EQ(MobAdsNetwork::instance(run.engine)->gameObject().scene(), &run.engine.persistentScene());
}

}  // namespace
}  // namespace snack::test
