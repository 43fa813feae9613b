// Coin bundles: the collection a touch starts, counting into the coin counter, the queue's next
// batch, pausing, bundles counting side by side, and a bundle the scene left incomplete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../customers/customer_fixture.h"
#include "level/GamePlay.h"
#include "platform/audio/audio.h"
#include "session/GameSession.h"
#include "platform/draw/particle_system.h"

namespace snack::test {
namespace {

class CoinBundleTest : public CustomerFixture {
 protected:
  // The bundles lie on the seats from the level's first frame, with no starting page over them
  // (a page over the world would keep them from being touched).
  CoinBundleTest() { main->StartingPage.reset(); }
  // A bundle as a paid customer leaves it on a seat.
  Ref<GameObject> dropBundle(int seat, int value) {
    GameObject* bundle = engine.instantiate(*bundleTemplate(), seats[size_t(seat)]);
    bundle->setLocalPosition({0, -0.07f, 0});
    bundle->setActive(true);
    bundle->getComponent<CoinBundleScript>()->ValueToAdd = value;
    return bundle;
  }
  void touchDown(GameObject& o) {
    engine.input().pushTouchDown(screenOf(o));
    frames(1);
  }
  void touchUp() {
    engine.input().pushTouchUp(engine.input().touchPosition());
    frames(1);
  }
  int coinSounds() {
    return int(std::count_if(engine.audio().history().begin(), engine.audio().history().end(),
                             [](const SoundEvent& e) { return e.clip == "coins.wav"; }));
  }
};

TEST_F(CoinBundleTest, ATouchFreesTheSeatAndCountsOneCoinPerFrame) {
  startLevel();
  Ref<GameObject> bundle = dropBundle(1, 4);
  Ref<GameObject> pile = bundle->findChild("CoinsStack");
  const Vec3 at = bundle->position();
  frames(1);
  const int batches = batchesStarted();

  touchDown(*bundle);
  EXPECT_FALSE(bundle->getComponent<Collider>()->enabled());
  EXPECT_FALSE(pile->activeSelf());
  EXPECT_EQ(seats[1]->childCount(), 0u);
  EXPECT_EQ(bundle->parent(), nullptr);
  EXPECT_EQ(bundle->position(), at);
  EXPECT_EQ(coinSounds(), 1);
  EXPECT_TRUE(bundle->findChild("CoinsPS")->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(coins(), 1);
  touchUp();
  for (int expected = 2; expected <= 4; ++expected) {
    EXPECT_EQ(coins(), expected);
    frames(1);
  }
  EXPECT_EQ(coins(), 4);

  runFor(0.35f);
  EXPECT_EQ(batchesStarted(), batches + 1);
  EXPECT_TRUE(bundle);
  runFor(0.1f);
  EXPECT_FALSE(bundle);
  EXPECT_FALSE(pile);
  EXPECT_EQ(coins(), 4);
}

class BundleValueTest : public CoinBundleTest, public ::testing::WithParamInterface<int> {};

// A bundle of 0 or fewer coins adds nothing, yet still asks the queue and goes 0.4 s after its
// counting (at once for those).
TEST_P(BundleValueTest, AddsItsValueAsksTheQueueAndGoes) {
  const int value = GetParam();
  const int counted = std::max(value, 0);
  startLevel();
  Ref<GameObject> bundle = dropBundle(2, value);
  frames(1);
  const int batches = batchesStarted();
  tap(*bundle);
  frames(counted);
  runFor(0.35f);
  EXPECT_TRUE(bundle);
  EXPECT_EQ(coins(), counted);
  EXPECT_EQ(batchesStarted(), batches + 1);
  runFor(0.1f);
  EXPECT_FALSE(bundle);
  EXPECT_EQ(coins(), counted);
}

INSTANTIATE_TEST_SUITE_P(Values, BundleValueTest, ::testing::Values(0, -5, 3));

TEST_F(CoinBundleTest, ASecondTouchDuringCollectionDoesNothing) {
  startLevel();
  Ref<GameObject> bundle = dropBundle(0, 5);
  frames(1);
  const int batches = batchesStarted();
  tap(*bundle);
  tap(*bundle);
  bundle->getComponent<CoinBundleScript>()->onTouchDown();
  runFor(1.0f);
  EXPECT_EQ(coins(), 5);
  EXPECT_EQ(coinSounds(), 1);
  EXPECT_EQ(batchesStarted(), batches + 1);
}

// At time scale 0 the counting and the closing wait stand still, and go on from there.
TEST_F(CoinBundleTest, CountingStandsStillWhileTimeIsStopped) {
  startLevel();
  Ref<GameObject> bundle = dropBundle(3, 10);
  frames(1);
  tap(*bundle);
  const int counted = coins();
  ASSERT_GT(counted, 0);
  ASSERT_LT(counted, 10);

  engine.time().setTimeScale(0);
  frames(120);
  EXPECT_EQ(coins(), counted);
  engine.time().setTimeScale(1);
  frames(10);
  EXPECT_EQ(coins(), 10);

  engine.time().setTimeScale(0);
  frames(120);
  EXPECT_TRUE(bundle);
  engine.time().setTimeScale(1);
  runFor(0.45f);
  EXPECT_FALSE(bundle);
  EXPECT_EQ(coins(), 10);
}

// Two bundles count at once, each reading the counter afresh: with another writer in between
// (the dustbin charging 26) the counter still ends higher by both values.
TEST_F(CoinBundleTest, TwoBundlesCountSideBySide) {
  startLevel();
  Ref<GameObject> first = dropBundle(0, 5);
  Ref<GameObject> second = dropBundle(3, 7);
  frames(1);
  const int batches = batchesStarted();
  tap(*first);
  tap(*second);
  EXPECT_LT(coins(), 5 + 7);  // both are still counting
  setCounterValue(*main->coinsCounterText, coins() - 26);
  runFor(1.0f);
  EXPECT_EQ(coins(), 5 + 7 - 26);
  EXPECT_EQ(batchesStarted(), batches + 2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

// Why: a bundle tapped just before the clock ran out went on counting on screen after the level
// had scored, so the result and the coin total missed coins the player had collected.
TEST_F(CoinBundleTest, ALevelEndingWhileBundlesCountScoresEveryCollectedCoin) {
  EventRecorder events(GameSession::of(engine).events);
  startLevel();
  Ref<GameObject> first = dropBundle(0, 30);
  Ref<GameObject> second = dropBundle(3, 12);
  frames(1);
  tap(*first);
  tap(*second);
  ASSERT_LT(coins(), 30 + 12) << "both still count";
  GamePlay::instance(engine)->setGameStates(GameState::End);
  ASSERT_EQ(events.count<LevelScored>(), 1u);
  EXPECT_EQ(events.of<LevelScored>().front().score, 30 + 12);
  runFor(1.0f);
  EXPECT_EQ(coins(), 30 + 12) << "nothing is counted twice";
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

// A bundle without its pile or its particle effect names itself in an error when it is created,
// ignores touches, and keeps its seat.
TEST_F(CoinBundleTest, AnIncompleteBundleReportsItselfAndIgnoresTouches) {
  startLevel();
  GameObject* broken = engine.createObject("BrokenBundle", seats[2]);
  broken->setActive(false);
  broken->addComponent<BoxCollider>();
  broken->addComponent<CoinBundleScript>()->ValueToAdd = 5;
  broken->setActive(true);
  EXPECT_TRUE(hasError("BrokenBundle: coin bundle has no child \"CoinsStack\""));
  EXPECT_TRUE(hasError("BrokenBundle: coin bundle has no child \"CoinsPS\""));
  const int batches = batchesStarted();
  tap(*broken);
  runFor(0.5f);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(batchesStarted(), batches);
  EXPECT_EQ(broken->parent(), seats[2]);
}

}  // namespace
}  // namespace snack::test
