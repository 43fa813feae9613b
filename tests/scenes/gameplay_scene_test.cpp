// The two real gameplay scenes: what the level components need is in them and wired, the level
// flow runs on them in process, and the recorded replays play them through the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "customers/CharacterManager.h"
#include "economy/InstructionPanel.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/KitchenItem.h"
#include "game/registration.h"
#include "kitchen/ProductDetails.h"
#include "menus/MainSelectionScene.h"
#include "session/GameSession.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "level/SceneTimeManager.h"
#include "menus/SoundManager.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/particle_system.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

// Checks two level scenes in two ways. The in-process tests load a scene into a headless engine,
// press its buttons directly and move time on in fixed steps, so a wait is a count of frames and
// not of real seconds. The other tests start the built program with a recorded replay and judge it
// by its exit status, its printed lines and the store it prints at the end. One table of
// restaurants feeds both, so a check holds for each scene unless a row says otherwise. In process
// the order matters: level parameters and stored flags first, then the load, then frames, then
// clicks on what those frames have opened.
constexpr float kFrame = 1.0f / 60;

// Rows are filled by position, so a new field must go into both rows at the same place.
struct Restaurant {
  const char* scene;
  const char* area;    // MainScript.savingStartupString: the prefix of its completion and star keys
  int mapScene;        // scene number of its level map
  const char* art;     // art folder word: "ui/instr_<art>_1.svg"
  const char* background;
  const char* fryer;   // the maker of the first item of its guided order, and where it fries
  const char* fryingSlot;
  const char* newEntry;  // an entry of its menu past the first level's, with its product ID
  int newEntryId;
};

// The replay cases further down point at these rows by index, 0 for donut and 1 for burger, so
// reordering them would pair replays with the wrong scene.
const Restaurant kRestaurants[] = {
    {"3.1.DonutGamePlayScene", "3_Level", 2, "donut", "level/donut_shop_bg.svg", "Kitchen/DonutMaker",
     "Kitchen/FryingArea1/OilSlot1", "Chocolate donut", 3},
    {"4.1.BurgerGamePlayScene", "4_Level", 4, "burger", "level/burger_stand_bg.svg", "Kitchen/PattyFrierButton",
     "Kitchen/PattyGrill/PattyPanDish1/PattyPan1", "Cola", 128},
};

// gtest accepts only letters, digits and underscores in a test name, which rules out the scene
// names with their dots. The art word fits and differs between rows.
std::string nameOf(const ::testing::TestParamInfo<Restaurant>& info) { return info.param.art; }
// gtest finds this by argument lookup, so it has to stay in the namespace of Restaurant. Without
// it a failure would print the row as raw bytes.
void PrintTo(const Restaurant& r, std::ostream* os) { *os << r.scene; }

// The replay test compares whole lines with ==, so these must equal the program's log to the
// letter, dashes and spelling included.
const std::string kStarting = "------------- Game is in the starting state ---------------";
const std::string kEnding = "------------- Game is in the Ending state ---------------";
const std::string kWinning = "------------- Game is in the Winning state ---------------";
const std::string kLosing = "------------- Game is in the losing state ---------------";
const std::string kThreeStars = "score archived 100%";
const std::string kNoStar = "Failed to archieve enough score to pass the level";

// One real scene loaded headless, with the level parameters a level button would set.
class GameplayScene : public ::testing::TestWithParam<Restaurant> {
 protected:
  GameplayScene() : engine(config()) {
    // Without this there would be no lines for expectNoErrors to look through.
    engine.log().keepInMemory(true);
    // Done before any test loads a scene, because the scene JSON names its components, such as
    // MainScript, by type.
    registerGameComponents(engine.registry());
  }

  // Static because the constructor calls it to initialise engine, before the fixture is complete.
  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = SNACK_BINARY_DIR "/assets";
    return c;
  }

  // The parameters go in before the scene so that it comes up with them: load(1, 0, 3, 1) is one
  // customer, target 0, 3 seconds, level 1. A failed ASSERT here leaves this helper but not the
  // test that called it.
  void load(int customers, int target, int seconds, int level) {
    applyLevelParameters(engine, customers, target, seconds, level);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(GetParam().scene, &error)) << error;
  }

  // Engine time, not wall time: frames(45) is 0.75 s however fast the machine is.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }

  // A player who has done the guided first order of both restaurants: level 1's clock runs from
  // its start.
  void guideDone() {
    // Both flags are set whichever scene is under test, so the helper needs no look at the
    // parameter.
    engine.store().setInt("Tutorial.Donut", 1);
    engine.store().setInt("Tutorial.Burger", 1);
  }

  // A missing object is recorded as a failure but still comes back as null, since ASSERT cannot be
  // used in a function that returns a value. Callers have to check before they dereference.
  GameObject* at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << "no " << path;
    return o;
  }

  // The fallback text carries the path, so a comparison with the expected text fails and shows
  // where the Text was missing.
  std::string textAt(const std::string& path) {
    GameObject* o = at(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<no Text on " + path + ">";
  }

  // Calls the Button component itself and sends no touch through the screen, so it says nothing
  // about whether a finger could reach the button.
  void click(const std::string& path) {
    GameObject* o = at(path);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->getComponent<Button>(), nullptr) << path;
    o->getComponent<Button>()->click();
  }

  // Looks at all lines kept since the last clearMemory, not just those of the latest load.
  void expectNoErrors() {
    for (const std::string& line : engine.log().lines()) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  }

  // gtest constructs the fixture anew for each test, and the engine with it. Loads that follow
  // each other in a loop inside one test share its log and store.
  Engine engine;
};

// A point of a screen-canvas element in canvas px from the centre, y up.
Vec2 canvasPoint(const GameObject& element) {
  // Starts at the element's own origin and climbs to the Canvas, whose own transform is left out.
  // Rotation is not taken into account.
  Vec2 p;
  for (const GameObject* o = &element; o && !o->getComponent<Canvas>(); o = o->parent()) {
    const Vec3 s = o->localScale(), l = o->localPosition();
    // Scale comes before offset because p is still in the scaled space of o. An element at (10, 0)
    // in a parent at (100, 50) with scale 2 gives (10, 0), then (100 + 2 * 10, 50 + 0) = (120,
    // 50).
    p = {l.x + s.x * p.x, l.y + s.y * p.y};
  }
  return p;
}

// The walk begins with the object itself, so a canvas counts as being under one.
bool underCanvas(const GameObject& o) {
  for (const GameObject* a = &o; a; a = a->parent())
    if (a->getComponent<Canvas>()) return true;
  return false;
}

// Button bindings hold their component as a name, which this resolves. The first match wins, null
// means none, and the object keeps ownership.
Component* componentNamed(GameObject& o, const std::string& type) {
  for (auto& c : o.components())
    if (type == c->typeName()) return c.get();
  return nullptr;
}

std::string spriteOf(const GameObject* o) {
  const Image* image = o ? o->getComponent<Image>() : nullptr;
  return image && image->sprite ? image->sprite->path : "<none>";
}

// A level without its starting page never starts, and without a result page never ends: the real
// scene with one of them set to null does not load, and the error says where.
TEST_P(GameplayScene, APageSetToNullIsALoadError) {
  const std::string file = engine.assets().scenePath(GetParam().scene);
  // The last argument lets the parser skip comments in the scene file; the one before it makes
  // malformed JSON throw. The file itself is never written, as the edits go into copies.
  const nlohmann::json scene = nlohmann::json::parse(test::slurp(file), nullptr, true, true);
  // The index is searched for and not fixed, because the expected error text contains it. If
  // nothing matches it ends equal to the array size, which the ASSERT catches before it is used.
  size_t manager = 0;
  while (manager < scene["objects"].size() && scene["objects"][manager].value("prefab", "") != "level/manager.json")
    ++manager;
  ASSERT_LT(manager, scene["objects"].size());
  for (const char* page : {"StartingPage", "WinningPage", "LosingPage"}) {
    SCOPED_TRACE(page);
    // A fresh copy for each page keeps one null in the scene at a time, so the error can be pinned
    // to that page.
    nlohmann::json changed = scene;
    changed["objects"][manager]["components"]["MainScript"][page] = nullptr;
    SceneLoader::Roots roots;
    SceneError error;
    // The text is built from memory, but the path is still passed because the error message has to
    // begin with it.
    ASSERT_FALSE(engine.scenes().loader().buildText(changed.dump(), file, roots, &error));
    EXPECT_EQ(error.text(), file + ": objects[" + std::to_string(manager) + "].components.MainScript." + page +
                                ": the required reference '" + page +
                                "' of MainScript may not be null (give \"@Path/To/Object\")");
  }
}

TEST_P(GameplayScene, HoldsTheLevelObjectsWired) {
  const Restaurant& r = GetParam();
  load(1, 0, 3, 1);

  Camera* camera = Camera::main(engine);
  ASSERT_NE(camera, nullptr);
  // Half the height of the view: 2 * 5.12 units at 100 px a unit is 1024 px, the height the black
  // texture has to cover below.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.12f);
  const SpriteRenderer* background = at("Background")->getComponent<SpriteRenderer>();
  ASSERT_TRUE(background && background->sprite);
  EXPECT_EQ(background->sprite->path, r.background);
  EXPECT_EQ(background->sortingLayer, "Background");
  EXPECT_NE(CharacterManager::instance(engine), nullptr);
  EXPECT_NE(at("Kitchen"), nullptr);

  MainScript* main = MainScript::instance(engine);
  ASSERT_NE(main, nullptr);
  EXPECT_NE(GamePlay::instance(engine), nullptr);
  // Store keys are made from this prefix and the level number: "3_Level" and level 1 give
  // "3_Level1", which the replay test reads back.
  EXPECT_EQ(main->savingStartupString, r.area);
  ASSERT_TRUE(main->yellowStarImage);
  EXPECT_EQ(main->yellowStarImage->path, "ui/star_yellow.svg");
  for (const Ref<GameObject>* page : {&main->StartingPage, &main->PausePage, &main->WinningPage, &main->LosingPage})
    EXPECT_TRUE(*page);
  ASSERT_TRUE(main->blackTexture && main->coinsCounterText && main->customerCounterText && main->timeCounterText &&
              main->pauseButton && main->coinsDestinationPoint);
  EXPECT_EQ(main->pauseButton->name(), "PauseButton");
  // Invisible at load, yet already large enough to cover the full 1536 x 1024 px.
  EXPECT_EQ(main->blackTexture->color().a, 0);
  EXPECT_GE(main->blackTexture->size.x, 1536);
  EXPECT_GE(main->blackTexture->size.y, 1024);

  // The clock writes its first child; the countdown's own text is the one MainScript names.
  GameObject& clock = main->timeCounterText->gameObject();
  ASSERT_NE(clock.parent(), nullptr);
  EXPECT_NE(clock.parent()->getComponent<SceneTimeManager>(), nullptr);
  EXPECT_EQ(clock.parent()->child(0), &clock);

  // Coin particles live in the world: their destination is a world object on the HUD coin icon.
  const GameObject& destination = *main->coinsDestinationPoint;
  EXPECT_FALSE(underCanvas(destination));
  // Reached through the parent of the wired counter text, so the icon compared is the one beside
  // the counter that MainScript really uses.
  GameObject* coinIcon = main->coinsCounterText->gameObject().parent()->findChild("Icon");
  ASSERT_NE(coinIcon, nullptr);
  EXPECT_EQ(spriteOf(coinIcon), "ui/coin.svg");
  const Vec2 icon = canvasPoint(*coinIcon);
  // 100 canvas px make one world unit: an icon at x = -600 px needs its destination at -6, and the
  // tolerance of 0.02 is 2 px.
  EXPECT_NEAR(destination.position().x, icon.x / 100, 0.02);
  EXPECT_NEAR(destination.position().y, icon.y / 100, 0.02);

  // Both rains fall from above the view.
  for (auto [rain, sprite] : {std::pair{main->coinRainPS.get(), "ui/coin_small.svg"},
                              std::pair{main->moneyRainPS.get(), "ui/money_note.svg"}}) {
    ASSERT_NE(rain, nullptr);
    ASSERT_TRUE(rain->sprite);
    EXPECT_EQ(rain->sprite->path, sprite);
    EXPECT_GT(rain->gameObject().position().y, 5.12f);
    EXPECT_GT(rain->direction, 180);
  }

  SoundManager* sound = SoundManager::instance(engine);
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->effectSource && sound->loopSource && sound->buttonClick && sound->popUpSound);
  EXPECT_TRUE(sound->loopSource->loop);
  EXPECT_EQ(sound->buttonClick->path, "button_click.ogg");
  EXPECT_EQ(sound->popUpSound->path, "pop_up.ogg");
  EXPECT_EQ(sound->arrayOfCheerUps.size(), 3u);

  // The pages start hidden.
  EXPECT_EQ(at("Canvas/StartingPage")->localScale().x, 0);
  EXPECT_EQ(at("Canvas/WinningPage")->localScale().x, 0);
  EXPECT_EQ(at("Canvas/LosingPage")->localScale().x, 0);
  // These two are hidden by being inactive, while the three pages above are hidden by scale 0.
  // Checks of an open or closed page have to use the matching measure.
  EXPECT_FALSE(at("Canvas/PausePage")->activeSelf());
  EXPECT_FALSE(at("Canvas/InstructionPopup")->activeSelf());

  for (const char* text : {"Canvas/StartingPage/LevelNumberText", "Canvas/StartingPage/CustomerLevelCountText",
                           "Canvas/StartingPage/TargetScoreText", "Canvas/WinningPage/LevelNumberText",
                           "Canvas/LosingPage/LevelNumberText"})
    EXPECT_NE(at(text)->getComponent<Text>(), nullptr) << text;
  for (const char* power : {"3CustomerButton", "BurnProoferButton", "timeStopperButton"}) {
    GameObject* button = at(std::string("Canvas/StartingPage/") + power);
    // Fatal, because child(0) is read next. The count has to be the first child of its button.
    ASSERT_GT(button->childCount(), 0u);
    EXPECT_NE(button->child(0)->getComponent<Text>(), nullptr) << power << " count";
  }
  for (const char* star : {"Star (0)", "Star (1)", "Star (2)"})
    EXPECT_EQ(spriteOf(at(std::string("Canvas/WinningPage/Stars/") + star)), "ui/star_empty.svg");
  GameObject* soundButton = at("Canvas/PausePage/SoundButton");
  ASSERT_GT(soundButton->childCount(), 0u);
  EXPECT_EQ(spriteOf(soundButton->child(0)), "ui/sound_off_mark.svg");
  EXPECT_FALSE(soundButton->child(0)->activeSelf());

  const auto* panel = at("Canvas/InstructionPopup")->getComponent<InstructionPanel>();
  ASSERT_NE(panel, nullptr);
  // Fatal because the loop indexes four entries. Files count from 1, so entry 0 is
  // "ui/instr_donut_1.svg" in the donut shop.
  ASSERT_EQ(panel->arrayOfInstruction.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(spriteOf(panel->arrayOfInstruction[i].get()),
              "ui/instr_" + std::string(r.art) + "_" + std::to_string(i + 1) + ".svg");

  // Every button, its operation and argument; the operation must be one the target declares.
  struct Binding {
    std::string button, operation;
    int intArgument = 0;
    std::string stringArgument;
  };
  // Zeros and empty strings are compared too, so an argument an operation does not use must stay
  // at its default. Restart buttons carry the name of their own scene, and map buttons the scene
  // number of their restaurant's map.
  const std::vector<Binding> bindings = {
      {"Canvas/StartingPage/StartButton", "GameStartButton", 0, ""},
      {"Canvas/StartingPage/InfoButton", "OpenInstructions", 0, ""},
      {"Canvas/HUD/PauseButton", "ShowPauseMenu", 0, ""},
      {"Canvas/PausePage/ResumeButton", "HidePauseMenu", 0, ""},
      {"Canvas/PausePage/SoundButton", "SoundButtonFunction", 0, ""},
      {"Canvas/PausePage/InfoButton", "OpenInstructions", 0, ""},
      {"Canvas/PausePage/RestartButton", "RefreshThisSceneAgain", 0, r.scene},
      {"Canvas/WinningPage/RestartButton", "RefreshThisSceneAgain", 0, r.scene},
      {"Canvas/LosingPage/RestartButton", "RefreshThisSceneAgain", 0, r.scene},
      {"Canvas/PausePage/HomeButton", "GoToHomeButton", 0, ""},
      {"Canvas/WinningPage/HomeButton", "GoToHomeButton", 0, ""},
      {"Canvas/LosingPage/HomeButton", "GoToHomeButton", 0, ""},
      {"Canvas/PausePage/MapButton", "GoToSelectionScene", r.mapScene, ""},
      {"Canvas/WinningPage/MapButton", "GoToSelectionScene", r.mapScene, ""},
      {"Canvas/LosingPage/MapButton", "GoToSelectionScene", r.mapScene, ""},
      {"Canvas/InstructionPopup", "ShowInstructionTo", 0, ""},
  };
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.button);
    GameObject* o = at(b.button);
    Button* button = o ? o->getComponent<Button>() : nullptr;
    ASSERT_NE(button, nullptr);
    // Exactly one, since a second binding would run a second operation on the same tap.
    ASSERT_EQ(button->onClick.size(), 1u);
    ButtonBinding& binding = button->onClick[0];
    EXPECT_EQ(binding.operation, b.operation);
    EXPECT_EQ(binding.intArgument, b.intArgument);
    EXPECT_EQ(binding.stringArgument, b.stringArgument);
    ASSERT_TRUE(binding.target);
    EXPECT_NE(componentNamed(*binding.target, binding.component), nullptr) << binding.component;
  }
  // The button hands over its own off mark, the child checked above, as the object to work on.
  EXPECT_EQ(soundButton->getComponent<Button>()->onClick[0].objectArgument.get(), soundButton->child(0));

  // Page buttons are big enough for a thumb.
  for (const char* page : {"StartingPage", "PausePage", "WinningPage", "LosingPage"}) {
    GameObject* p = at(std::string("Canvas/") + page);
    for (size_t i = 0; i < p->childCount(); ++i) {
      GameObject* c = p->child(i);
      const Image* image = c->getComponent<Image>();
      // Labels, pictures and other children that are not buttons with an image have no size to
      // keep.
      if (!c->getComponent<Button>() || !image) continue;
      // Only the button's own scale counts. The pages themselves may stand at scale 0 here, which
      // would turn any size into 0. A 150 px image at scale 0.8 gives 120 and just passes.
      EXPECT_GE(image->size.x * c->localScale().x, 120) << page << "/" << c->name();
      EXPECT_GE(image->size.y * c->localScale().y, 120) << page << "/" << c->name();
    }
  }

  // A few frames let the components run, so errors they log after loading are caught as well.
  frames(10);
  expectNoErrors();
}

// The starting page of a level that brings a product in shows it with the customers' own icon for
// it; a level that brings nothing in keeps the card hidden.
TEST_P(GameplayScene, TheStartingPageShowsTheProductTheLevelBringsIn) {
  const Restaurant& r = GetParam();
  // The empty entry comes second, so a card left showing from the first load would be noticed.
  for (const std::string& entry : {std::string(r.newEntry), std::string()}) {
    SCOPED_TRACE("new entry '" + entry + "'");
    load(4, 100, 60, 5);
    // applyLevelParameters has no argument for this, so it is set on the session directly, before
    // the first frame is stepped.
    GameSession::of(engine).level.newOrderEntry = entry;
    frames(60);
    GameObject* card = at("Canvas/StartingPage/NewProduct");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->activeSelf(), !entry.empty());
    if (entry.empty()) continue;
    EXPECT_EQ(textAt("Canvas/StartingPage/NewProduct/Label"), "New: " + entry);
    GameObject* holder = at("Canvas/StartingPage/NewProduct/Icon");
    // Exactly one icon, which also makes child(0) below valid.
    ASSERT_EQ(holder->childCount(), 1u);
    const GameObject* icon = holder->child(0);
    EXPECT_TRUE(icon->activeSelf());
    ASSERT_NE(icon->getComponent<ProductDetails>(), nullptr);
    // The ID tells which product is drawn. A chocolate donut is 3, the sum of the donut's 1 and
    // the chocolate syrup's 2.
    EXPECT_EQ(icon->getComponent<ProductDetails>()->ProductID, r.newEntryId);
  }
  expectNoErrors();
}

// The level's end, by target: 0 is met with no coin, 100 is not.
struct Outcome {
  int target;
  const char* resultPage;
  const char* otherPage;
  int yellowStars;
};

// The same fixture under a second suite name, which therefore needs an instantiation of its own
// below.
class GameplaySceneFlow : public GameplayScene {};

// Plays the level twice on one engine, first to a win and then to a loss, loading the scene again
// in between.
TEST_P(GameplaySceneFlow, StartPauseResumeAndTheResultOfTheClock) {
  for (const Outcome& o : {Outcome{0, "Canvas/WinningPage", "Canvas/LosingPage", 3},
                           Outcome{100, "Canvas/LosingPage", "Canvas/WinningPage", 0}}) {
    SCOPED_TRACE(o.resultPage);
    guideDone();
    load(1, o.target, 3, 1);
    // 0.75 s, enough for the starting page to grow to full scale. The clock still shows all 3
    // seconds because play has not begun.
    frames(45);
    EXPECT_EQ(at("Canvas/StartingPage")->localScale().x, 1);
    EXPECT_EQ(textAt("Canvas/StartingPage/LevelNumberText"), "Level : 1");
    EXPECT_EQ(textAt("Canvas/StartingPage/CustomerLevelCountText"), "Customers : 1");
    EXPECT_EQ(textAt("Canvas/HUD/Clock/TimeText"), "0:03");
    EXPECT_FALSE(at("Canvas/HUD/PauseButton")->activeSelf());

    click("Canvas/StartingPage/InfoButton");
    EXPECT_TRUE(at("Canvas/InstructionPopup")->activeSelf());
    EXPECT_TRUE(at("Canvas/InstructionPopup/Page1")->activeSelf());
    // The panel has four pages, so the fourth tap is the one that closes it.
    for (int tap = 0; tap < 4; ++tap) click("Canvas/InstructionPopup");
    EXPECT_FALSE(at("Canvas/InstructionPopup")->activeSelf());

    click("Canvas/StartingPage/StartButton");
    frames(36);
    EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Playing);
    EXPECT_TRUE(at("Canvas/HUD/PauseButton")->activeSelf());
    EXPECT_EQ(at("Canvas/StartingPage")->localScale().x, 0);

    click("Canvas/HUD/PauseButton");
    // Frames can still be stepped while the time scale is 0, so this passes 0.25 s without using
    // up the countdown.
    frames(15);
    EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Pause);
    EXPECT_TRUE(at("Canvas/PausePage")->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0);
    click("Canvas/PausePage/ResumeButton");
    // No frame is stepped after the click, so resuming has to take effect within the click itself.
    EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Playing);
    EXPECT_FALSE(at("Canvas/PausePage")->activeSelf());

    // 300 frames are 5 s: up to 3 for the countdown, which leaves about 2 for the result to
    // appear.
    frames(5 * 60);  // the 3 s countdown, the result's wait, its page and its stars one by one
    EXPECT_EQ(GamePlay::instance(engine)->GameStates(), GameState::End);
    EXPECT_EQ(at(o.resultPage)->localScale().x, 1);
    EXPECT_EQ(at(o.otherPage)->localScale().x, 0);
    EXPECT_EQ(textAt(std::string(o.resultPage) + "/LevelNumberText"), "1");
    EXPECT_EQ(textAt(std::string(o.resultPage) + "/ScoreText"), "Score 0 / Target " + std::to_string(o.target) + "   +0 coins");
    // Counted on the winning page in both runs; after a loss its stars must all still be empty.
    int yellow = 0;
    for (const char* star : {"Star (0)", "Star (1)", "Star (2)"})
      yellow += spriteOf(at(std::string("Canvas/WinningPage/Stars/") + star)) == "ui/star_yellow.svg";
    EXPECT_EQ(yellow, o.yellowStars);
    expectNoErrors();
    // Keeps an error of the first run from being reported again under the second.
    engine.log().clearMemory();
  }
}

// A new player's level 1: the guided first order holds the clock at its full time until its order
// is served, and the first item fried there stays done however long it is left, so the bin never
// charges for a burnt one.
TEST_P(GameplayScene, ANewPlayersFirstLevelHoldsTheClockAndBurnsNothingDuringTheGuide) {
  const Restaurant& r = GetParam();
  // guideDone is left out on purpose, as the guide has to be running. 180 seconds is the "3:00"
  // expected below.
  load(3, 100, 180, 1);
  frames(45);
  click("Canvas/StartingPage/StartButton");
  frames(40);
  ASSERT_EQ(GamePlay::instance(engine)->GameStates(), GameState::Playing);
  at(r.fryer)->getComponent<DonutGenerationScript>()->onTouchDown();
  // 2400 frames are 40 s. A clock that was not held would by now show about 2:20.
  frames(40 * 60);  // made, done, and long past the time it takes to burn
  EXPECT_EQ(textAt("Canvas/HUD/Clock/TimeText"), "3:00");
  GameObject* slot = at(r.fryingSlot);
  ASSERT_NE(slot, nullptr);
  ASSERT_GT(slot->childCount(), 0u);
  EXPECT_TRUE(slot->child(0)->compareTag(kCookedTag));
  EXPECT_FALSE(slot->child(0)->compareTag(kOverCookedTag));
  expectNoErrors();
}

// The suffix from nameOf ends each name, as in
// Restaurants/GameplayScene.HoldsTheLevelObjectsWired/donut.
INSTANTIATE_TEST_SUITE_P(Restaurants, GameplayScene, ::testing::ValuesIn(kRestaurants), nameOf);
INSTANTIATE_TEST_SUITE_P(Restaurants, GameplaySceneFlow, ::testing::ValuesIn(kRestaurants), nameOf);

// ---- The replays, through the real binary -----------------------------------------------------

struct ReplayCase {
  // Points into kRestaurants, which lives as long as the program, so copies of a case stay valid.
  const Restaurant* restaurant;
  const char* replay;
  // Customers, target, seconds and level, in the order load takes them.
  const char* params;
  bool won;
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
  *os << c.restaurant->scene << " --params " << c.params << " --replay " << c.replay;
}

class GameplayReplay : public ::testing::TestWithParam<ReplayCase> {
 protected:
  void SetUp() override {
    // A new directory for each case, so no progress saved by another run can decide what the store
    // holds.
    dir = test::freshTestDir("gameplay_");
  }
  // gtest calls this after a failed ASSERT too, so the directory goes either way.
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

TEST_P(GameplayReplay, LogsTheLevelFlowInOrderAndStoresTheResult) {
  const ReplayCase& c = GetParam();
  const std::string area = c.restaurant->area;
  const test::BinaryRun run =
      test::runBinary({"--headless", "--scene", c.restaurant->scene, "--params", c.params, "--replay",
                       std::string(SNACK_SOURCE_DIR "/tests/replays/") + c.replay, "--save",
                       (dir / "progress.db").string(), "--set", "Coins=25", "--print-store", "--seconds", "30",
                       // The guided first order done before, so the 3 s clock runs from the start.
                       "--set", "Tutorial.Donut=1", "--set", "Tutorial.Burger=1"},
                      dir);
  // Status 0: every tap found its button, so the level was still playing at the pause and resume.
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = test::linesOf(run.out);

  const std::vector<std::string> flow = {kStarting, kEnding, c.won ? kThreeStars : kNoStar,
                                         c.won ? kWinning : kLosing};
  // Counts how many of the expected lines have been seen in order; other lines may stand between
  // them. If the ending line is missing, next stays at 1 and the message names that line.
  size_t next = 0;
  for (const std::string& line : out) {
    EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
    if (next < flow.size() && line == flow[next]) ++next;
  }
  EXPECT_EQ(next, flow.size()) << "missing, in order from: " << (next < flow.size() ? flow[next] : "");
  // The scan above would not notice lines of the opposite result, so these are counted separately
  // and must not occur.
  for (const std::string& other : {c.won ? kLosing : kWinning, c.won ? kNoStar : kThreeStars})
    EXPECT_EQ(std::count(out.begin(), out.end(), other), 0) << other;

  // The "=" is part of the match, so "3_Level1" does not pick up the line "3_Level1Stars=3". A key
  // that was never stored gives "<absent>", which differs from one stored empty.
  auto stored = [&out](const std::string& key) {
    for (const std::string& line : out)
      if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return std::string("<absent>");
  };
  EXPECT_EQ(stored("Coins"), "25");  // the level's counter (0 without customers) added to the total
  // A win stores "1" under the level's key and its three stars beside it; a loss must leave both
  // keys out, not store zeros.
  EXPECT_EQ(stored(area + "1"), c.won ? "1" : "<absent>");
  EXPECT_EQ(stored(area + "1Stars"), c.won ? "3" : "<absent>");
}

// The replays of a pair differ in the target as well: 0 is met without a coin, 100 is not.
const ReplayCase kReplays[] = {
    {&kRestaurants[0], "win.replay", "1,0,3,1", true},
    {&kRestaurants[0], "loss.replay", "1,100,3,1", false},
    {&kRestaurants[1], "win.replay", "1,0,3,1", true},
    {&kRestaurants[1], "loss.replay", "1,100,3,1", false},
};

INSTANTIATE_TEST_SUITE_P(Restaurants, GameplayReplay, ::testing::ValuesIn(kReplays),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                           // Art word and result together are unique over the four cases, for
                           // example donut_win and burger_loss.
                           return std::string(info.param.restaurant->art) + (info.param.won ? "_win" : "_loss");
                         });

}  // namespace
}  // namespace snack
