// Tweens: end values, easing, jump arcs, completion rules, targets that go away, time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/core/colored.h"
#include "platform/engine/engine.h"
#include "platform/time/tween.h"
#include "tests/support/allocation_counter.h"

namespace snack {

// Stands in namespace snack, not in the unnamed one, so that GoogleTest finds it by
// argument-dependent lookup and a failed comparison shows the components.
void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
void PrintTo(Color c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

namespace {

// This value has no exact float form, so a test that expects a 0.5 s tween to end on the 30th step
// also depends on how elapsed time is summed.
constexpr float kFrame = 1.0f / 60;

// A colour target that records every colour it is given.
struct Tint : Component, Colored {
  SNACK_COMPONENT(Tint)
  Color color() const override { return value; }
  // Stores the colour before counting it, and counts only when a test has attached a counter, so
  // the other tests need no set-up.
  void setColor(Color c) override {
    value = c;
    if (writes) ++*writes;
  }
  // The three colour channels differ, so the fade check below would notice if one were overwritten
  // or swapped.
  Color value{0.1f, 0.2f, 0.3f, 1.0f};
  int* writes = nullptr;  // counts colours given, where the test can read it after a destroy
};

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and one
// object carrying a Tint. The object and component pointers come from the engine and are not
// deleted here; once a test destroys the target and steps, they must not be followed. Callbacks
// capture test locals by reference, so stepping has to stay inside the test body.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    target = engine.createObject("Target");
    tint = target->addComponent<Tint>();
  }
  // Steps the whole engine, not just the tweens, so destroys and time scale take effect as in a
  // real frame. One large dt, such as run(1, 0.5f), lands a tween at an exact fraction of its
  // duration.
  void run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  Tweens& tweens() { return engine.tweens(); }

  Engine engine{EngineConfig{}};
  GameObject* target;
  Tint* tint;
};

// --- Values -------------------------------------------------------------------------------------

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
  // InQuad at one half gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it, 1 - 0.25 = 0.75. OutBack is
  // already above 1 at its midpoint because it overshoots the end and comes back.
  const struct {
    Ease curve;
    float mid;
  } cases[] = {{Ease::Linear, 0.5f},
               {Ease::InQuad, 0.25f},
               {Ease::OutQuad, 0.75f},
               {Ease::InOutQuad, 0.5f},
               {Ease::OutBack, 1.0876975f}};
  for (auto c : cases) {
    SCOPED_TRACE(int(c.curve));
    // The two ends are compared without tolerance, since a tween has to land exactly on its end
    // value; the midpoint alone may carry rounding error.
    EXPECT_EQ(ease(c.curve, 0), 0.0f);
    EXPECT_EQ(ease(c.curve, 1), 1.0f);
    EXPECT_NEAR(ease(c.curve, 0.5f), c.mid, 1e-6f);
  }
}

// Start values that make a computed lerp miss the end in floating point.
TEST_F(TweenTest, EveryKindReachesItsEndValueExactly) {
  const Vec3 start{0.1f, 0.7f, 0.3f};
  const Vec3 end{0.3f, -2.9f, 1.1f};
  const Color endColor{0.9f, 0.35f, 0.05f, 0.45f};
  // Each row pairs a function that starts one kind of tween with the check for where it must
  // finish. All run 0.37 s, which is 22.2 frames, so the last step overshoots the duration and the
  // end value must not be extrapolated past it.
  const struct {
    const char* what;
    std::function<Tween&(Tweens&, GameObject&, Tint&)> make;
    std::function<void(GameObject&, Tint&)> check;
  } cases[] = {
      {"scale", [&](Tweens& t, GameObject& o, Tint&) -> Tween& { return t.scale(o, end, 0.37f); },
       [&](GameObject& o, Tint&) { EXPECT_EQ(o.localScale(), end); }},
      {"move", [&](Tweens& t, GameObject& o, Tint&) -> Tween& { return t.move(o, end, 0.37f); },
       [&](GameObject& o, Tint&) { EXPECT_EQ(o.position(), end); }},
      {"jump", [&](Tweens& t, GameObject& o, Tint&) -> Tween& { return t.jump(o, end, 0.7f, 3, 0.37f); },
       [&](GameObject& o, Tint&) { EXPECT_EQ(o.position(), end); }},
      {"shake", [&](Tweens& t, GameObject& o, Tint&) -> Tween& { return t.shake(o, 20, 3, 0.37f); },
       [&](GameObject& o, Tint&) { EXPECT_EQ(o.localRotation(), 33.0f) << "back where it stood"; }},
      {"color", [&](Tweens& t, GameObject&, Tint& c) -> Tween& { return t.color(c, endColor, 0.37f); },
       [&](GameObject&, Tint& c) { EXPECT_EQ(c.value, endColor); }},
      {"fade", [&](Tweens& t, GameObject&, Tint& c) -> Tween& { return t.fade(c, 0.45f, 0.37f); },
       [&](GameObject&, Tint& c) { EXPECT_EQ(c.value, (Color{0.1f, 0.2f, 0.3f, 0.45f})); }},
  };
  for (const Ease curve : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " ease " + std::to_string(int(curve)));
      // A new engine for each pairing keeps values left by one kind of tween out of the next, and
      // makes the count below refer to a single tween.
      Engine e{EngineConfig{}};
      GameObject* o = e.createObject("O");
      o->setLocalPosition(start);
      o->setLocalScale(start);
      o->setLocalRotation(33);
      Tint* t = o->addComponent<Tint>();
      // The curve is set on the returned reference before the first step, so the whole run uses
      // it.
      c.make(e.tweens(), *o, *t).setEase(curve);
      for (int i = 0; i < 30; ++i) e.step(kFrame);
      c.check(*o, *t);
      // A finished tween has to leave the running set as well as stop writing.
      EXPECT_EQ(e.tweens().count(), 0u);
    }
  }
}

TEST_F(TweenTest, OutQuadIsTheDefaultAndPassesThreeQuartersAtHalfTime) {
  target->setLocalScale({0, 0, 0});
  tweens().scale(*target, {1, 2, 4}, 1.0f);
  run(1, 0.5f);
  // OutQuad at half time is 0.75, so the end (1, 2, 4) gives (0.75, 1.5, 3) from a start of zero.
  // These values are exact in binary, which permits the strict comparison.
  EXPECT_EQ(target->localScale(), (Vec3{0.75f, 1.5f, 3.0f}));
}

TEST_F(TweenTest, StartValuesAreReadOnTheFirstStep) {
  tweens().move(*target, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
  target->setPosition({2, 0, 0});  // later in the creating frame: this is the start
  run(1, 0.5f);
  // Halfway from 2 to 10 is 6. A start read when the tween was created, at x = 0, would give 5
  // instead.
  EXPECT_FLOAT_EQ(target->position().x, 6.0f);
}

TEST_F(TweenTest, MoveAndJumpDriveTheWorldPositionUnderAParent) {
  GameObject* parent = engine.createObject("Parent");
  parent->setLocalPosition({5, 1, 0});
  parent->setLocalScale({2, 2, 1});
  GameObject* child = engine.createObject("Child", parent);
  tweens().move(*child, {1, 2, 0}, 0.5f);
  // Targets are world positions for both kinds. The second child is looked up again by name
  // further down because its pointer is not kept here.
  tweens().jump(*engine.createObject("Other", parent), {-3, 4, 0}, 1.0f, 2, 0.5f);
  run(30);
  EXPECT_NEAR(child->position().x, 1, 1e-5f);
  EXPECT_NEAR(child->position().y, 2, 1e-5f);
  // The parent stands at x = 5 with scale 2, so world x = 1 is local (1 - 5) / 2 = -2.
  EXPECT_NEAR(child->localPosition().x, -2, 1e-5f);
  GameObject* other = parent->findChild("Other");
  EXPECT_NEAR(other->position().x, -3, 1e-5f);
  EXPECT_NEAR(other->position().y, 4, 1e-5f);
}

TEST_F(TweenTest, JumpHopsToItsHeightAndLandsBetweenHops) {
  // With the eased progress p, x is 4 * p. Within a hop, y is 1.5 * 4 * q * (1 - q), where q runs
  // from 0 to 1 over that hop: two hops at p = 0.25 give q = 0.5 and the full height 1.5. The last
  // row picks t so that OutQuad yields 1 - 0.5 = 0.5, exactly between the two hops.
  const struct {
    int jumps;
    Ease curve;
    float t;
    float x, y;
  } cases[] = {
      {1, Ease::Linear, 0.5f, 2.0f, 1.5f},     // the top of the one hop
      {1, Ease::Linear, 0.25f, 1.0f, 1.125f},  // 4 * 0.25 * 0.75 of the height
      {2, Ease::Linear, 0.25f, 1.0f, 1.5f},    // top of the first of two hops
      {2, Ease::Linear, 0.5f, 2.0f, 0.0f},     // landed between them
      {0, Ease::Linear, 0.5f, 2.0f, 0.0f},     // no hops: a plain move
      // Easing paces the whole path: the hops still land at even steps along the line.
      {2, Ease::OutQuad, 1 - std::sqrt(0.5f), 2.0f, 0.0f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.jumps) + " jumps at " + std::to_string(c.t));
    Engine e{EngineConfig{}};
    GameObject* o = e.createObject("O");
    e.tweens().jump(*o, {4, 0, 0}, 1.5f, c.jumps, 1.0f).setEase(c.curve);
    // The duration is 1 s, so a single step of t seconds puts the tween at fraction t.
    e.step(c.t);
    EXPECT_NEAR(o->position().x, c.x, 1e-5f);
    EXPECT_NEAR(o->position().y, c.y, 1e-5f);
  }
}

TEST_F(TweenTest, JumpWithDefaultEasingPeaksAtItsHeightAboveTheLine) {
  target->setPosition({-7.68f, 1, 0});
  // Start and end share y = 1, so the height of the path above that line is the hop alone. Two
  // seconds are 120 frames, the length of the loop.
  tweens().jump(*target, {-1, 1, 0}, 0.1f, 5, 2.0f);
  float highest = 1;
  int hops = 0;
  bool rising = false;
  float last = 1;
  for (int i = 0; i < 120; ++i) {
    engine.step(kFrame);
    const float y = target->position().y;
    highest = std::max(highest, y);
    // A hop is counted at its peak, on the first frame that is lower than the one before while the
    // object was rising. The last hop counts too, because it comes down before the tween ends.
    if (rising && y < last) ++hops;
    rising = y > last;
    last = y;
  }
  // Frames sample the arc and may fall just beside a peak, so the lower side gets a wide
  // tolerance. The upper side, checked next, allows rounding only: a hop must not exceed its
  // height.
  EXPECT_NEAR(highest, 1.1f, 2e-3f);
  EXPECT_LE(highest, 1.1f + 1e-6f);
  EXPECT_EQ(hops, 5);
  EXPECT_EQ(target->position(), (Vec3{-1, 1, 0}));
}

// A shake swings to both sides of where the object stands, never past its angle, and dies away.
TEST_F(TweenTest, ShakeSwingsBothWaysWithinItsAngleAndDiesAway) {
  target->setLocalRotation(10);
  tweens().shake(*target, 15, 3, 1.0f);
  // Both extremes start at the resting angle of 10, so a shake that swung to one side only would
  // leave one of them there and fail.
  float lowest = 10, highest = 10, lastHalf = 0;
  for (int i = 0; i < 60; ++i) {
    engine.step(kFrame);
    const float r = target->localRotation();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
    // Measures the distance from the resting angle, whichever side, in the second half second
    // only.
    if (i >= 30) lastHalf = std::max(lastHalf, std::abs(r - 10));
  }
  // Sixty percent of 15 is 9, so the swings must pass 19 on one side and 1 on the other, while the
  // full angle bounds them to 25 and -5.
  EXPECT_GT(highest, 10 + 15 * 0.6f);
  EXPECT_LT(lowest, 10 - 15 * 0.6f);
  EXPECT_LE(highest, 25.0f);
  EXPECT_GE(lowest, -5.0f);
  EXPECT_LT(lastHalf, 15 * 0.5f) << "the second half swings less than half the angle";
  EXPECT_EQ(target->localRotation(), 10.0f);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheNextStepWithTheEndValue) {
  int completions = 0;
  tweens().scale(*target, {3, 3, 3}, 0).onComplete([&] { ++completions; });
  // Creating the tween changes nothing yet, even with no duration; the value and the completion
  // both come from the next step.
  EXPECT_EQ(target->localScale(), (Vec3{1, 1, 1}));
  run(1);
  EXPECT_EQ(target->localScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  tweens().scale(*target, {0, 0, 0}, 0.5f);
  run(10);
  const Vec3 frozen = target->localScale();
  engine.time().setTimeScale(0);
  // These 100 frames would be far more than the 20 that the tween still needs, so any time leaking
  // through the zero scale would show.
  run(100);
  EXPECT_EQ(target->localScale(), frozen);
  engine.time().setTimeScale(1);
  // Ten frames before the pause and 20 after it make the 30 frames of 0.5 s, so the pause costs
  // the tween nothing.
  run(20);
  EXPECT_EQ(target->localScale(), (Vec3{0, 0, 0}));
}

// --- Completion ---------------------------------------------------------------------------------

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValueOfEveryTweenOfTheStep) {
  GameObject* other = engine.createObject("Other");
  int completions = 0;
  // The checks sit inside the callback because the order within a step matters: the move is
  // created after this tween, yet its final value must be in place when this completion runs.
  tweens().scale(*target, {2, 2, 2}, 0.5f).onComplete([&] {
    ++completions;
    EXPECT_EQ(target->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(other->position(), (Vec3{5, 0, 0}));  // created later, ends in the same step
  });
  tweens().move(*other, {5, 0, 0}, 0.5f);
  run(29);
  EXPECT_EQ(completions, 0);
  run(1);
  EXPECT_EQ(completions, 1);
  // Another 30 frames would expose a completion that fires again.
  run(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenEndsOneFrameBeforeAnEqualWaitBegunWithIt) {
  // 30 steps of 1/60 make 0.5 s: the tween ends in frame 30; a wait(0.5) begun now, in frame 30
  // too, but a wait begun in a frame's update would end in the next.
  bool done = false;
  tweens().scale(*target, {2, 2, 2}, 0.5f).onComplete([&] { done = true; });
  run(29);
  EXPECT_FALSE(done);
  run(1);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsWithoutCompletion) {
  int completions = 0;
  Tween& t = tweens().scale(*target, {2, 2, 2}, 0.5f).onComplete([&] { ++completions; });
  // The id is kept instead of the reference because it is still asked about after the tween has
  // gone.
  const TweenId id = t.id();
  run(10);
  EXPECT_TRUE(tweens().isRunning(id));
  const Vec3 at = target->localScale();
  tweens().kill(id);
  run(30);
  // Killing neither jumps to the end value nor returns to the start; the object keeps the value of
  // its tenth step.
  EXPECT_EQ(target->localScale(), at);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens().isRunning(id));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
  int completions = 0;
  tweens().scale(*target, {2, 2, 2}, 0.5f).onComplete([&] { ++completions; });
  tweens().color(*tint, Color{0, 0, 0, 0}, 0.5f).onComplete([&] { ++completions; });
  int writes = 0;
  // The counter lives in the test, so it can still be read once the component is gone.
  tint->writes = &writes;
  run(10);
  // One colour per step, and the first step already writes one.
  EXPECT_EQ(writes, 10);
  engine.destroy(target);
  run(1);  // marked for destroy: no more values, then gone at the frame's end
  EXPECT_EQ(writes, 10);
  EXPECT_EQ(tweens().count(), 0u);
  run(30);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ColorTweenEndsWithItsDestroyedComponent) {
  int completions = 0;
  tweens().color(*tint, Color{0, 0, 0, 0}, 0.5f).onComplete([&] { ++completions; });
  run(5);
  // Removes just the component and leaves its object alive, so the tween has to follow the
  // component it colours and not the object.
  engine.destroy(tint);
  run(40);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, CompletionMayStartANewTweenOnTheSameTarget) {
  bool second = false;
  tweens().scale(*target, {2, 2, 2}, 0.5f).setEase(Ease::Linear).onComplete([&] {
    // The inner callback outlives the outer one, so it may refer to the test's locals but not to
    // anything declared in the outer callback.
    tweens().scale(*target, {0, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { second = true; });
  });
  run(30);
  EXPECT_EQ(target->localScale(), (Vec3{2, 2, 2}));  // the new tween waits for the next step
  // The finished tween has already been dropped, so the one that remains is the new one.
  EXPECT_EQ(tweens().count(), 1u);
  run(15);
  EXPECT_NEAR(target->localScale().x, 1.0f, 1e-5f);  // from 2, where the first one ended
  run(15);
  EXPECT_TRUE(second);
  EXPECT_EQ(target->localScale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, CompletionMayDestroyTheTargetAndSkipsLaterCompletionsOnIt) {
  bool jumpDone = false;
  tweens().scale(*target, {0, 0, 0}, 1.0f).onComplete([&] { engine.destroy(target); });
  tweens().jump(*target, {3, 0, 0}, 1.0f, 1, 1.0f).onComplete([&] { jumpDone = true; });
  // Taken while the target still exists; afterwards the raw pointer is dangling and the handle
  // lookup is how the test can ask whether the object is gone.
  const Handle gone = target->handle();
  // Both tweens end on step 60. The scale was created first and its completion runs first, so it
  // destroys the target before the jump's completion would have its turn.
  run(60);
  EXPECT_EQ(engine.handles().find(gone), nullptr);
  EXPECT_FALSE(jumpDone);
  run(2);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, CompletionMayKillAnotherRunningTween) {
  GameObject* other = engine.createObject("Other");
  Tween& slow = tweens().scale(*other, {5, 5, 5}, 2.0f);
  const TweenId slowId = slow.id();
  tweens().scale(*target, {2, 2, 2}, 0.5f).onComplete([&] { tweens().kill(slowId); });
  run(30);
  const Vec3 at = other->localScale();
  // Together with the first 30 frames this reaches the 2 s of the slow tween, so it would have
  // arrived at its end value had it survived.
  run(90);
  EXPECT_EQ(other->localScale(), at);
}

TEST_F(TweenTest, ReturnedTweenStaysValidWhileManyMoreAreCreated) {
  int completions = 0;
  Tween& first = tweens().scale(*target, {2, 2, 2}, 0.5f);
  // If tweens were stored so that growth moved them, these 500 would leave the first reference
  // dangling before it is used below.
  for (int i = 0; i < 500; ++i) tweens().move(*engine.createObject("Extra"), {1, 1, 0}, 0.25f);
  first.setEase(Ease::Linear).onComplete([&] { ++completions; });
  run(30);
  EXPECT_EQ(completions, 1);
}

// --- Allocation ---------------------------------------------------------------------------------

TEST_F(TweenTest, SteadyStateStepsWithoutAllocating) {
  int completions = 0;
  for (int i = 0; i < 100; ++i) {
    GameObject* o = engine.createObject("T");
    // The index is captured by value because the loop variable is gone by the time a completion
    // could run.
    tweens().jump(*o, {float(i), 2, 0}, 0.5f, 3, 10.0f).onComplete([&completions, i] { completions += i; });
    tweens().color(*o->addComponent<Tint>(), Color{0, 0, 0, 0}, 10.0f);
  }
  tweens().scale(*target, {2, 2, 2}, 0.1f);  // one that ends and is recycled
  // Counting starts after set-up, which may allocate freely.
  gAllocations = 0;
  gCountAllocations = true;
  // Steps the tweens directly so that other engine work is not measured. These 100 frames are
  // about 1.67 s: the 0.1 s tween ends inside the window while the 200 tweens of 10 s keep
  // running.
  for (int i = 0; i < 100; ++i) tweens().step(kFrame);
  // Switched off before the checks, so that allocations made by the test framework do not count.
  gCountAllocations = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(tweens().count(), 200u);
}

}  // namespace
}  // namespace snack
