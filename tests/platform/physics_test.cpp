// Colliders, the trigger pass and touch picking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>


#include "tests/support/project.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/scene/assets.h"
#include "platform/draw/sprite_renderer.h"
#include "tests/support/probe.h"

using namespace snack;
using snack::test::addProbe;
using Journal = std::vector<std::string>;

namespace {

// Places colliders in a scene, steps the engine and checks which pairs the trigger pass reports
// and which object a touch picks. Most scenes have a two-unit trigger box at the origin and a
// smaller solid box that moves, scales or changes around it. Contacts are seen through callbacks
// written to a journal, while bounds, point tests and picks are asked directly. A changed
// transform or collider reaches the callbacks only through a later step, so tests change
// something, step, then compare.
constexpr float kFrame = 1.0f / 60;

struct PhysicsTest : ::testing::Test {
  // Declared before the engine and so destroyed after it, which lets probes still write while the
  // engine is torn down.
  Journal journal;
  Engine engine{test::withGameProject()};

  // Creates a root object, so the local position given is also its world position. The size is the
  // full width and height: a box of size 2 at the origin reaches from -1 to 1.
  GameObject* box(const char* name, Vec3 at, Vec2 size, bool trigger) {
    GameObject* o = engine.createObject(name);
    o->setLocalPosition(at);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }
};

struct BoundsCase {
  const char* what;
  Vec2 size;
  Vec2 offset;
  float rotation;
  Vec3 scale;
  // The upright world rectangle around the box, whose object stands at (1, 2).
  Rect expected;
};

class BoxBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoxBounds, FollowTheWorldTransform) {
  const BoundsCase& c = GetParam();
  GameObject* o = box("B", {1, 2, 0}, c.size, false);
  o->getComponent<BoxCollider>()->offset = c.offset;
  o->setLocalRotation(c.rotation);
  o->setLocalScale(c.scale);
  const Rect r = o->getComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-4) << c.what;
  EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-4) << c.what;
  EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-4) << c.what;
  EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-4) << c.what;
}

// Scaled: 2 by 1 times (2, 3) is 4 by 3, so x runs from -1 to 3. Quarter turn: width and height
// swap. Mirrored: the offset 0.5 becomes -0.5, which puts the centre at x 0.5, and min must still
// be the smaller corner despite the negative scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxBounds,
    ::testing::Values(BoundsCase{"plain", {2, 1}, {0, 0}, 0, {1, 1, 1}, {{0, 1.5f}, {2, 2.5f}}},
                      BoundsCase{"offset", {2, 1}, {1, 0}, 0, {1, 1, 1}, {{1, 1.5f}, {3, 2.5f}}},
                      BoundsCase{"scaled", {2, 1}, {0, 0}, 0, {2, 3, 1}, {{-1, 0.5f}, {3, 3.5f}}},
                      BoundsCase{"quarter turn", {2, 1}, {0, 0}, 90, {1, 1, 1}, {{0.5f, 1}, {1.5f, 3}}},
                      BoundsCase{"mirrored", {2, 1}, {0.5f, 0}, 0, {-1, 1, 1}, {{-0.5f, 1.5f}, {1.5f, 2.5f}}}));

TEST_F(PhysicsTest, PolygonBoundsAndPointTestIncludeEdges) {
  GameObject* o = engine.createObject("P");
  auto* poly = o->addComponent<PolygonCollider>();
  poly->points = {{0, 0}, {2, 0}, {1, 2}};
  const Rect r = poly->bounds();
  EXPECT_EQ(r.min, (Vec2{0, 0}));
  EXPECT_EQ(r.max, (Vec2{2, 2}));
  EXPECT_TRUE(poly->overlapPoint({1, 1}));
  EXPECT_TRUE(poly->overlapPoint({1, 0}));  // on an edge
  // Inside the bounding rectangle but left of the slanted edge, so testing the bounds alone would
  // wrongly accept it.
  EXPECT_FALSE(poly->overlapPoint({0.1f, 1.5f}));
}

// An item shrinking into the bin passes through scales where Box2D would refuse its polygon.
TEST_F(PhysicsTest, ShrinkingObjectNeverReachesBox2DAsADegeneratePolygon) {
  GameObject* bin = box("Bin", {0, 0, 0}, {2, 2}, true);
  GameObject* item = box("Item", {0, 0, 0}, {1, 1}, false);
  GameObject* sliver = engine.createObject("Sliver");
  auto* poly = sliver->addComponent<PolygonCollider>();
  poly->points = {{0, 0}, {1, 0}, {2, 0}};  // three corners on a line
  (void)bin;
  for (float scale : {1.0f, 0.1f, 0.01f, 0.004f, 0.001f, 1e-5f, 0.0f}) {
    item->setLocalScale({scale, scale, 1});
    engine.step(kFrame);  // the trigger pass builds every shape
    // The box is one unit wide, so its side equals the scale. At 0.01 it still answers; at 0.004
    // and below it counts as touching nothing, even at its own centre.
    EXPECT_EQ(item->getComponent<BoxCollider>()->overlapPoint({0, 0}), scale >= 0.01f) << scale;
  }
  // The point is one of the three corners, yet a shape without area is not hit anywhere.
  EXPECT_FALSE(poly->overlapPoint({1, 0}));
}

// A runaway transform makes corners infinite, or so far out that Box2D's float sums overflow;
// either way Box2D would assert. Such a shape touches nothing, and its box stays finite.
TEST_F(PhysicsTest, AShapeWithInfiniteCornersTouchesNothingAndNeverReachesBox2D) {
  GameObject* bin = box("Bin", {0, 0, 0}, {2, 2}, true);
  GameObject* item = box("Item", {0, 0, 0}, {1e20f, 1e20f}, false);
  addProbe(*bin, journal);
  const float inf = std::numeric_limits<float>::infinity();
  // With a size of 1e20, scale 1e20 gives 1e40, beyond the float range, and so infinity. Scale
  // 1e18 gives 1e38, still finite but too large for further sums and products. The last two feed
  // in infinity and NaN directly.
  for (Vec3 scale : {Vec3{1e20f, 1e20f, 1}, Vec3{1e18f, 1, 1}, Vec3{inf, 1, 1}, Vec3{std::nanf(""), 1, 1}}) {
    item->setLocalScale(scale);
    engine.step(kFrame);
    const BoxCollider* collider = item->getComponent<BoxCollider>();
    EXPECT_FALSE(collider->overlapPoint({0, 0})) << scale.x;
    const Rect r = collider->bounds();
    EXPECT_TRUE(std::isfinite(r.min.x) && std::isfinite(r.max.y)) << scale.x;
  }
  item->setLocalPosition({inf, 0, 0});
  item->setLocalScale({1, 1, 1});
  engine.step(kFrame);
  // The journal is not cleared between steps, so this covers all the scales and the infinite
  // position. The scaled items are centred on the bin, where an ordinary shape would have entered.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bin.enter:Item"), 0);
}

TEST_F(PhysicsTest, ObjectScaledToZeroTouchesNothing) {
  GameObject* bin = box("Bin", {0, 0, 0}, {2, 2}, true);
  GameObject* item = box("Item", {0, 0, 0}, {1, 1}, false);
  addProbe(*bin, journal);
  // The item shrinks to a point in the middle of the bin, so its position alone would count as
  // inside.
  item->setLocalScale({0, 0, 0});
  engine.step(kFrame);
  EXPECT_FALSE(item->getComponent<BoxCollider>()->overlapPoint({0, 0}));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bin.enter:Item"), 0);
}

TEST_F(PhysicsTest, EnterOnceThenStayEveryFrameThenEnterAgainAfterLeaving) {
  GameObject* bin = box("Bin", {0, 0, 0}, {2, 2}, true);
  GameObject* item = box("Item", {5, 0, 0}, {1, 1}, false);
  Journal binJournal;
  // The same recorder sits on both objects with a journal each, which shows that either side of a
  // pair is called with the other's collider.
  struct Hits : Component {
    SNACK_COMPONENT(Hits)
    Journal* j = nullptr;
    void onTriggerEnter(Collider& o) override { j->push_back("enter:" + o.gameObject().name()); }
    void onTriggerStay(Collider& o) override { j->push_back("stay:" + o.gameObject().name()); }
  };
  bin->addComponent<Hits>()->j = &binJournal;
  Journal itemJournal;
  item->addComponent<Hits>()->j = &itemJournal;

  engine.step(kFrame);
  EXPECT_TRUE(binJournal.empty());
  // The bin ends at x 1 and the item, half a unit to each side, begins there. The first frame of
  // contact reports enter and stay together, so two steps give three lines.
  item->setLocalPosition({1.5f, 0, 0});  // edges touch: counts as overlapping
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(binJournal, (Journal{"enter:Item", "stay:Item", "stay:Item"}));
  EXPECT_EQ(itemJournal, (Journal{"enter:Bin", "stay:Bin", "stay:Bin"}));
  item->setLocalPosition({5, 0, 0});
  // This step lets the pass see the two apart. Without it the item would go from touching to
  // overlapping within one contact, and no second enter would come.
  engine.step(kFrame);
  item->setLocalPosition({0, 0, 0});
  engine.step(kFrame);
  EXPECT_EQ(binJournal, (Journal{"enter:Item", "stay:Item", "stay:Item", "enter:Item", "stay:Item"}));
}

// The pass tests again only what moved or changed since the last one: every way a pair can
// start or end without the trigger area itself moving must still be seen.
TEST_F(PhysicsTest, APassSeesEveryChangeThoughItTestsOnlyWhatMovedOrChanged) {
  GameObject* bin = box("Bin", {0, 0, 0}, {2, 2}, true);
  GameObject* tray = engine.createObject("Tray");
  GameObject* item = box("Item", {0, 0, 0}, {1, 1}, false);
  item->setParent(tray, false);
  GameObject* other = box("Other", {5, 5, 0}, {1, 1}, false);
  addProbe(*bin, journal);
  // Runs one frame and returns the sorted names of what stayed in the bin. Lines are kept if they
  // begin with the nine characters of "Bin.stay:", which are then cut off. Sorting keeps the order
  // of pairs out of the comparison.
  auto stays = [&] {
    journal.clear();
    engine.step(kFrame);
    Journal out;
    for (const std::string& line : journal)
      if (line.rfind("Bin.stay:", 0) == 0) out.push_back(line.substr(9));
    std::sort(out.begin(), out.end());
    return out;
  };
  auto* itemBox = item->getComponent<BoxCollider>();
  struct Case {
    const char* what;
    std::function<void()> change;
    Journal overlapping;
  };
  // The cases run in order on one scene, each starting from what the last one left, so moving or
  // removing a row changes what later rows should expect.
  const Case cases[] = {
      {"standing still, frame after frame", [] {}, {"Item"}},
      {"its parent moves it out", [&] { tray->setLocalPosition({4, 0, 0}); }, {}},
      {"its parent brings it back", [&] { tray->setLocalPosition({0, 0, 0}); }, {"Item"}},
      {"it shrinks to nothing", [&] { itemBox->size = {0, 0}; }, {}},
      {"it grows again", [&] { itemBox->size = {1, 1}; }, {"Item"}},
      {"its offset takes it away", [&] { itemBox->offset = {3, 0}; }, {}},
      {"its offset goes", [&] { itemBox->offset = {0, 0}; }, {"Item"}},
      {"the bin stops being a trigger area", [&] { bin->getComponent<BoxCollider>()->isTrigger = false; }, {}},
      {"and is one again", [&] { bin->getComponent<BoxCollider>()->isTrigger = true; }, {"Item"}},
      {"another one comes in", [&] { other->setLocalPosition({0.5f, 0, 0}); }, {"Item", "Other"}},
      {"a touch reads the moved shapes before the pass", [&] {
         other->setLocalPosition({5, 5, 0});
         // The pick result is not needed. The call makes physics look at the moved shape before
         // the pass runs, and the pass must still notice that Other has left.
         engine.physics().pick({5, 5});
       }, {"Item"}},
      {"it is switched off", [&] { itemBox->setEnabled(false); }, {}},
      {"and on", [&] { itemBox->setEnabled(true); }, {"Item"}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(stays(), c.overlapping) << c.what;
    // A second frame without a change must give the same answer, which catches a pair that is lost
    // or kept wrongly once nothing moves.
    EXPECT_EQ(stays(), c.overlapping) << c.what << ", the frame after";
  }
}

TEST_F(PhysicsTest, TwoSolidCollidersDoNotReportAndTwoTriggersReportOnce) {
  GameObject* a = box("A", {0, 0, 0}, {1, 1}, false);
  GameObject* b = box("B", {0, 0, 0}, {1, 1}, false);
  GameObject* t1 = box("T1", {3, 0, 0}, {1, 1}, true);
  GameObject* t2 = box("T2", {3, 0, 0}, {1, 1}, true);
  for (GameObject* o : {a, b, t1, t2}) addProbe(*o, journal);
  engine.step(kFrame);
  // Discards awake, start and the first frame's enter lines, leaving one frame of steady contact.
  journal.clear();
  engine.step(kFrame);
  std::sort(journal.begin(), journal.end());
  Journal triggerReports;
  for (auto& line : journal)
    if (line.find(':') != std::string::npos) triggerReports.push_back(line);
  // One line from each side means the pair was handled once. A and B overlap just as fully but
  // neither is a trigger, so they add nothing.
  EXPECT_EQ(triggerReports, (Journal{"T1.stay:T2", "T2.stay:T1"}));
}

TEST_F(PhysicsTest, DisabledColliderLeavesThePassAndAnObjectDestroyedInACallbackIsSkipped) {
  struct Eater : Component {
    SNACK_COMPONENT(Eater)
    int eaten = 0;
    void onTriggerEnter(Collider& o) override {
      ++eaten;
      // Destroying is deferred to the end of the frame, so the collider passed in stays valid for
      // the rest of this callback.
      engine().destroy(&o.gameObject());
    }
  };
  GameObject* bin = box("Bin", {0, 0, 0}, {4, 4}, true);
  auto* eater = bin->addComponent<Eater>();
  box("X", {0, 0, 0}, {1, 1}, false);
  GameObject* y = box("Y", {1, 0, 0}, {1, 1}, false);
  // Y lies within the bin, which reaches to x 2, so only the disabled collider keeps it from being
  // eaten in the first frame.
  y->getComponent<BoxCollider>()->setEnabled(false);
  engine.step(kFrame);
  EXPECT_EQ(eater->eaten, 1);
  EXPECT_EQ(engine.find("X"), nullptr);
  EXPECT_EQ(engine.physics().colliderCount(), 1u);  // the bin alone
  y->getComponent<BoxCollider>()->setEnabled(true);
  // Switching the collider on counts as a new contact although Y never moved, so enter comes now
  // and the count rises to 2.
  engine.step(kFrame);
  EXPECT_EQ(eater->eaten, 2);
}

TEST_F(PhysicsTest, PickChoosesTheHighestRankThenTheNearestZ) {
  GameObject* back = box("Back", {0, 0, 1}, {2, 2}, false);
  GameObject* front = box("Front", {0, 0, 0}, {2, 2}, false);
  GameObject* top = box("Top", {0, 0, 5}, {1, 1}, false);
  // Top reaches only to x 0.5, so Back and Front are left here, and the smaller z wins.
  EXPECT_EQ(&engine.physics().pick({0.8f, 0})->gameObject(), front);
  // Ranks are pairs, compared by the first number and then the second. Top gets (1, 0) and the
  // others (0, 0), so it wins at the origin although its z of 5 is the farthest.
  engine.physics().setPickRank([&](const GameObject& o) { return std::pair<int, int>{&o == top ? 1 : 0, 0}; });
  EXPECT_EQ(&engine.physics().pick({0, 0})->gameObject(), top);
  EXPECT_EQ(&engine.physics().pick({0.8f, 0})->gameObject(), front);
  EXPECT_EQ(engine.physics().pick({9, 9}), nullptr);
  (void)back;
}

// The engine's own rank: a carried item (drawn on the top layer) is what a touch finds, even
// over a station whose collider lies nearer the camera.
TEST_F(PhysicsTest, TouchPicksWhatIsDrawnOnTop) {
  SpriteAsset art{"x.svg", 100, 100};
  GameObject* station = box("Station", {0, 0, -1}, {2, 2}, false);
  GameObject* item = box("Item", {0, 0, 0}, {1, 1}, false);
  auto* stationSprite = station->addComponent<SpriteRenderer>();
  stationSprite->sprite = &art;
  // The sprite sits on a child while the collider is on the item itself, so the rank must take in
  // what is drawn below the collider's object.
  GameObject* itemArt = engine.createObject("ItemArt", item);
  auto* itemSprite = itemArt->addComponent<SpriteRenderer>();
  itemSprite->sprite = &art;
  itemSprite->sortingLayer = "Table&Item_Layer";
  EXPECT_EQ(&engine.physics().pick({0, 0})->gameObject(), item);
  // Back in the default layer and one step down in order, the item loses its lead and the station
  // is picked.
  itemSprite->sortingLayer = "Default";
  itemSprite->sortingOrder = -1;
  EXPECT_EQ(&engine.physics().pick({0, 0})->gameObject(), station);
}

}  // namespace
