// The customers' lane and who sits where: walks whose stretches overlap go one after the other, in
// the order asked; walks on stretches apart go together; and in whole levels of both restaurants,
// played by the bot, the same character never sits at two seats at once, no two walkers come
// within a body's width of each other, and in a rush every stool fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "customers/CharacterController.h"
#include "customers/CharacterManager.h"
#include "customers/Walkway.h"
#include "economy/BurgerStore.h"
#include "economy/DonutStore.h"
#include "game/registration.h"
#include "level/GamePlay.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;

class WalkwayTest : public ::testing::Test {
 protected:
  GameObject* customerAt(const char* name, float x) {
    GameObject* c = engine.createObject(name);
    c->setPosition({x, 2.1f, 0});
    return c;
  }
  void walk(GameObject* c, float x) {
    lane.walk(engine, *c, {x, 2.1f, 0}, [this, c] { arrivals.push_back(c->name()); });
  }
  void run(float seconds) {
    for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) {
      lane.update(engine);
      engine.step(kFrame);
    }
  }

  Engine engine{EngineConfig{}};
  Walkway lane;
  std::vector<std::string> arrivals;
};

TEST_F(WalkwayTest, TheDoorIsTheNearerEdge) {
  EXPECT_EQ(Walkway::doorNear(-4.89f), -Walkway::kDoorX);
  EXPECT_EQ(Walkway::doorNear(-0.1f), -Walkway::kDoorX);
  EXPECT_EQ(Walkway::doorNear(1.63f), Walkway::kDoorX);
}

// Why: a customer leaving the outer seat and one coming in to the inner seat by the same door used
// to walk through each other.
TEST_F(WalkwayTest, OverlappingWalksGoOneAfterTheOtherInTheOrderAsked) {
  GameObject* leaving = customerAt("Leaving", -4.89f);
  GameObject* coming = customerAt("Coming", -Walkway::kDoorX);
  GameObject* next = customerAt("Next", -Walkway::kDoorX);
  walk(leaving, -Walkway::kDoorX);
  walk(coming, -1.63f);
  walk(next, -4.89f);
  EXPECT_EQ(lane.underWay(), 1u);
  EXPECT_EQ(lane.waiting(), 2u);
  run(kCustomerWalkTime / 2);
  EXPECT_FLOAT_EQ(coming->position().x, -Walkway::kDoorX) << "it waits behind its door post";
  run(kCustomerWalkTime / 2 + 0.1f);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Leaving"}));
  run(kCustomerWalkTime + 0.1f);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Leaving", "Coming"}));
  run(kCustomerWalkTime + 0.1f);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Leaving", "Coming", "Next"}));
  EXPECT_FLOAT_EQ(next->position().x, -4.89f);
  EXPECT_EQ(lane.underWay() + lane.waiting(), 0u);
}

TEST_F(WalkwayTest, WalksOnStretchesApartGoTogetherInTheUsualTime) {
  GameObject* left = customerAt("Left", -Walkway::kDoorX);
  GameObject* right = customerAt("Right", Walkway::kDoorX);
  walk(left, -1.63f);
  walk(right, 1.63f);
  EXPECT_EQ(lane.underWay(), 2u);
  run(kCustomerWalkTime + 0.05f);
  EXPECT_EQ(arrivals.size(), 2u);
}

// A walker that goes (its scene object destroyed) frees its stretch and never arrives.
TEST_F(WalkwayTest, AWalkerThatGoesFreesItsStretch) {
  GameObject* gone = customerAt("Gone", -4.89f);
  GameObject* coming = customerAt("Coming", -Walkway::kDoorX);
  walk(gone, -Walkway::kDoorX);
  walk(coming, -1.63f);
  engine.destroy(gone);
  run(kCustomerWalkTime + 0.1f);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Coming"}));
}

struct LevelCase {
  const char* scene;
  uint64_t seed;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene << " --seed " << c.seed; }

// What a watcher saw over a whole level.
struct LevelWatch {
  size_t mostSitting = 0;  // customers landed on their seats at once
  double closest = 100;    // the least distance between two walkers
  bool ended = false;      // the level ended and the bot quit
};

// Plays a level of scene with the bot, on an engine with seed, watching every frame: a character
// is the template a customer was copied from (its animator name), a customer sits once it has
// landed on its seat, and a walker is a customer away from every seat (one that has stood up and
// waits beside its seat to walk out is passed like a seated one). A character at two seats at once
// fails the calling test. upgrades, when given, are all bought before the level.
LevelWatch watchLevel(const char* scene, uint64_t seed, int customers, int seconds,
                      std::span<const KitchenStore::Upgrade> upgrades = {}) {
  EngineConfig config = test::builtAssets();
  config.seed = seed;
  Engine engine(config);
  registerGameComponents(engine.registry());
  engine.store().setInt("Tutorial.Donut", 1);
  engine.store().setInt("Tutorial.Burger", 1);
  for (const KitchenStore::Upgrade& u : upgrades) engine.store().setInt(u.flag, 1);
  applyLevelParameters(engine, customers, 100, seconds, 3);
  std::string error;
  EXPECT_TRUE(engine.scenes().loadNow(scene, &error)) << error;
  AutoplayBot::start(engine);
  CharacterManager* queue = CharacterManager::instance(engine);
  EXPECT_NE(queue, nullptr);
  if (!queue) return {};
  auto atASeat = [queue](float x) {
    return std::any_of(queue->arrayOfCharacterSeats.begin(), queue->arrayOfCharacterSeats.end(),
                       [x](const Ref<GameObject>& seat) { return seat && std::abs(x - seat->position().x) <= 0.01f; });
  };
  LevelWatch seen;
  for (int frame = 0; frame < seconds * 60 && !engine.app().quitRequested(); ++frame) {
    engine.step(kFrame);
    std::vector<CharacterController*> all;  // walking, waiting off-screen or seated (leaving ones are roots)
    const Scene& active = engine.scenes().active();
    for (size_t i = 0; i < active.rootCount(); ++i) active.root(i)->getComponentsInChildren(all);
    std::map<std::string, int> seated;
    size_t sitting = 0;
    std::vector<float> walkers;
    for (CharacterController* customer : all) {
      GameObject& o = customer->gameObject();
      if (!o.activeInHierarchy() || o.destroyPending()) continue;
      const GameObject* seat = o.parent();
      const bool onSeat = seat && seat->parent() && seat->parent()->name() == "Seats";
      if (onSeat) ++seated[customer->characterAnimatorName];
      const float x = o.position().x;
      const bool landed = onSeat && std::abs(x - seat->position().x) <= 0.01f;
      sitting += landed;
      if (!atASeat(x) && std::abs(x) < Walkway::kDoorX) walkers.push_back(x);
    }
    for (const auto& [character, seats] : seated)
      EXPECT_LE(seats, 1) << character << " at two seats, frame " << frame << ", seed " << seed;
    seen.mostSitting = std::max(seen.mostSitting, sitting);
    for (size_t a = 0; a < walkers.size(); ++a)
      for (size_t b = a + 1; b < walkers.size(); ++b)
        seen.closest = std::min(seen.closest, double(std::abs(walkers[a] - walkers[b])));
  }
  seen.ended = engine.app().quitRequested();
  return seen;
}

class SeatsAndLane : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SeatsAndLane, NoCharacterSitsTwiceAndWalkersKeepTheirDistance) {
  const LevelWatch seen = watchLevel(GetParam().scene, GetParam().seed, 14, 150);
  EXPECT_GE(seen.closest, 1.8) << "two walkers closer than a body's width";
  EXPECT_GE(seen.mostSitting, 3u) << "the rule must not keep the seats empty";
  EXPECT_TRUE(seen.ended) << "the level ended and the bot quit";
}

INSTANTIATE_TEST_SUITE_P(Levels, SeatsAndLane,
                         ::testing::Values(LevelCase{"3.1.DonutGamePlayScene", 1}, LevelCase{"3.1.DonutGamePlayScene", 7},
                                           LevelCase{"4.1.BurgerGamePlayScene", 2}, LevelCase{"4.1.BurgerGamePlayScene", 9}),
                         [](const auto& info) {
                           const std::string scene = info.param.scene;
                           return (scene.find("Donut") != std::string::npos ? "donut" : "burger") + std::string("_seed") +
                                  std::to_string(info.param.seed);
                         });

// A rush in a fully upgraded kitchen: 40 customers in 200 s. A batch never fills every free seat,
// so the fourth stool fills only when batches overlap, which a quick player's run of collected
// bundles brings about on some levels, not on each: of ten seeds at least one level must seat a
// customer on every stool at once, each of a character of its own.
class EveryStool : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryStool, FillsWithADifferentCharacterOnEachInARush) {
  const std::string scene = GetParam();
  // The shops' upgrade lists are tables of their own, not of a shop object.
  const std::span<const KitchenStore::Upgrade> upgrades =
      scene.find("Donut") != std::string::npos ? DonutStore().upgrades() : BurgerStore().upgrades();
  int levelsFilled = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed)
    levelsFilled += watchLevel(scene.c_str(), seed, 40, 200, upgrades).mostSitting >= 4;
  EXPECT_GT(levelsFilled, 0) << "no level of ten seated four customers at once";
}

INSTANTIATE_TEST_SUITE_P(Restaurants, EveryStool, ::testing::Values("3.1.DonutGamePlayScene", "4.1.BurgerGamePlayScene"),
                         [](const auto& info) {
                           return std::string(info.param).find("Donut") != std::string::npos ? "donut" : "burger";
                         });

}  // namespace
}  // namespace snack
