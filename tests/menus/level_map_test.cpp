// A level map's rules on a small inline map: which badges open and what stars they show, a
// badge's click, and the camera that the finger drags along the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/registration.h"
#include "menus/LevelSelectionButton.h"
#include "menus/LevelSelectionScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainSelectionScene.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/camera.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/input/input.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "session/GameSession.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;

// A map of three donut badges near the picture's left end; the second brings in the milkshake, the
// third adds nothing (and asks for more items than an order holds). The picture (61.44 units wide, centred
// on x 0) is the real donut map unless a test names another one.
std::string mapScene(const std::string& picture = "maps/map_donut_bg.svg") {
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"},
                    {"type": "LevelSelectionScene", "background": "@Map", "myCoinPanelText": "@Canvas/Coins"}]},
    {"name": "Map", "components": [{"type": "SpriteRenderer", "sprite": ")" + picture + R"("}]},
    {"name": "Sounds", "components": [{"type": "AudioSource"}]},
    {"name": "Levels", "scale": 0.01, "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
     "children": [
       {"prefab": "maps/donut_level_button.json", "name": "Level1", "position": [-2700, 0],
        "components": {"LevelSelectionButton": {"levelNumber": "1", "unlockButtonAt": "",
                       "characterInScene": 6, "TargetScore": 100, "playingTimeInScene": 110,
                       "orderMenu": ["Donut"], "maxOrderItems": 1}}},
       {"prefab": "maps/donut_level_button.json", "name": "Level2", "position": [-2400, 0],
        "components": {"LevelSelectionButton": {"levelNumber": "2", "unlockButtonAt": "3_Level1",
                       "characterInScene": 7, "TargetScore": 200, "playingTimeInScene": 120,
                       "orderMenu": ["Donut", "Milkshake"], "maxOrderItems": 2,
                       "customerKinds": ["Girl", "Grandpa"]}}},
       {"prefab": "maps/donut_level_button.json", "name": "Level3", "position": [-2100, 0],
        "components": {"LevelSelectionButton": {"levelNumber": "3", "unlockButtonAt": "3_Level2",
                       "characterInScene": 8, "TargetScore": 300, "playingTimeInScene": 130,
                       "orderMenu": ["Donut", "Milkshake"], "maxOrderItems": 5}}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Coins", "components": [{"type": "Text"}]}]}
  ]})";
}

class LevelMap : public ::testing::Test {
 protected:
  LevelMap() : engine(test::builtAssets()) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }
  ~LevelMap() override {
    applyLevelParameters(engine, -1, -1, -1, -1);
    LoadingScene::showVideoAd(engine) = false;
  }

  // Loads the map and runs its first frame, so every start has run.
  void open(const std::string& picture = "maps/map_donut_bg.svg") {
    SceneError error;
    ASSERT_TRUE(engine.scenes().loader().loadText(engine.scenes().active(), mapScene(picture), "map.json", &error))
        << error.text();
    engine.step(kFrame);
    map = engine.findComponent<LevelSelectionScene>();
    camera = Camera::main(engine);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(camera, nullptr);
  }

  GameObject* badge(int n) { return engine.find("Levels/Level" + std::to_string(n)); }
  bool open(int n) { return badge(n)->getComponent<Button>()->interactable; }
  bool shows(int n, const char* child) { return badge(n)->findChild(child)->activeSelf(); }
  int yellowStars(int n) {
    int count = 0;
    for (const char* slot : {"Unlocked/Stars/Star1", "Unlocked/Stars/Star2", "Unlocked/Stars/Star3"})
      if (badge(n)->findChild(slot)->getComponent<Image>()->sprite->path == "ui/star_yellow.svg") ++count;
    return count;
  }

  Vec2 screenOf(GameObject* o) {
    Vec2 at;
    EXPECT_TRUE(engine.ui().screenCenter(*o, at));
    return at;
  }
  // A finger pressed at from, moved in steps to to (one frame each), released there.
  void drag(Vec2 from, Vec2 to, int steps = 6) {
    engine.input().pushTouchDown(from);
    engine.step(kFrame);
    for (int i = 1; i <= steps; ++i) {
      engine.input().pushTouchMove(from + (to - from) * (float(i) / steps));
      engine.step(kFrame);
    }
    engine.input().pushTouchUp(to);
    engine.step(kFrame);
  }
  float cameraX() const { return camera->gameObject().position().x; }
  // Badge clicks heard so far.
  int clicks() {
    int n = 0;
    for (const SoundEvent& e : engine.audio().history()) n += e.clip == "button_click.ogg" && e.source == "Sounds";
    return n;
  }

  Engine engine;
  LevelSelectionScene* map = nullptr;
  Camera* camera = nullptr;
};

// ---- Locks and stars ---------------------------------------------------------------------------

TEST_F(LevelMap, FirstRunOpensOnlyTheBadgeWithoutAKeyAndShowsNoStars) {
  open();
  EXPECT_TRUE(open(1));
  EXPECT_FALSE(shows(1, "Lock"));
  EXPECT_TRUE(shows(1, "Unlocked"));
  for (int n : {2, 3}) {
    EXPECT_FALSE(open(n)) << n;
    EXPECT_TRUE(shows(n, "Lock")) << n;
    EXPECT_FALSE(shows(n, "Unlocked")) << n;
    // A locked badge still says which level it is.
    EXPECT_EQ(badge(n)->findChild("Lock/Number")->getComponent<Text>()->text, std::to_string(n));
  }
  EXPECT_EQ(yellowStars(1), 0);
}

TEST_F(LevelMap, OnlyAKeyHoldingExactlyOneOpensItsLevel) {
  struct Case {
    int stored;  // value under "3_Level1", the key of badge 2
    bool opens;
  };
  // 2 is what a careless "completed twice" counter would write; -1 an edited store.
  for (Case c : {Case{0, false}, Case{2, false}, Case{-1, false}, Case{1, true}}) {
    SCOPED_TRACE("3_Level1 = " + std::to_string(c.stored));
    engine.scenes().active().unloadAll();
    engine.store().setInt("3_Level1", c.stored);
    open();
    EXPECT_EQ(open(2), c.opens);
    EXPECT_EQ(shows(2, "Lock"), !c.opens);
  }
}

TEST_F(LevelMap, StarsShowTheBestCountInOrderAndNeverOverflowTheSlots) {
  engine.store().setInt("3_Level1", 1);
  engine.store().setInt("3_Level1Stars", 2);
  engine.store().setInt("3_Level2", 1);
  engine.store().setInt("3_Level2Stars", 7);  // an edited store: still three slots
  engine.store().setInt("3_Level3Stars", 3);  // stars of a level that is still locked show nowhere
  open();
  EXPECT_EQ(yellowStars(1), 2);
  const auto* first = badge(1)->findChild("Unlocked/Stars/Star1")->getComponent<Image>();
  const auto* third = badge(1)->findChild("Unlocked/Stars/Star3")->getComponent<Image>();
  EXPECT_EQ(first->sprite->path, "ui/star_yellow.svg");
  EXPECT_EQ(third->sprite->path, "ui/star_empty.svg");
  EXPECT_EQ(yellowStars(2), 3);
  EXPECT_TRUE(open(3));
  EXPECT_EQ(yellowStars(3), 3);
}

TEST_F(LevelMap, ABadgeWhoseNumberIsNotDecimalStaysLockedWithAnError) {
  std::string scene = mapScene();
  scene.replace(scene.find("\"levelNumber\": \"1\""), 18, "\"levelNumber\": \"1a\"");
  SceneError error;
  ASSERT_TRUE(engine.scenes().loader().loadText(engine.scenes().active(), scene, "map.json", &error));
  engine.step(kFrame);
  EXPECT_FALSE(open(1));
  const auto& lines = engine.log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "ERROR: level button 'Level1' has levelNumber '1a', which is not decimal text; it stays locked"),
            lines.end());
}

// ---- The click ---------------------------------------------------------------------------------

TEST_F(LevelMap, AClickHandsOverTheLevelAndASecondQuickTouchStartsNothing) {
  engine.store().setInt("3_Level1", 1);
  open();
  const Vec2 at = screenOf(badge(2));
  UiEvents& ui = engine.ui();
  ASSERT_TRUE(ui.touchDown(at));
  ui.touchUp(at);
  EXPECT_EQ(MainSelectionScene::numberOfCharacterApears(engine), 7);
  EXPECT_EQ(MainSelectionScene::targetedScoreForThisLevel(engine), 200);
  EXPECT_EQ(MainSelectionScene::selectedTimeForThisLevel(engine), 120);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), 2);
  EXPECT_TRUE(LoadingScene::showVideoAd(engine));
  EXPECT_EQ(LoadingScene::SceneNumber(engine), 3);
  EXPECT_FALSE(open(2));
  EXPECT_EQ(clicks(), 1);

  // The second touch lands before the scene has changed (no frame has run).
  applyLevelParameters(engine, -1, -1, -1, -1);
  LoadingScene::showVideoAd(engine) = false;
  ASSERT_TRUE(ui.touchDown(at));
  ui.touchUp(at);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), -1);
  EXPECT_FALSE(LoadingScene::showVideoAd(engine));
  EXPECT_EQ(clicks(), 1);
}

// The order limits and the customer kinds go with the other parameters; what the level brings in is what its menu adds
// to the menu of the level before it (an area's first level brings in its whole menu).
TEST_F(LevelMap, AClickHandsOverTheOrderLimitsAndTheProductTheLevelBringsIn) {
  engine.store().setInt("3_Level1", 1);
  engine.store().setInt("3_Level2", 1);
  open();
  struct Case {
    int level;
    std::vector<std::string> menu;
    int maxItems;
    std::string brought;
    std::vector<std::string> kinds;
  };
  const Case cases[] = {{1, {"Donut"}, 1, "Donut", {}},
                        {2, {"Donut", "Milkshake"}, 2, "Milkshake", {"Girl", "Grandpa"}},
                        {3, {"Donut", "Milkshake"}, 3, "", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    badge(c.level)->getComponent<LevelSelectionButton>()->writeLevelParameters();
    const LevelParameters& level = GameSession::of(engine).level;
    EXPECT_EQ(level.orderMenu, c.menu);
    EXPECT_EQ(level.maxOrderItems, c.maxItems);
    EXPECT_EQ(level.newOrderEntry, c.brought);
    EXPECT_EQ(level.customerKinds, c.kinds);
  }
  // A level opened by its four numbers alone has the whole menu, three items, nothing new and
  // every customer kind.
  applyLevelParameters(engine, 5, 100, 90, 2);
  const LevelParameters& level = GameSession::of(engine).level;
  EXPECT_TRUE(level.orderMenu.empty());
  EXPECT_EQ(level.maxOrderItems, 3);
  EXPECT_EQ(level.newOrderEntry, "");
  EXPECT_TRUE(level.customerKinds.empty());
}

TEST_F(LevelMap, DraggingTheMapByABadgeNeverStartsItsLevelButATapThatWobblesDoes) {
  open();
  const Vec2 at = screenOf(badge(1));
  // The badge travels with the finger, so the release lands on it again.
  drag(at, at + Vec2{-300, 0});
  EXPECT_NEAR(cameraX(), map->minimum_CameraX + 3.0f, 1e-3);
  EXPECT_NEAR(screenOf(badge(1)).x, at.x - 300, 0.5f);
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), -1);
  EXPECT_TRUE(open(1));

  const Vec2 now = screenOf(badge(1));
  drag(now, now + Vec2{5, 3}, 1);  // a finger is never quite still
  EXPECT_EQ(MainSelectionScene::selectedLevelNumber(engine), 1);
}

// ---- The camera --------------------------------------------------------------------------------

TEST_F(LevelMap, OpensAtTheLeftEndAndScrollsExactlyToThePicturesEnds) {
  open();
  // The picture is 61.44 units wide around x 0, the view 15.36: the camera runs over +-23.04.
  EXPECT_NEAR(map->minimum_CameraX, -23.04f, 1e-3);
  EXPECT_NEAR(map->maximum_CameraX, 23.04f, 1e-3);
  EXPECT_NEAR(cameraX(), map->minimum_CameraX, 1e-4);
  EXPECT_EQ(camera->gameObject().position().y, 0);
  EXPECT_EQ(camera->gameObject().position().z, -10);
}

TEST_F(LevelMap, DraggingPastEitherEndStopsThereAndAVerticalDragDoesNotMove) {
  open();
  const Vec2 middle{768, 512};
  drag(middle, middle + Vec2{700, 0});  // finger to the right: the map would go past its left end
  EXPECT_NEAR(cameraX(), map->minimum_CameraX, 1e-4);

  drag(middle, middle + Vec2{-600, 0});  // one to one: 600 px of the 1536 px view are 6 units
  EXPECT_NEAR(cameraX(), map->minimum_CameraX + 6.0f, 1e-3);

  const float before = cameraX();
  drag(middle, middle + Vec2{0, -400});
  drag(middle, middle + Vec2{0, 400});
  EXPECT_NEAR(cameraX(), before, 1e-4);
  EXPECT_EQ(camera->gameObject().position().y, 0);

  for (int i = 0; i < 8; ++i) drag(middle + Vec2{700, 0}, middle + Vec2{-700, 0});
  EXPECT_NEAR(cameraX(), map->maximum_CameraX, 1e-4);
}

// Why: a shop opened over the map is screen UI; swiping inside it must not scroll the map behind.
TEST_F(LevelMap, ADragThatBeginsOnTheScreensOwnUiLeavesTheMapAlone) {
  open();
  GameObject* panel = engine.createObject("ShopPanel", engine.find("Canvas"));
  auto* image = panel->addComponent<Image>();
  image->size = {800, 600};
  image->raycastTarget = true;
  engine.step(kFrame);
  const Vec2 middle{768, 512};
  const float before = cameraX();
  drag(middle, middle + Vec2{-600, 0});
  EXPECT_NEAR(cameraX(), before, 1e-4);

  panel->setActive(false);  // the shop closed: the same swipe scrolls again
  drag(middle, middle + Vec2{-600, 0});
  EXPECT_NEAR(cameraX(), before + 6.0f, 1e-3);
}

TEST_F(LevelMap, APictureNarrowerThanTheViewPutsTheCameraAtOneOfTheTwoLimits) {
  open("maps/level_badge.svg");  // 1.5 units wide
  EXPECT_GT(map->minimum_CameraX, map->maximum_CameraX);
  EXPECT_NEAR(map->minimum_CameraX, -0.75f + 7.68f, 1e-3);
  EXPECT_NEAR(cameraX(), map->minimum_CameraX, 1e-4);
  const Vec2 middle{768, 512};
  struct Step {
    float fingerDx;  // px; a finger to the right asks for a smaller camera x
    float expectedX;
  };
  // Below minimum_CameraX the camera goes there, anything else is above maximum_CameraX: so each
  // drag starts from whichever limit the last one left.
  const float lo = map->minimum_CameraX, hi = map->maximum_CameraX;
  const Step steps[] = {
      {100, lo},   // from lo, asks for less than lo
      {-1, hi},    // from lo, asks for a hair more: above hi
      {-400, lo},  // from hi, 4 units more is still below lo
      {0, hi},     // from lo, a finger held still asks for lo itself: not below it
  };
  for (Step s : steps) {
    SCOPED_TRACE(s.fingerDx);
    drag(middle, middle + Vec2{s.fingerDx, 0}, 1);
    EXPECT_NEAR(cameraX(), s.expectedX, 1e-4);
  }
}

TEST_F(LevelMap, AnyWindowShapeScrollsTheViewEdgeOntoThePictureEdge) {
  // The view is letterboxed into the window, so the range is the same on every window and the
  // view's edges reach the picture's edges exactly: no bars of nothing, no picture out of reach.
  for (Vec2 window : {Vec2{1536, 1024}, Vec2{2400, 1080}, Vec2{1024, 1024}, Vec2{800, 1280}}) {
    SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
    engine.scenes().active().unloadAll();
    engine.screen().resize(int(window.x), int(window.y));
    open();
    const Rect picture = engine.find("Map")->getComponent<SpriteRenderer>()->bounds();
    EXPECT_NEAR(camera->viewRect().min.x, picture.min.x, 1e-3);
    drag({float(window.x) * 0.9f, float(window.y) * 0.5f}, {0, float(window.y) * 0.5f});
    for (int i = 0; i < 10; ++i) drag({float(window.x) * 0.9f, float(window.y) * 0.5f}, {0, float(window.y) * 0.5f});
    EXPECT_NEAR(camera->viewRect().max.x, picture.max.x, 1e-3);
  }
}

}  // namespace
}  // namespace snack
