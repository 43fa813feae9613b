// Timed routines: timing of waits, ownership and ending, interleaving, nesting, errors.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/time/routine.h"
#include "tests/support/allocation_counter.h"

namespace snack {
namespace {

// Drives timed coroutines through a real engine, mostly one fixed step at a time, and reads the
// results from plain variables the coroutines write to. The small routines near the top record a
// frame number, count passes or append to a trace, and each test starts them on a component, steps
// the engine and compares. A routine runs inside startRoutine up to its first wait, so one that
// waits each frame has done n + 1 passes after n steps; many expected values rest on that.
// Pointers handed to a routine must stay valid until it ends or the engine is gone.
constexpr float kFrame = 1.0f / 60;

struct Probe : Component {
  SNACK_COMPONENT(Probe)
};

// Sets a flag when destroyed: tells whether a routine's locals were destroyed.
struct DestroyFlag {
  // Points outside the coroutine, because the flag is read after the coroutine's own storage is
  // gone.
  bool* destroyed;
  ~DestroyFlag() { *destroyed = true; }
};

using Trace = std::vector<std::string>;

// Records the frame it resumes in after a wait.
Routine recordResumeFrame(Engine* engine, Wait w, uint64_t* frame) {
  co_await w;
  *frame = engine->time().frameCount();
}

// What countForever reports: its passes, and whether its frame (with its local) is gone.
struct Counter {
  int passes = 0;
  bool destroyed = false;
};

// Counts one pass at the start and one per resumed frame: after run(3), passes is 4. The loop
// never returns, so the flag is set only when something else ends the routine.
Routine countForever(Counter* counter) {
  DestroyFlag flag{&counter->destroyed};
  for (;;) {
    ++counter->passes;
    co_await nextFrame();
  }
}

// Appends name + step to trace, one step per frame.
Routine steps(Trace* trace, std::string name, int count) {
  // Waits after the last step too, so count steps take count frames to end: with 2, step 0 runs at
  // the start, step 1 in frame 1, and the return comes in frame 2. The name is taken by value
  // because the coroutine outlives the call that made it.
  for (int i = 0; i < count; ++i) {
    trace->push_back(name + std::to_string(i));
    co_await nextFrame();
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    // Lets tests read back the messages the engine logs.
    engine.log().keepInMemory(true);
    owner = engine.createObject("Owner");
    probe = owner->addComponent<Probe>();
  }
  void run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  // Outlives the engine, so routines still running at the end may write to it.
  Counter& counter() { return counters_.emplace_back(); }

  // A deque, since emplace_back leaves references to earlier elements valid while routines hold
  // pointers to them. It must stay declared before the engine: members are destroyed in reverse
  // order, and ending a routine writes its destroyed flag here.
  std::deque<Counter> counters_;
  Engine engine{EngineConfig{}};
  GameObject* owner;
  Probe* probe;
};

// --- Timing -------------------------------------------------------------------------------------

struct WaitCase {
  const char* what;
  float seconds;
  std::vector<float> frameTimes;  // the last one repeats
  uint64_t resumeFrame;           // the wait begins in frame 0, before the first step
};

// The sum is compared with some tolerance for rounding: 0.7 + 0.2 + 0.05 + 0.05 may land just
// short of 1 in float, yet the wait must end on frame 4. For the varying times the sums are 0.1,
// 0.7, 0.9 and 1.15, so frame 4 is the first to reach 1 s. Zero and negative waits still cost one
// frame.
TEST_F(RoutineTest, WaitEndsOnTheFirstFrameWhoseSummedTimeReachesIt) {
  const WaitCase cases[] = {
      {"1 s at 1/60 s", 1.0f, {kFrame}, 60},
      {"0.5 s at 1/60 s", 0.5f, {kFrame}, 30},
      {"halves", 1.0f, {0.5f}, 2},
      {"rounded sum just above", 1.0f, {0.3f, 0.3f, 0.3f, 0.1f}, 4},
      {"rounded sum just below", 1.0f, {0.7f, 0.2f, 0.05f, 0.05f}, 4},
      {"varying, no exact hit", 1.0f, {0.1f, 0.6f, 0.2f, 0.25f}, 4},
      {"one long frame", 1.0f, {2.0f}, 1},
      {"zero", 0.0f, {kFrame}, 1},
      {"negative", -1.0f, {kFrame}, 1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case, so that frame counting starts at 0 again.
    Engine e{EngineConfig{}};
    Probe* p = e.createObject("Owner")->addComponent<Probe>();
    uint64_t resumed = 0;
    p->startRoutine(recordResumeFrame(&e, wait(c.seconds), &resumed));
    // The index is clamped to the last entry, which therefore repeats. 0 can mean "not resumed
    // yet" because the earliest resume is in frame 1; the cap of 1000 steps turns a wait that
    // never ends into a failed comparison instead of a hang.
    for (size_t i = 0; resumed == 0 && i < 1000; ++i) e.step(c.frameTimes[std::min(i, c.frameTimes.size() - 1)]);
    EXPECT_EQ(resumed, c.resumeFrame);
  }
}

// A wait begun during a frame's update does not count that frame's time.
struct StartsInUpdate : Component {
  SNACK_COMPONENT(StartsInUpdate)
  void update() override {
    // The frame check makes it start one routine only, although update runs again in later frames.
    if (engine().time().frameCount() == 1) startRoutine(recordResumeFrame(&engine(), w, &resumed));
  }
  // Set by the test after addComponent and before the first step, in time for the update that
  // reads it.
  Wait w;
  uint64_t resumed = 0;
};

// The routine starts in frame 1, whose time is not counted, so the 60 frames of a 1 s wait are
// frames 2 to 61. The half second of real time likewise ends in frame 31, and the two shortest
// waits in frame 2.
TEST_F(RoutineTest, WaitBegunInUpdateCountsFromTheNextFrame) {
  const std::pair<Wait, uint64_t> cases[] = {
      {wait(1.0f), 61}, {wait(0.0f), 2}, {nextFrame(), 2}, {waitRealtime(0.5f), 31}};
  for (auto [w, expected] : cases) {
    Engine e{EngineConfig{}};
    auto* s = e.createObject("Owner")->addComponent<StartsInUpdate>();
    s->w = w;
    for (int i = 0; i < 100 && s->resumed == 0; ++i) e.step(kFrame);
    EXPECT_EQ(s->resumed, expected) << "wait of " << w.seconds << (w.realtime ? " real" : " game") << " s";
  }
}

// At scale zero the 100 steps still count as real time, so the real wait ends after 30 of them.
// The game wait has gained nothing by then and needs 30 more frames at scale 1, which gives 100 +
// 30 = 130.
TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsAndLetsRealWaitsFinish) {
  uint64_t game = 0, real = 0, next = 0;
  probe->startRoutine(recordResumeFrame(&engine, wait(0.5f), &game));
  probe->startRoutine(recordResumeFrame(&engine, waitRealtime(0.5f), &real));
  probe->startRoutine(recordResumeFrame(&engine, nextFrame(), &next));
  engine.time().setTimeScale(0);
  run(100);
  EXPECT_EQ(next, 1u);
  EXPECT_EQ(real, 30u);
  EXPECT_EQ(game, 0u);
  engine.time().setTimeScale(1);
  run(30);
  EXPECT_EQ(game, 130u);  // nothing was counted while paused
}

// Each frame adds only half its length to game time, so 0.5 s takes 60 frames rather than 30. The
// run is longer than needed because the routine records the exact frame itself.
TEST_F(RoutineTest, TimeScaleStretchesGameWaits) {
  uint64_t game = 0;
  probe->startRoutine(recordResumeFrame(&engine, wait(0.5f), &game));
  engine.time().setTimeScale(0.5f);
  run(70);
  EXPECT_EQ(game, 60u);
}

// --- Starting -----------------------------------------------------------------------------------

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
  Trace trace;
  probe->startRoutine(steps(&trace, "a", 2));
  EXPECT_EQ(trace, (Trace{"a0"}));
  EXPECT_EQ(engine.routines().count(), 1u);
  run(2);
  EXPECT_EQ(trace, (Trace{"a0", "a1"}));
  EXPECT_EQ(engine.routines().count(), 0u);  // returned: ended
}

// Calling steps() only creates the coroutine; its body waits for startRoutine to run it. That is
// why a refused start leaves the trace empty.
TEST_F(RoutineTest, StartOnAnInactiveObjectRunsNothingAndLogs) {
  owner->setActive(false);
  Trace trace;
  probe->startRoutine(steps(&trace, "a", 2));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(engine.routines().count(), 0u);
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0], "ERROR: routine steps not started: object 'Owner' is inactive");
}

TEST_F(RoutineTest, RoutinesOfOneComponentInterleaveInStartOrder) {
  Trace trace;
  probe->startRoutine(steps(&trace, "a", 3));
  probe->startRoutine(steps(&trace, "b", 3));
  run(3);
  EXPECT_EQ(trace, (Trace{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

// Starts b from inside its own resume, then goes on.
Routine starter(Probe* probe, Trace* trace) {
  co_await nextFrame();
  trace->push_back("starter before");
  // Runs b up to its first wait before returning, which puts "b0" between the two lines of the
  // starter.
  probe->startRoutine(steps(trace, "b", 2));
  trace->push_back("starter after");
  co_await nextFrame();
  trace->push_back("starter end");
}

// b is not resumed a second time in the frame that started it. In frame 2 the starter goes first,
// as it was started earlier.
TEST_F(RoutineTest, RoutineStartedDuringResumeRunsAtOnceThenFromTheNextFrame) {
  Trace trace;
  probe->startRoutine(starter(probe, &trace));
  run(1);
  EXPECT_EQ(trace, (Trace{"starter before", "b0", "starter after"}));
  run(1);
  EXPECT_EQ(trace, (Trace{"starter before", "b0", "starter after", "starter end", "b1"}));
}

// --- Ending -------------------------------------------------------------------------------------

TEST_F(RoutineTest, DeactivationEndsRoutinesAtOnceAndReactivationDoesNotResume) {
  Counter& c = counter();
  probe->startRoutine(countForever(&c));
  run(3);
  // One pass at the start and three in the three frames.
  EXPECT_EQ(c.passes, 4);
  owner->setActive(false);
  EXPECT_TRUE(c.destroyed);
  EXPECT_EQ(engine.routines().count(), 0u);
  owner->setActive(true);
  run(3);
  EXPECT_EQ(c.passes, 4);
}

TEST_F(RoutineTest, DeactivatingAnAncestorEndsTheRoutinesBelow) {
  GameObject* child = engine.createObject("Child", owner);
  Probe* below = child->addComponent<Probe>();
  Counter& c = counter();
  below->startRoutine(countForever(&c));
  owner->setActive(false);
  EXPECT_TRUE(c.destroyed);
}

TEST_F(RoutineTest, DestroyEndsRoutinesAtTheEndOfTheFrame) {
  Counter& c = counter();
  probe->startRoutine(countForever(&c));
  engine.destroy(owner);
  EXPECT_FALSE(c.destroyed);  // destroys are deferred to step 8 of the frame
  run(1);
  EXPECT_TRUE(c.destroyed);
  EXPECT_EQ(c.passes, 2);  // step 5 of that frame still ran it
  EXPECT_EQ(engine.routines().count(), 0u);
}

// Both components sit on the same object, so this shows that routines belong to the component that
// started them, not to the object. The survivor makes 1 + 2 passes.
TEST_F(RoutineTest, DestroyingTheOwningComponentEndsItsRoutinesOnly) {
  Probe* other = owner->addComponent<Probe>();
  Counter& mine = counter();
  Counter& theirs = counter();
  probe->startRoutine(countForever(&mine));
  other->startRoutine(countForever(&theirs));
  engine.destroy(probe);
  run(2);
  EXPECT_TRUE(mine.destroyed);
  EXPECT_FALSE(theirs.destroyed);
  EXPECT_EQ(theirs.passes, 3);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutine) {
  Counter& a = counter();
  Counter& b = counter();
  probe->startRoutine(countForever(&a));
  engine.createObject("Other")->addComponent<Probe>()->startRoutine(countForever(&b));
  engine.routines().stopAll();
  EXPECT_TRUE(a.destroyed && b.destroyed);
  EXPECT_EQ(engine.routines().count(), 0u);
}

// Deactivates its own object mid-routine; the lines after that run up to the next wait only.
Routine deactivateSelf(GameObject* self, Trace* trace, bool* destroyed) {
  DestroyFlag flag{destroyed};
  co_await nextFrame();
  // Returns normally: a coroutine that is executing cannot be destroyed under its own feet, so its
  // end is put off until it suspends.
  self->setActive(false);
  trace->push_back("after deactivate");
  co_await nextFrame();
  trace->push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  Trace trace;
  bool destroyed = false;
  probe->startRoutine(deactivateSelf(owner, &trace, &destroyed));
  run(1);
  EXPECT_EQ(trace, (Trace{"after deactivate"}));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(engine.routines().count(), 0u);
  owner->setActive(true);
  run(3);
  EXPECT_EQ(trace, (Trace{"after deactivate"}));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItselfBeforeItsFirstWaitEndsThere) {
  Trace trace;
  bool destroyed = false;
  // The lambda captures nothing and takes parameters instead. Parameters are copied into the
  // coroutine's frame, while captures would live in the temporary lambda object and dangle after
  // it is gone.
  probe->startRoutine([](GameObject* self, Trace* t, bool* d) -> Routine {
    DestroyFlag flag{d};
    // Happens while startRoutine is still on the stack, so the start itself has to notice, at the
    // first wait, that the object is no longer active.
    self->setActive(false);
    t->push_back("ran on");
    co_await nextFrame();
    t->push_back("never");
  }(owner, &trace, &destroyed));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(trace, (Trace{"ran on"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

// Deactivates another object on its first resume.
Routine deactivateOther(GameObject* other, Trace* trace) {
  co_await nextFrame();
  trace->push_back("stopper");
  other->setActive(false);
}

TEST_F(RoutineTest, RoutineStoppedByAnEarlierOneInTheSameFrameIsNotResumed) {
  GameObject* victim = engine.createObject("Victim");
  Probe* victimProbe = victim->addComponent<Probe>();
  Trace trace;
  Counter& c = counter();
  // Must be started before the victim's routine: resumes follow start order, and the stopper has
  // to run first in frame 1.
  probe->startRoutine(deactivateOther(victim, &trace));
  victimProbe->startRoutine(countForever(&c));  // due in the same frame, later
  run(1);
  EXPECT_EQ(trace, (Trace{"stopper"}));
  // Only the pass made at the start; the resume due in frame 1 was dropped.
  EXPECT_EQ(c.passes, 1);
  EXPECT_TRUE(c.destroyed);
  run(2);
  EXPECT_EQ(c.passes, 1);
}

// Starts a routine from a local's destructor: ending one routine may start another.
struct StartOnDestroy {
  Probe* probe;
  Trace* trace;
  ~StartOnDestroy() { probe->startRoutine(steps(trace, "late", 1)); }
};

TEST_F(RoutineTest, LocalsMayStartRoutinesWhileTheirRoutineEnds) {
  Probe* other = engine.createObject("Other")->addComponent<Probe>();
  Trace trace;
  probe->startRoutine([](Probe* p, Trace* t) -> Routine {
    StartOnDestroy guard{p, t};
    // Never returns, so guard is destroyed only when the routine is ended from outside.
    for (;;) co_await nextFrame();
  }(other, &trace));
  owner->setActive(false);
  // Written during setActive: the destructor started a routine on the other object, which is still
  // active, and it ran at once to its first wait.
  EXPECT_EQ(trace, (Trace{"late0"}));
  EXPECT_EQ(engine.routines().count(), 1u);
  run(1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

// --- Errors -------------------------------------------------------------------------------------

Routine throwsAfter(int frames) {
  // With 0 frames the exception leaves the body before any wait, that is, during startRoutine.
  for (int i = 0; i < frames; ++i) co_await nextFrame();
  throw std::runtime_error("the pan is on fire");
}

TEST_F(RoutineTest, ExceptionIsLoggedWithTheRoutineFunctionNameAndEndsOnlyThatRoutine) {
  Counter& c = counter();
  probe->startRoutine(throwsAfter(2));
  probe->startRoutine(countForever(&c));
  run(3);
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0],
            "ERROR: routine throwsAfter of Probe on 'Owner' ended by an exception: the pan is on fire");
  EXPECT_EQ(engine.routines().count(), 1u);
  // The neighbour kept running in frames 2 and 3, after the throw: 1 + 3 passes.
  EXPECT_EQ(c.passes, 4);
}

TEST_F(RoutineTest, ExceptionBeforeTheFirstWaitIsLoggedToo) {
  probe->startRoutine(throwsAfter(0));
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0],
            "ERROR: routine throwsAfter of Probe on 'Owner' ended by an exception: the pan is on fire");
  EXPECT_EQ(engine.routines().count(), 0u);
}

// --- Nesting ------------------------------------------------------------------------------------

Routine parentOf(Trace* trace, Routine child) {
  trace->push_back("parent before");
  // The child is a by-value parameter, so it is stored in the parent's frame and lives as long as
  // that does.
  co_await child;
  trace->push_back("parent after");
}

// The child returns in frame 2 and the parent goes on in that same frame, without losing one to
// the hand-over.
TEST_F(RoutineTest, AwaitedRoutineRunsAsAChildToItsEnd) {
  Trace trace;
  probe->startRoutine(parentOf(&trace, steps(&trace, "child", 2)));
  EXPECT_EQ(trace, (Trace{"parent before", "child0"}));
  run(1);
  EXPECT_EQ(trace, (Trace{"parent before", "child0", "child1"}));
  run(1);
  EXPECT_EQ(trace, (Trace{"parent before", "child0", "child1", "parent after"}));
}

TEST_F(RoutineTest, ChildWithoutWaitsFinishesInline) {
  Trace trace;
  probe->startRoutine(parentOf(&trace, steps(&trace, "child", 0)));
  EXPECT_EQ(trace, (Trace{"parent before", "parent after"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

// The child's wait ends in frame 30, and the parent starts its own in the same frame, so the two
// add up to frame 60.
Routine nestedWaits(Engine* engine, uint64_t* frame) {
  co_await [](Engine*) -> Routine { co_await wait(0.5f); }(engine);
  co_await wait(0.5f);
  *frame = engine->time().frameCount();
}

TEST_F(RoutineTest, ChildWaitsCountLikeTheParentsOwn) {
  uint64_t frame = 0;
  probe->startRoutine(nestedWaits(&engine, &frame));
  run(61);
  EXPECT_EQ(frame, 60u);
}

Routine catchesChild(Trace* trace) {
  try {
    co_await throwsAfter(1);
  } catch (const std::exception& e) {
    trace->push_back(e.what());
  }
  // Outside the handler because C++ does not allow co_await inside a catch block.
  co_await nextFrame();
  trace->push_back("went on");
}

TEST_F(RoutineTest, ChildExceptionReachesTheAwaitingParent) {
  Trace trace;
  probe->startRoutine(catchesChild(&trace));
  run(2);
  EXPECT_EQ(trace, (Trace{"the pan is on fire", "went on"}));
  // An exception the parent catches is not logged; only one that leaves the outermost routine is.
  EXPECT_TRUE(engine.log().lines().empty());
}

Routine holdsChild(Counter* parent, Counter* child) {
  DestroyFlag flag{&parent->destroyed};
  // The child is a temporary kept in the parent's frame while it is awaited, so destroying the
  // parent's frame destroys it too.
  co_await countForever(child);
}

TEST_F(RoutineTest, EndingTheParentDestroysTheWaitingChild) {
  Counter& parent = counter();
  Counter& child = counter();
  probe->startRoutine(holdsChild(&parent, &child));
  run(2);
  EXPECT_EQ(child.passes, 3);
  owner->setActive(false);
  EXPECT_TRUE(parent.destroyed);
  EXPECT_TRUE(child.destroyed);
}

// --- Allocation ---------------------------------------------------------------------------------

TEST_F(RoutineTest, SteadyStateResumesWithoutAllocating) {
  Counter& c = counter();
  uint64_t frame = 0;
  for (int i = 0; i < 50; ++i) probe->startRoutine(countForever(&c));
  // 100 s is far beyond the 100 frames run below, so these stay waiting throughout and only their
  // bookkeeping is measured.
  for (int i = 0; i < 50; ++i) probe->startRoutine(recordResumeFrame(&engine, wait(100.0f), &frame));
  probe->startRoutine(recordResumeFrame(&engine, nextFrame(), &frame));  // one that ends
  // Reset after all the starts, which may allocate; only resuming, waiting and ending are held to
  // zero.
  gAllocations = 0;
  gCountAllocations = true;
  for (int i = 0; i < 100; ++i) {
    // Advances time and resumes routines directly instead of calling engine.step, so that other
    // parts of a frame cannot add to the count.
    engine.time().advance(kFrame);
    engine.routines().resumeDue(engine.time());
  }
  gCountAllocations = false;
  EXPECT_EQ(gAllocations, 0);
  // Fifty routines share the counter: 50 passes at the start and 50 in each of 100 frames, 5050 in
  // all.
  EXPECT_EQ(c.passes, 50 * 101);
}

}  // namespace
}  // namespace snack
