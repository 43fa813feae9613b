#pragma once
// A level's objects built in code, as a gameplay scene gives them to the level components
// (docs/level-objects.md lists them): the pages with their named children, the HUD texts, the
// dimming image, and the singletons on one manager object. Nothing runs until the test steps the
// engine, so a test first sets the level parameters it needs and then calls startLevel().
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "customers/CharacterManager.h"
#include "economy/UI_Functions.h"
#include "game/registration.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "level/SceneTimeManager.h"
#include "menus/MainSelectionScene.h"
#include "menus/SoundManager.h"
#include "tests/support/project.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "session/GameSession.h"
#include "platform/draw/particle_system.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack::test {

// runFor() converts seconds with its own factor of 60, so the two must change together.
constexpr float kFrame = 1.0f / 60;

class LevelFixture : public ::testing::Test {
 protected:
  explicit LevelFixture(const std::string& storePath = {}) : engine(configFor(storePath)) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
    MainSelectionScene::numberOfCharacterApears(engine) = 5;
    MainSelectionScene::targetedScoreForThisLevel(engine) = 250;
    MainSelectionScene::selectedTimeForThisLevel(engine) = 120;
    MainSelectionScene::selectedLevelNumber(engine) = 7;
    buildLevel();
  }

  // Static because it runs in the initializer list, before engine exists. The given path replaces
  // the one in the project's configuration.
  static EngineConfig configFor(const std::string& storePath) {
    EngineConfig config = test::withGameProject();
    config.storePath = storePath;
    return config;
  }

  // ---- Running -------------------------------------------------------------------------------
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void runFor(float seconds) { frames(int(std::lround(seconds * 60))); }
  // The scene's first frame: every start() runs, so the level is in Start.
  void startLevel() { frames(1); }
  // Start, the starting page up, the start button and its 0.5 s closing: the level is Playing.
  void startPlaying() {
    startLevel();
    runFor(0.7f);
    ui->GameStartButton();
    runFor(0.6f);
  }
  // The level ends as the countdown or the customer queue ends it, with this coin counter.
  void endWithCoins(int coins) {
    main->coinsCounterText->text = std::to_string(coins);
    GamePlay::instance(engine)->setGameStates(GameState::End);
    runFor(0.2f);  // the result routine's 0.1 s wait
  }

  // ---- Reading -------------------------------------------------------------------------------
  GameState state() { return GamePlay::instance(engine)->GameStates(); }
  std::string textOf(GameObject* parent, const char* path) const {
    GameObject* o = parent->findChild(path);
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<no text " + std::string(path) + ">";
  }
  int logCount(const std::string& line) {
    const auto& lines = engine.log().lines();
    return int(std::count(lines.begin(), lines.end(), line));
  }
  Store& store() { return engine.store(); }
  // The stars of each scoring of the level, in order (the level scores once).
  std::vector<int> scoredStars() const {
    std::vector<int> out;
    for (const LevelScored& e : events.of<LevelScored>()) out.push_back(e.stars);
    return out;
  }

  // Assets first: they outlive the engine's teardown.
  SpriteAsset yellowStar{"ui/star_yellow.svg"};
  SpriteAsset emptyStar{"ui/star_empty.svg"};
  AudioClip popUp{"popup.wav"};
  AudioClip click{"click.wav"};
  Engine engine;
  EventRecorder events{GameSession::of(engine).events};  // what the level published

  // Borrowed pointers to what the engine owns, filled by buildLevel(). They dangle once their
  // object is destroyed: destroying the manager takes main, ui and sound with it.
  GameObject* canvas = nullptr;
  GameObject* startingPage = nullptr;
  GameObject* pausePage = nullptr;
  GameObject* soundOffMark = nullptr;
  GameObject* winningPage = nullptr;
  GameObject* losingPage = nullptr;
  GameObject* pauseButton = nullptr;
  Image* blackTexture = nullptr;
  Text* clockText = nullptr;
  SceneTimeManager* clock = nullptr;
  MainScript* main = nullptr;
  UI_Functions* ui = nullptr;
  SoundManager* sound = nullptr;
  MobAdsNetwork* ads = nullptr;

 private:
  GameObject* object(const char* name, GameObject* parent) { return engine.createObject(name, parent); }
  Text* text(const char* name, GameObject* parent) { return object(name, parent)->addComponent<Text>(); }
  // A page starts scaled to 0: the level scales it up to show it.
  GameObject* page(const char* name) {
    GameObject* p = object(name, canvas);
    p->setLocalScale({0, 0, 0});
    p->addComponent<Image>();
    text("LevelNumberText", p);
    return p;
  }

  // Names and nesting are part of the contract, because lookups go by path, such as
  // "3CustomerButton/Count" under the starting page.
  void buildLevel() {
    GameObject* camera = object("Main Camera", nullptr);
    camera->setTag("MainCamera");
    // Deliberately not the 1.5 that the level start sets, so a test can see the change.
    camera->addComponent<Camera>()->aspect = 1.0f;
    engine.scenes().loader().addSource(engine.assets().root() + "/ads.json", R"({
      "PackageName": "com.snackstand.test", "storeAppLink": "market://details?id=",
      "BannerID": "banner", "RewardedVideoId": "rewarded", "InterstitialIds": ["interstitial"]})");
    ads = object("AdService", nullptr)->addComponent<MobAdsNetwork>();

    canvas = object("Canvas", nullptr);
    canvas->addComponent<Canvas>();
    blackTexture = object("BlackTexture", canvas)->addComponent<Image>();
    // Fully transparent at first; the starting page's test expects alpha 0.5 once the page is up.
    blackTexture->setColor({0, 0, 0, 0});

    GameObject* hud = object("HUD", canvas);
    GameObject* clockObject = object("Clock", hud);
    clock = clockObject->addComponent<SceneTimeManager>();
    clockText = text("TimeText", clockObject);
    Text* coins = text("CoinsCounter", hud);
    Text* customers = text("CustomerCounter", hud);
    pauseButton = object("PauseButton", hud);

    startingPage = page("StartingPage");
    text("CustomerLevelCountText", startingPage);
    text("TargetScoreText", startingPage);
    for (const char* button : {"3CustomerButton", "BurnProoferButton", "timeStopperButton"})
      text("Count", object(button, startingPage));

    pausePage = object("PausePage", canvas);
    soundOffMark = object("SoundOffMark", object("SoundButton", pausePage));
    soundOffMark->setActive(false);
    pausePage->setActive(false);

    winningPage = page("WinningPage");
    GameObject* stars = object("Stars", winningPage);
    for (const char* star : {"Star (0)", "Star (1)", "Star (2)"})
      object(star, stars)->addComponent<Image>()->sprite = &emptyStar;
    losingPage = page("LosingPage");

    // One object carries these components, so destroying it clears the GamePlay, MainScript and
    // SoundManager singletons together.
    GameObject* manager = object("GameManager", nullptr);
    manager->addComponent<GamePlay>();
    main = manager->addComponent<MainScript>();
    ui = manager->addComponent<UI_Functions>();
    sound = manager->addComponent<SoundManager>();
    sound->effectSource = object("EffectSource", manager)->addComponent<AudioSource>();
    AudioSource* loop = object("LoopSource", manager)->addComponent<AudioSource>();
    loop->loop = true;
    sound->loopSource = loop;
    sound->popUpSound = &popUp;
    sound->buttonClick = &click;

    // Plain assignments suffice here because no start() has run yet.
    main->blackTexture = blackTexture;
    main->StartingPage = startingPage;
    main->PausePage = pausePage;
    main->WinningPage = winningPage;
    main->LosingPage = losingPage;
    main->timeCounterText = clockText;
    main->coinsCounterText = coins;
    main->customerCounterText = customers;
    main->pauseButton = pauseButton;
    // The level map's store keys begin the same way, as in "3_Level1" and "3_Level1Stars".
    main->savingStartupString = "3_Level";
    main->yellowStarImage = &yellowStar;
    main->coinRainPS = object("CoinRain", manager)->addComponent<ParticleSystem>();
    main->moneyRainPS = object("MoneyRain", manager)->addComponent<ParticleSystem>();
  }
};

}  // namespace snack::test
