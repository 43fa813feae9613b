// The primary touch, touch hooks on colliders, and UI taking touches first.
#include <gtest/gtest.h>

#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/draw/screen.h"
#include "tests/support/probe.h"

using namespace snack;
using snack::test::addProbe;
using Journal = std::vector<std::string>;

namespace {

// Queues touches and back presses on an engine's input, advances it with step, then checks the
// reported state and the hooks that ran. Events take effect in the step after the push. Probes on
// the boxes and the UI handler write to one shared journal, whose order shows who received a
// touch.
constexpr float kFrame = 1.0f / 60;

// Claims every touch that begins in the top half of the screen.
struct TopHalfUi : UiTouchHandler {
  Journal* journal;
  // Screen y grows downward, so y below 512 of 1024 is the top half. The answer decides the whole
  // touch: after true the moves and the release come here too, after false they go to the world.
  bool touchDown(Vec2 s) override {
    if (s.y >= 512) return false;
    journal->push_back("ui.down");
    return true;
  }
  void touchMove(Vec2) override { journal->push_back("ui.move"); }
  void touchUp(Vec2) override { journal->push_back("ui.up"); }
};

struct InputTest : ::testing::Test {
  // Declared before the engine and so destroyed after it, because probes in the engine hold on to
  // this journal.
  Journal journal;
  Engine engine{EngineConfig{}};
  Input& input = engine.input();

  void SetUp() override {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
  }
  // A 2x2 box at the world point under canvas pixel (x, y) of a 1536x1024 screen.
  GameObject* boxAtScreen(const char* name, float x, float y) {
    GameObject* o = engine.createObject(name);
    const Vec3 w = Camera::main(engine)->screenToWorld({x, y, 0});
    o->setLocalPosition(w);
    o->addComponent<BoxCollider>()->size = {2, 2};
    addProbe(*o, journal);
    return o;
  }
  // Keeps only touch entries, since probes log other events such as starts and updates. The "ui."
  // prefix is needed for ui.move, which has none of the three endings.
  Journal hooks() const {
    Journal out;
    for (auto& l : journal)
      if (l.ends_with(".down") || l.ends_with(".drag") || l.ends_with(".up") || l.starts_with("ui.")) out.push_back(l);
    return out;
  }
};

TEST_F(InputTest, ScreenCentreIsTheWorldOriginAndCornersAreTheViewEdges) {
  Camera* cam = Camera::main(engine);
  const Vec3 centre = cam->screenToWorld({768, 512, 0});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  const Vec3 topLeft = cam->screenToWorld({0, 0, 0});
  EXPECT_NEAR(topLeft.x, -7.68f, 1e-4);
  EXPECT_NEAR(topLeft.y, 5.12f, 1e-4);
  engine.screen().resize(2000, 1000);  // wider window: bars left and right
  // In a 2000x1000 window the 3:2 picture is 1500 wide and centred at 1000, so its left edge is x
  // = 250.
  const Vec3 edge = cam->screenToWorld({1000 - 750, 0, 0});
  EXPECT_NEAR(edge.x, -7.68f, 1e-3);
}

TEST_F(InputTest, QuickTapIsSeenAsBeganThenEndedOnTheNextFrame) {
  input.pushTouchDown({100, 100});
  input.pushTouchUp({100, 100});
  engine.step(kFrame);
  EXPECT_TRUE(input.touchBegan());
  EXPECT_TRUE(input.touchHeld());
  EXPECT_FALSE(input.touchEnded());
  engine.step(kFrame);
  EXPECT_FALSE(input.touchBegan());
  EXPECT_TRUE(input.touchEnded());
  // The touch still counts in the frame that ends it and is gone one step later.
  EXPECT_EQ(input.touchCount(), 1);
  engine.step(kFrame);
  EXPECT_FALSE(input.touchEnded());
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchOnAColliderGetsDownDragUpEvenWhenReleasedElsewhere) {
  boxAtScreen("Patty", 768, 800);
  boxAtScreen("Bun", 300, 800);
  input.pushTouchDown({768, 800});
  engine.step(kFrame);
  input.pushTouchMove({700, 800});
  engine.step(kFrame);
  engine.step(kFrame);  // held without moving: still a drag frame
  // This point is the centre of Bun, 468 pixels from Patty's centre, yet the release goes to the
  // collider that took the down.
  input.pushTouchUp({300, 800});
  engine.step(kFrame);
  EXPECT_EQ(hooks(), (Journal{"Patty.down", "Patty.drag", "Patty.drag", "Patty.up"}));
}

TEST_F(InputTest, UiTakesTheTouchBeforeTheWorld) {
  TopHalfUi ui;
  ui.journal = &journal;
  input.setUiHandler(&ui);
  boxAtScreen("UnderUi", 768, 300);
  boxAtScreen("Free", 768, 800);
  for (Vec2 at : {Vec2{768, 300}, Vec2{768, 800}}) {
    input.pushTouchDown(at);
    engine.step(kFrame);
    input.pushTouchMove({at.x + 5, at.y});
    engine.step(kFrame);
    input.pushTouchUp(at);
    engine.step(kFrame);
  }
  EXPECT_EQ(hooks(), (Journal{"ui.down", "ui.move", "ui.up", "Free.down", "Free.drag", "Free.up"}));
  EXPECT_TRUE(input.touchEnded());
}

TEST_F(InputTest, DestroyedTouchTargetGetsNoMoreHooks) {
  GameObject* item = boxAtScreen("Item", 768, 800);
  input.pushTouchDown({768, 800});
  engine.step(kFrame);
  engine.destroy(item);
  // Destroying is deferred until after the touch hooks of the step, so the item still gets this
  // one drag.
  engine.step(kFrame);
  input.pushTouchUp({768, 800});
  engine.step(kFrame);
  EXPECT_EQ(hooks(), (Journal{"Item.down", "Item.drag"}));
}

TEST_F(InputTest, BackKeyLastsOneFrame) {
  input.pushBack();
  engine.step(kFrame);
  EXPECT_TRUE(input.backPressed());
  engine.step(kFrame);
  EXPECT_FALSE(input.backPressed());
}

}  // namespace
