// Coin particles steered to the coin counter: the pull on one particle, and a collected bundle's
// particles heading for the counter's point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../customers/customer_fixture.h"
#include "economy/CoinParticlesMover.h"
#include "platform/draw/particle_system.h"

namespace snack::test {
namespace {

Particle particleAt(Vec2 position, float startLifetime, float remainingLifetime) {
  Particle p;
  p.position = position;
  p.velocity = {3, -1};  // whatever it had: the mover replaces it
  p.startLifetime = startLifetime;
  p.remainingLifetime = remainingLifetime;
  return p;
}

// The velocity points at the target with a speed of age x distance x 10: nothing for a particle
// just emitted or one already at the target.
TEST(CoinParticleSteering, PullsHarderWithAgeAndDistance) {
  const struct {
    const char* what;
    Particle particle;
    Vec2 target;
    Vec2 velocity;
  } cases[] = {
      {"at the target", particleAt({2, 1}, 1, 0.5f), {2, 1}, {0, 0}},
      {"just emitted", particleAt({0, 0}, 1, 1), {3, 4}, {0, 0}},
      {"half a second old, 5 away", particleAt({0, 0}, 1, 0.5f), {3, 4}, {15, 20}},
      {"one second old, 2 to the left", particleAt({1, -1}, 1.5f, 0.5f), {-1, -1}, {-20, 0}},
  };
  for (const auto& c : cases) {
    const Vec2 v = CoinParticlesMover::steer(c.particle, c.target);
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.what;
  }
}

// The bundle lies on its seat from the level's first frame, with no starting page over it.
class CoinParticlesMoverTest : public CustomerFixture {
 protected:
  CoinParticlesMoverTest() { main->StartingPage.reset(); }
};

// Whatever target the scene gave it, a bundle's mover pulls to the level's coin destination; each
// frame it rewrites every live particle's velocity and removes none, and a particle resting on the
// target stays there.
TEST_F(CoinParticlesMoverTest, ABundlesParticlesHeadForTheCoinCounter) {
  bundleTemplate()->findChild("CoinsPS")->getComponent<CoinParticlesMover>()->Target = seats[0];
  startLevel();
  GameObject* bundle = engine.instantiate(*bundleTemplate(), seats[1]);
  bundle->setActive(true);
  auto* mover = bundle->findChild("CoinsPS")->getComponent<CoinParticlesMover>();
  ParticleSystem* effect = bundle->findChild("CoinsPS")->getComponent<ParticleSystem>();
  ASSERT_NE(mover->Target.get(), nullptr);
  ASSERT_EQ(mover->Target.get(), main->coinsDestinationPoint.get());
  ASSERT_EQ(mover->p.get(), effect);
  const Vec2 target = mover->Target->position().xy();

  tap(*bundle);
  std::vector<Particle> live;
  ASSERT_EQ(effect->getParticles(live), 8u);
  for (const Particle& p : live) {
    const Vec2 expected = CoinParticlesMover::steer(p, target);
    EXPECT_NEAR(p.velocity.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.velocity.y, expected.y, 1e-4f);
  }

  live[0].position = target;
  live[0].velocity = {0, 0};
  effect->setParticles(live, live.size());
  auto distance = [&](const Particle& p) { return std::hypot(target.x - p.position.x, target.y - p.position.y); };
  const float before = distance(live[1]);
  frames(10);
  ASSERT_EQ(effect->getParticles(live), 8u);
  EXPECT_EQ(live[0].position, target);
  EXPECT_EQ(live[0].velocity, (Vec2{0, 0}));
  EXPECT_LT(distance(live[1]), before);
}

}  // namespace
}  // namespace snack::test
