// The real area screen and level maps, and the winning page's Next button that reads them: the
// burger area's lock, the maps' twenty badges and their chain of keys, the newest-level marker,
// and the next level's parameters taken from the map's data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/registration.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "menus/LevelSelectionButton.h"
#include "menus/LevelSelectionScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainSelectionScene.h"
#include "menus/NewestLevelMarker.h"
#include "menus/NextLevelButton.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/animator.h"
#include "platform/draw/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

// One simulated frame at 60 per second, so loops of 60 steps stand for one second and 300 steps
// for five.
constexpr float kFrame = 1.0f / 60;

// The parameter of the per-area tests: each of them runs once for the donut row and once for the
// burger row of kAreas.
struct Area {
  const char* map;       // the level map scene
  const char* gameplay;  // the area's gameplay scene
  // A level's key is this prefix plus its number, and "Stars" is appended for its stars: donut
  // level 4 uses "3_Level4" and "3_Level4Stars".
  const char* prefix;    // the area's key prefix
  const char* name;
};
const Area kAreas[] = {
    {"3.0.DonutSelectionScene", "3.1.DonutGamePlayScene", "3_Level", "donut"},
    {"4.0.BurgerSelectionScene", "4.1.BurgerGamePlayScene", "4_Level", "burger"},
};
// Supplies the last part of each test's name. GoogleTest accepts only letters, digits and
// underscores there, so the scene names with their dots would not do.
std::string nameOf(const ::testing::TestParamInfo<Area>& info) { return info.param.name; }
// GoogleTest finds this by argument lookup and prints the map's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const Area& a, std::ostream* os) { *os << a.map; }

class RealScene : public ::testing::Test {
 protected:
  RealScene() : engine(test::builtAssets()) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }
  ~RealScene() override {
    applyLevelParameters(engine, -1, -1, -1, -1);
    LoadingScene::showVideoAd(engine) = false;
  }

  // Values in the store must be written before this call, so that the new scene sees them. A
  // failed assertion leaves only this helper, not the calling test.
  void load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(scene, &error)) << error;
    engine.step(kFrame);
  }
  // A missing object is recorded as a failure but null is still returned, so callers that
  // dereference the result need a path that exists.
  GameObject* at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << "no " << path;
    return o;
  }
  std::vector<LevelSelectionButton*> badges() {
    std::vector<LevelSelectionButton*> out;
    at("Levels")->getComponentsInChildren(out, true);
    return out;
  }
  // n counts from 1, like the object names: badge(7) is the component on "Levels/Level7".
  LevelSelectionButton* badge(int n) { return at("Levels/Level" + std::to_string(n))->getComponent<LevelSelectionButton>(); }
  // Sends a real touch to the object's centre on the screen, so locked buttons can be tried too.
  // Press and release are both queued before a frame runs, and the two steps let them take effect.
  void tap(GameObject* o) {
    Vec2 p;
    ASSERT_TRUE(engine.ui().screenCenter(*o, p));
    engine.input().pushTouchDown(p);
    engine.input().pushTouchUp(p);
    engine.step(kFrame);
    engine.step(kFrame);
  }
  // Runs frames until the scene of that name is shown (through the loading screen, if there is
  // one); false after that many frames (20 seconds by default).
  bool runUntilIn(const std::string& scene, int frames = 1200) {
    // The name is checked before each step, so nothing runs if the scene is already shown, and the
    // loop stops as soon as it becomes active. Tests that need the new scene to have run a frame
    // step once more themselves.
    for (int i = 0; i < frames && engine.scenes().active().name() != scene; ++i) engine.step(kFrame);
    return engine.scenes().active().name() == scene;
  }
  // Times the short "no" of a refused tap has played.
  int refusals() {
    // Counts over the engine's whole sound history, not since the last call, so tests compare
    // running totals.
    int n = 0;
    for (const SoundEvent& e : engine.audio().history()) n += e.clip == "refuse_no.ogg";
    return n;
  }
  void expectNoErrors() {
    for (const std::string& line : engine.log().lines()) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  }

  // GoogleTest builds a new fixture for each test, and the first-run checks rely on the store
  // starting without keys. Scenes loaded within one test share this store, which is how progress
  // carries over.
  Engine engine;
};

// RealScene is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PerArea : public RealScene, public ::testing::WithParamInterface<Area> {};

// ---- The area screen ---------------------------------------------------------------------------

using AreaScreen = RealScene;

TEST_F(AreaScreen, TheBurgerAreaOpensOnlyWhenItsKeyReadsOne) {
  struct Case {
    int stored;  // "Area2Unlock"; -100 leaves it unwritten
    bool opens;
  };
  // The unwritten case must come first, since the store keeps its values between rounds. The 2
  // shows that exactly 1 opens the area, not just a non-zero value.
  for (Case c : {Case{-100, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE("Area2Unlock = " + std::to_string(c.stored));
    if (c.stored != -100) engine.store().setInt("Area2Unlock", c.stored);
    load("2.0.MainSelectionScene");
    // One frame more than load runs, giving the open animation time to act before the padlock and
    // the rule are checked.
    engine.step(kFrame);
    GameObject* burger = at("Canvas/BurgerAreaButton");
    EXPECT_EQ(burger->getComponent<Image>()->sprite->path,
              c.opens ? "maps/area_card_burger.svg" : "maps/area_card_burger_locked.svg");
    EXPECT_EQ(burger->getComponent<Button>()->interactable, c.opens);
    EXPECT_EQ(burger->getComponent<Animator>()->enabled(), c.opens);
    // The open animation takes the padlock and the rule off the card.
    EXPECT_EQ(burger->findChild("Padlock")->activeSelf(), !c.opens);
    EXPECT_EQ(burger->findChild("Rule")->activeSelf(), !c.opens);
    EXPECT_TRUE(at("Canvas/DonutAreaButton")->getComponent<Button>()->interactable);
  }
  // The last case left the area open, so the rule is hidden by now; its text can still be read
  // from the inactive object.
  EXPECT_EQ(at("Canvas/BurgerAreaButton/Rule")->getComponent<Text>()->text, "Win donut level 10");
  expectNoErrors();
}

TEST_F(AreaScreen, EachCardLeadsToItsMapOnceOpenAndTheBackKeyLeadsBackUp) {
  load("2.0.MainSelectionScene");
  tap(at("Canvas/BurgerAreaButton"));  // locked: the touch goes nowhere, but is answered
  EXPECT_NE(at("Canvas/BurgerAreaButton/Padlock")->localRotation(), 0.0f) << "the padlock shakes";
  EXPECT_EQ(refusals(), 1);
  // These five seconds do two jobs: they show that the locked card leads nowhere, and they let the
  // shake end, so the next line can expect a rotation of zero.
  EXPECT_FALSE(runUntilIn("4.0.BurgerSelectionScene", 300));
  EXPECT_EQ(at("Canvas/BurgerAreaButton/Padlock")->localRotation(), 0.0f);

  engine.store().setInt("Area2Unlock", 1);
  load("2.0.MainSelectionScene");
  engine.step(kFrame);
  tap(at("Canvas/BurgerAreaButton"));
  ASSERT_TRUE(runUntilIn("4.0.BurgerSelectionScene"));
  engine.input().pushBack();
  EXPECT_TRUE(runUntilIn("2.0.MainSelectionScene", 2));  // at once, without the loading screen
  engine.step(kFrame);
  tap(at("Canvas/DonutAreaButton"));
  ASSERT_TRUE(runUntilIn("3.0.DonutSelectionScene"));
  engine.step(kFrame);
  engine.input().pushBack();
  ASSERT_TRUE(runUntilIn("2.0.MainSelectionScene", 2));
  engine.step(kFrame);
  engine.input().pushBack();
  EXPECT_TRUE(runUntilIn("1.MainScene", 2));
  expectNoErrors();
}

// ---- The level maps ----------------------------------------------------------------------------

using LevelMapScene = PerArea;

TEST_P(LevelMapScene, TwentyBadgesEachOpenedByTheOneBeforeAndLeadingToTheAreasLevel) {
  const Area& area = GetParam();
  load(area.map);
  const int gameplay = engine.project().sceneNumberOf(area.gameplay);
  std::vector<LevelSelectionButton*> all = badges();
  ASSERT_EQ(all.size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("Level" + std::to_string(n));
    LevelSelectionButton* b = badge(n);
    EXPECT_EQ(b->levelNumber, std::to_string(n));
    EXPECT_EQ(b->unlockButtonAt, n == 1 ? std::string() : area.prefix + std::to_string(n - 1));
    EXPECT_EQ(b->databaseExtractString, area.prefix);
    EXPECT_EQ(b->LevelToLoad, gameplay);
    EXPECT_EQ(b->arrayOfEmptyStars.size(), 3u);
    // Targets are set to the ten from measured play, and are never below 100: a target under 100
    // would give two stars to any score at all (the star rule floors it to hundreds).
    EXPECT_GE(b->TargetScore, 100);
    EXPECT_EQ(b->TargetScore % 10, 0);
    EXPECT_GT(b->characterInScene, 0);
    EXPECT_GT(b->playingTimeInScene, 0);
    EXPECT_EQ(b->gameObject().findChild("Unlocked/Number")->getComponent<Text>()->text, b->levelNumber);
  }
  // The gameplay scene writes its keys with the same prefix the badges read.
  SceneLoader::Roots level;
  SceneError error;
  ASSERT_TRUE(engine.scenes().loader().buildFile(engine.assets().scenePath(area.gameplay), level, &error)) << error.text();
  std::vector<MainScript*> scripts;
  for (auto& root : level) root->getComponentsInChildren(scripts, true);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0]->savingStartupString, area.prefix);
}

// Sideways the badges are held to the picture, but up and down to the camera's view, where the
// coin pill and title take room at the top.
TEST_P(LevelMapScene, BadgesSitOnThePictureApartForAFingerAndInsideTheView) {
  load(GetParam().map);
  const Rect picture = at("Map")->getComponent<SpriteRenderer>()->bounds();
  const Rect view = Camera::main(engine)->viewRect();
  std::vector<LevelSelectionButton*> all = badges();
  for (size_t i = 0; i < all.size(); ++i) {
    const Vec3 p = all[i]->gameObject().position();
    SCOPED_TRACE(all[i]->gameObject().name());
    // A badge with its stars below it: 1.5 units wide, from 0.75 above to about 1.3 below.
    EXPECT_GT(p.x - 0.75f, picture.min.x);
    EXPECT_LT(p.x + 0.75f, picture.max.x);
    // Puts a badge's centre at least 1.95 units below the top of the view: 0.75 for its upper half
    // and 1.2 for the strip above.
    EXPECT_LT(p.y + 0.75f, view.max.y - 1.2f);  // clear of the coin pill and the title
    EXPECT_GT(p.y - 1.3f, view.min.y);
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Vec3 q = all[j]->gameObject().position();
      // Centre distance, each pair once: offsets of 1 and 1 give about 1.41 and pass, while 1.2
      // and 0.7 give about 1.39 and fail.
      EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 1.4f) << all[j]->gameObject().name();
    }
  }
}

TEST_P(LevelMapScene, FirstRunShowsOneOpenLevelMarkedAndNoStars) {
  load(GetParam().map);
  for (LevelSelectionButton* b : badges()) {
    SCOPED_TRACE(b->gameObject().name());
    EXPECT_EQ(b->gameObject().getComponent<Button>()->interactable, b->levelNumber == "1");
    for (const Ref<Image>& star : b->arrayOfEmptyStars) EXPECT_EQ(star->sprite->path, "ui/star_empty.svg");
  }
  const Vec3 marker = at("Levels/NewestLevelMarker")->position();
  // Only x is compared, here and in the later marker checks, so the marker's height is left open.
  EXPECT_EQ(marker.x, badge(1)->gameObject().position().x);
  EXPECT_EQ(at("Canvas/CoinPill/Value")->getComponent<Text>()->text, "0");
  expectNoErrors();
}

TEST_P(LevelMapScene, WonLevelsOpenTheirSuccessorsAndTheMarkerMovesToTheNewest) {
  const std::string prefix = GetParam().prefix;
  for (int n = 1; n <= 6; ++n) {
    engine.store().setInt(prefix + std::to_string(n), 1);
    // Gives 2, 3, 1, 2, 3, 1 stars for levels 1 to 6, so each star count occurs.
    engine.store().setInt(prefix + std::to_string(n) + "Stars", 1 + n % 3);
  }
  engine.store().setInt(prefix + "7", 2);  // not a completion: level 8 stays shut
  engine.store().setInt("Coins", 4321);
  load(GetParam().map);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(badge(n)->gameObject().getComponent<Button>()->interactable, n <= 7) << n;
  EXPECT_EQ(at("Levels/NewestLevelMarker")->position().x, badge(7)->gameObject().position().x);
  EXPECT_EQ(at("Canvas/CoinPill/Value")->getComponent<Text>()->text, "4321");

  // Every level won: the marker stays on the last one.
  for (int n = 7; n <= 20; ++n) engine.store().setInt(prefix + std::to_string(n), 1);
  load(GetParam().map);
  EXPECT_EQ(at("Levels/NewestLevelMarker")->position().x, badge(20)->gameObject().position().x);
}

TEST_P(LevelMapScene, TappingAnOpenBadgeChoosesItsLevelAndALockedOneShakesItsPadlock) {
  load(GetParam().map);
  tap(&badge(2)->gameObject());
  EXPECT_NE(at("Levels/Level2/Lock")->localRotation(), 0.0f);
  EXPECT_EQ(refusals(), 1);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), -1) << "a locked level is not chosen";
  LevelSelectionButton* first = badge(1);
  tap(&first->gameObject());
  EXPECT_EQ(refusals(), 1) << "an open badge clicks without a no";
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears(engine), first->characterInScene);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel(engine), first->TargetScore);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel(engine), first->playingTimeInScene);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), 1);
  EXPECT_EQ(LoadingScene::SceneNumber(engine), engine.project().sceneNumberOf(GetParam().gameplay));
}

TEST_P(LevelMapScene, FromTheMapIntoALevelAndBackWithItsStarsAndTheNextLevelOpen) {
  const Area& area = GetParam();
  load(area.map);
  tap(&badge(1)->gameObject());
  ASSERT_TRUE(runUntilIn(area.gameplay));
  engine.step(kFrame);
  for (int i = 0; i < 60; ++i) engine.step(kFrame);  // the starting page's routine
  EXPECT_EQ(at("Canvas/StartingPage/LevelNumberText")->getComponent<Text>()->text, "Level : 1");

  // The level is won; its Levels button goes back to this area's map.
  MainSelectionScene::targetedScoreForThisLevel(engine) = 0;
  GamePlay::instance(engine)->setGameStates(GameState::End);
  for (int i = 0; i < 60; ++i) engine.step(kFrame);
  at("WinningPage/MapButton")->getComponent<Button>()->click();
  ASSERT_TRUE(runUntilIn(area.map));
  engine.step(kFrame);
  EXPECT_TRUE(badge(2)->gameObject().getComponent<Button>()->interactable);
  EXPECT_FALSE(badge(3)->gameObject().getComponent<Button>()->interactable);
  int stars = 0;
  for (const Ref<Image>& star : badge(1)->arrayOfEmptyStars) stars += star->sprite->path == "ui/star_yellow.svg";
  EXPECT_EQ(stars, 3);
  EXPECT_EQ(at("Levels/NewestLevelMarker")->position().x, badge(2)->gameObject().position().x);
  EXPECT_NEAR(Camera::main(engine)->gameObject().position().x, engine.findComponent<LevelSelectionScene>()->minimum_CameraX, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Maps, LevelMapScene, ::testing::ValuesIn(kAreas), nameOf);

// ---- The winning page's Next button ------------------------------------------------------------

using NextButton = PerArea;

TEST_P(NextButton, OpensTheNextLevelOfTheMapWithThatLevelsOwnParameters) {
  const Area& area = GetParam();
  // What the map says about level 5, read the way the map itself reads it.
  load(area.map);
  LevelSelectionButton* five = badge(5);
  const int customers = five->characterInScene, target = five->TargetScore, seconds = five->playingTimeInScene;

  applyLevelParameters(engine, 1, 0, 3, 4);  // level 4, a target any score meets
  load(area.gameplay);
  GameObject* next = at("WinningPage/NextButton");
  EXPECT_TRUE(next->activeSelf());
  GamePlay::instance(engine)->setGameStates(GameState::End);
  for (int i = 0; i < 60; ++i) engine.step(kFrame);  // the win and its page
  ASSERT_EQ(engine.store().getInt(std::string(area.prefix) + "4"), 1);

  next->getComponent<Button>()->click();
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears(engine), customers);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel(engine), target);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel(engine), seconds);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), 5);
  EXPECT_TRUE(LoadingScene::showVideoAd(engine));
  EXPECT_EQ(LoadingScene::SceneNumber(engine), engine.project().sceneNumberOf(area.gameplay));

  // A second press before the scene changes starts nothing.
  applyLevelParameters(engine, -1, -1, -1, -1);
  next->getComponent<Button>()->click();
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), -1);
  expectNoErrors();
}

TEST_P(NextButton, HidesAfterTheAreasLastLevelAndForALevelNotChosenOnAMap) {
  for (int level : {20, -1}) {
    SCOPED_TRACE(level);
    applyLevelParameters(engine, 1, 0, 3, level);
    load(GetParam().gameplay);
    EXPECT_FALSE(at("WinningPage")->findChild("NextButton")->activeSelf());
  }
  applyLevelParameters(engine, 1, 0, 3, 19);
  load(GetParam().gameplay);
  EXPECT_TRUE(at("WinningPage/NextButton")->activeSelf());
  expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Areas, NextButton, ::testing::ValuesIn(kAreas), nameOf);

}  // namespace
}  // namespace snack
