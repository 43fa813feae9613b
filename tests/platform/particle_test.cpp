// Particle effects: emission counts, lifetimes, stop, simulation space, particle access, time
// scale, the particle cap and seeded repeatability.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/draw/camera.h"
#include "platform/draw/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/draw/particle_system.h"

namespace snack {

// Drives a particle emitter through engine frames and checks how many particles live, where they
// are and how they are drawn. The fixture starts from a silent emitter whose still particles last
// ten seconds, so each test switches on only what it measures and a live count equals the number
// emitted. Settings are written before play, which emits the burst at once; rate, motion and
// ageing then follow from stepping the engine. Tests that loop over cases clear the emitter with
// stop(true) before each one. GoogleTest finds PrintTo by its argument's namespace and uses it to
// show vectors in failure messages.
void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

namespace {

constexpr float kFrame = 1.0f / 60;

class ParticleTest : public ::testing::Test {
 protected:
  // An emitter that emits nothing until a test asks: no burst, no rate, long-lived still particles.
  ParticleSystem* makeSystem(Engine& e) {
    GameObject* obj = e.createObject("Emitter");
    auto* ps = obj->addComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->burstCount = 0;
    // Longer than the longest run here, which is 120 frames or two seconds, so particles die only
    // in tests that shorten this.
    ps->startLifetime = {10, 10};
    ps->startSpeed = {0, 0};
    ps->spread = 0;
    return ps;
  }
  // Steps the whole engine and not just the emitter, so the time scale applies to particles as it
  // does in a normal frame.
  void run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  // The centres of the quads the emitter drew this frame.
  std::vector<Vec2> drawnCenters(const ParticleSystem& ps) {
    // Builds a new list on each call and keeps only commands whose source is the emitter's object,
    // so other things in the scene cannot disturb the count.
    DrawList list;
    buildDrawList(engine, list);
    std::vector<Vec2> out;
    for (const DrawCommand& cmd : list.commands())
      if (cmd.source == ps.gameObject().handle()) out.push_back(cmd.center);
    return out;
  }

  Engine engine{EngineConfig{}};
  // Must stay below engine: members are initialised in order of declaration, and makeSystem uses
  // the engine.
  ParticleSystem* ps = makeSystem(engine);
};

// --- Emission -------------------------------------------------------------------------------------

TEST_F(ParticleTest, PlayEmitsTheBurstAtOnce) {
  for (int burst : {0, 1, 7, 25}) {
    SCOPED_TRACE(burst);
    // Clears the particles of the previous case, which would otherwise be added to this one's
    // count.
    ps->stop(true);
    ps->burstCount = burst;
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), size_t(burst));
  }
}

// The rate is counted in particles per second of game time; the fraction owed carries over frames.
TEST_F(ParticleTest, RateOverTimeEmitsItsCountInOneSecondOfFrames) {
  for (float rate : {1.0f, 7.0f, 10.0f, 30.0f, 60.0f}) {
    SCOPED_TRACE(rate);
    ps->stop(true);
    ps->maxParticles = 1000;
    ps->loop = true;
    ps->rateOverTime = rate;
    ps->play();
    // Sixty frames make one second. At rate 7 a frame owes about 0.117 of a particle, so dropping
    // the fraction each frame would emit none at all.
    run(60);
    EXPECT_EQ(ps->particleCount(), size_t(rate));
  }
}

// A one-shot system emits for its duration and no longer, even when frames do not land on it.
TEST_F(ParticleTest, AOneShotStopsEmittingAtItsDuration) {
  const struct {
    float duration, rate;
    // Duration times rate, for example 0.25 s at 100 per second gives 25. That is about 1.67 per
    // frame over 15 frames, so the fraction matters here too.
    size_t emitted;
  } cases[] = {{1, 30, 30}, {1, 60, 60}, {0.5f, 10, 5}, {0.25f, 100, 25}};
  for (auto c : cases) {
    SCOPED_TRACE(c.rate);
    ps->stop(true);
    ps->maxParticles = 1000;
    ps->duration = c.duration;
    ps->rateOverTime = c.rate;
    ps->play();
    // Two seconds, twice the longest duration in the table, so any emission past the end would
    // show in the count.
    run(120);
    EXPECT_EQ(ps->particleCount(), c.emitted);
    EXPECT_FALSE(ps->isEmitting());
  }
}

TEST_F(ParticleTest, ALoopBurstsAgainAtEachCycle) {
  ps->maxParticles = 1000;
  ps->duration = 0.5f;
  ps->loop = true;
  ps->burstCount = 4;
  ps->play();
  EXPECT_EQ(ps->particleCount(), 4u);
  // Cycles begin at 0 and 0.5 s and the next would begin at 1 s. Stopping midway between wraps
  // keeps rounding in the summed frame times from changing the result: 4 + 4 = 8.
  run(45);  // 0.75 s: one wrap
  EXPECT_EQ(ps->particleCount(), 8u);
}

TEST_F(ParticleTest, MaxParticlesCapsBurstsAndRate) {
  ps->maxParticles = 10;
  ps->burstCount = 25;
  ps->rateOverTime = 60;
  ps->loop = true;
  ps->play();
  EXPECT_EQ(ps->particleCount(), 10u);
  // Half a second at 60 per second would add about 30 more, but no particle dies in that time, so
  // no room opens under the cap.
  run(30);
  EXPECT_EQ(ps->particleCount(), 10u);
}

// --- Life and stop --------------------------------------------------------------------------------

TEST_F(ParticleTest, ParticlesDieWhenTheirLifetimeRunsOut) {
  ps->startLifetime = {0.5f, 0.5f};
  ps->burstCount = 5;
  ps->play();
  // The counts are taken at 29 and 31 frames, on either side of 0.5 s, because rounding could put
  // frame 30 on either side of the limit.
  run(29);  // 0.483 s
  EXPECT_EQ(ps->particleCount(), 5u);
  run(2);  // 0.517 s
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, LifetimesDrawnFromARangeEndAtDifferentTimes) {
  ps->startLifetime = {0.2f, 1.0f};
  ps->burstCount = 50;
  ps->maxParticles = 50;
  ps->play();
  run(36);  // 0.6 s: some have died, some live on
  EXPECT_GT(ps->particleCount(), 0u);
  EXPECT_LT(ps->particleCount(), 50u);
  // Now 66 frames or 1.1 s have passed, beyond the longest lifetime in the range.
  run(30);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, StopEndsEmissionButLiveParticlesGoOn) {
  ps->loop = true;
  ps->burstCount = 3;
  ps->rateOverTime = 60;
  ps->startSpeed = {1, 1};
  ps->play();
  run(10);
  // Measured and not written as a number, since the test is about the count staying the same after
  // stop.
  const size_t live = ps->particleCount();
  std::vector<Particle> before;
  ps->getParticles(before);

  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  run(10);
  std::vector<Particle> after;
  ps->getParticles(after);
  // Has to be an assertion that ends the test, because the next line reads the first element of
  // both lists.
  ASSERT_EQ(after.size(), live);                     // none new, none gone
  EXPECT_NE(after[0].position, before[0].position);  // still moving
}

TEST_F(ParticleTest, StopWithClearRemovesTheParticlesAtOnce) {
  ps->burstCount = 8;
  ps->play();
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0u);
  // A few more frames show that clearing also ended emission and that nothing owed comes out
  // later.
  run(5);
  EXPECT_EQ(ps->particleCount(), 0u);
}

// --- Space ----------------------------------------------------------------------------------------

TEST_F(ParticleTest, WorldParticlesStayPutWhileLocalOnesFollowTheEmitter) {
  const struct {
    int space;
    Vec2 drawnAfterMove;
  } cases[] = {{ParticleSystem::World, {1, 2}}, {ParticleSystem::Local, {4, 2}}};
  for (auto c : cases) {
    SCOPED_TRACE(c.space);
    ps->stop(true);
    // The previous case left the emitter at (4, 2), so it is put back before the new particle is
    // emitted.
    ps->gameObject().setLocalPosition({1, 2, 0});
    ps->simulationSpace = c.space;
    ps->burstCount = 1;
    ps->play();
    run(1);
    ASSERT_EQ(drawnCenters(*ps).size(), 1u);
    EXPECT_EQ(drawnCenters(*ps)[0], (Vec2{1, 2}));

    // The particle has no speed, so only the emitter's move can shift the drawn quad. A world
    // particle stays at (1, 2); a local one is drawn three units to the right.
    ps->gameObject().setLocalPosition({4, 2, 0});
    run(1);
    const std::vector<Vec2> drawn = drawnCenters(*ps);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], c.drawnAfterMove);
  }
}

// World particles leave in the emitter's world direction: a turned parent turns the emission.
TEST_F(ParticleTest, WorldParticlesLeaveAlongTheEmittersWorldDirection) {
  GameObject* parent = engine.createObject("Parent");
  parent->setLocalRotation(90);
  // False keeps the local rotation, so the emitter turns with its parent. Keeping the world
  // placement would cancel the turn and leave the emission along world x.
  ps->gameObject().setParent(parent, false);
  ps->direction = 0;  // along local +x, which is world +y under the turned parent
  ps->startSpeed = {2, 2};
  ps->burstCount = 1;
  ps->play();
  std::vector<Particle> out;
  ps->getParticles(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].velocity.x, 0, 1e-5f);
  EXPECT_NEAR(out[0].velocity.y, 2, 1e-5f);
}

// --- Access ---------------------------------------------------------------------------------------

TEST_F(ParticleTest, GetAndSetParticlesRoundTripAndWrittenVelocityMovesThem) {
  ps->burstCount = 3;
  ps->play();
  std::vector<Particle> particles;
  ASSERT_EQ(ps->getParticles(particles), 3u);
  ps->setParticles(particles, particles.size());
  std::vector<Particle> again;
  ps->getParticles(again);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[1].position, particles[1].position);

  // Copied before the velocity is changed: 6 units per second for 10 frames of 1/60 s is a shift
  // of exactly one unit in x.
  const Vec2 start = particles[1].position;
  particles[1].velocity = {6, 0};
  ps->setParticles(particles, particles.size());
  run(10);
  ps->getParticles(again);
  EXPECT_NEAR(again[1].position.x, start.x + 1, 1e-4f);
  EXPECT_NEAR(again[1].position.y, start.y, 1e-4f);
  EXPECT_EQ(again[0].position, particles[0].position);  // the others were written unchanged
}

TEST_F(ParticleTest, SetParticlesWritesNoMoreThanAreLive) {
  ps->burstCount = 2;
  ps->play();
  // More entries than live particles: the first two overwrite them and the other three are
  // ignored, so writing cannot create particles.
  std::vector<Particle> in(5);
  for (Particle& p : in) p.position = {9, 9};
  ps->setParticles(in, in.size());
  EXPECT_EQ(ps->particleCount(), 2u);
  std::vector<Particle> out;
  ps->getParticles(out);
  EXPECT_EQ(out[1].position, (Vec2{9, 9}));
}

// --- Time -----------------------------------------------------------------------------------------

TEST_F(ParticleTest, TimeScaleZeroFreezesEmissionMotionAndAge) {
  ps->loop = true;
  ps->burstCount = 2;
  ps->rateOverTime = 30;
  ps->startSpeed = {1, 1};
  ps->gravity = 3;
  ps->play();
  run(5);
  std::vector<Particle> before, after;
  ps->getParticles(before);

  engine.time().setTimeScale(0);
  // Many frames with a game time step of zero. Positions and lifetimes are compared exactly,
  // because adding nothing must leave them unchanged to the last bit.
  run(60);
  ps->getParticles(after);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].position, before[i].position);
    EXPECT_EQ(after[i].remainingLifetime, before[i].remainingLifetime);
  }

  engine.time().setTimeScale(1);
  // At 30 per second five frames owe about 2.5 particles, enough to show that emission goes on
  // after the pause.
  run(5);
  EXPECT_GT(ps->particleCount(), before.size());
}

// --- Determinism ----------------------------------------------------------------------------------

std::vector<Particle> emitWithSeed(uint64_t seed) {
  EngineConfig config;
  config.seed = seed;
  Engine e(config);
  GameObject* obj = e.createObject("Emitter");
  auto* ps = obj->addComponent<ParticleSystem>();
  ps->shape = ParticleSystem::Circle;
  ps->startSpeed = {1, 3};
  ps->startLifetime = {1, 2};
  ps->startSize = {0.1f, 0.4f};
  ps->burstCount = 10;
  ps->rateOverTime = 20;
  ps->play();
  for (int i = 0; i < 20; ++i) e.step(kFrame);
  std::vector<Particle> out;
  ps->getParticles(out);
  return out;
}

// Compares by position in the list and without tolerance, so the order of particles has to repeat
// as well. The size check comes first because the loop indexes both lists by the length of the
// first.
bool sameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].size != b[i].size ||
        a[i].remainingLifetime != b[i].remainingLifetime)
      return false;
  return true;
}

// A win's rain falls in front of the result page: over the UI, in canvas pixels, and a banknote
// keeps its shape instead of being squashed into a square.
TEST_F(ParticleTest, RainDrawnOverTheUiLandsInCanvasPixelsAtTheSpritesAspect) {
  GameObject* cam = engine.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>();
  SpriteAsset note{"ui/money_note.svg", 60, 30};
  ps->sprite = &note;
  ps->startSize = {0.3f, 0.3f};
  ps->burstCount = 1;
  ps->gameObject().setLocalPosition({1, 2, 0});
  ps->drawOverUi = true;
  ps->play();
  DrawList list;
  buildDrawList(engine, list);
  const DrawCommand* drawn = nullptr;
  for (const DrawCommand& cmd : list.commands())
    if (cmd.source == ps->gameObject().handle()) drawn = &cmd;
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->pass, DrawPass::Screen);
  // The emitter at world (1, 2) lands at canvas (868, 312): y is subtracted because canvas y grows
  // downwards.
  EXPECT_NEAR(drawn->center.x, 768 + 100, 1e-3);  // 100 canvas px per world unit
  EXPECT_NEAR(drawn->center.y, 512 - 200, 1e-3);
  // The start size 0.3 becomes the height, 30 pixels, and the sprite's 60 by 30 shape doubles it
  // for the width.
  EXPECT_NEAR(drawn->size.x, 60, 1e-3);
  EXPECT_NEAR(drawn->size.y, 30, 1e-3);
}

TEST(ParticleSeed, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  const std::vector<Particle> a = emitWithSeed(7), b = emitWithSeed(7), c = emitWithSeed(8);
  // Two empty lists would compare as equal, so the emitter must have produced something for the
  // checks below to mean anything.
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(sameParticles(a, b));
  EXPECT_FALSE(sameParticles(a, c));
}

}  // namespace
}  // namespace snack
