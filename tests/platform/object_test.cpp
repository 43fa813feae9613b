// Scene objects, handles, hierarchy and the component life cycle.
#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "tests/support/probe.h"

using namespace snack;
using snack::test::addProbe;
using Journal = std::vector<std::string>;

namespace {

// Steps an engine by hand in frames of a sixtieth of a second and compares the outcome with exact
// expectations. Probes attached to objects append their callbacks to one journal, so a test checks
// the order of callbacks as well as their presence. Awake, enable and disable can be reported at
// once by a call on an object, while start, update and a requested destroy wait for a step. Tests
// therefore read or clear the journal at chosen points between steps. The last tests need no
// frames and check random ranges, type lookup and the component registry directly.
constexpr float kFrame = 1.0f / 60;

struct ObjectTest : ::testing::Test {
  Journal journal;  // outlives the engine, whose teardown still reports
  Engine engine{EngineConfig{}};
};

TEST_F(ObjectTest, ComponentOnActiveObjectIsCreatedThenStartsBeforeItsFirstUpdate) {
  GameObject* a = engine.createObject("A");
  addProbe(*a, journal);
  // No frame has run yet: adding a component to an active object reports awake and enable inside
  // the call itself. Start is left to the first step and is not repeated by the second.
  EXPECT_EQ(journal, (Journal{"A.awake", "A.enable"}));
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(journal, (Journal{"A.awake", "A.enable", "A.start", "A.update", "A.update"}));
}

TEST_F(ObjectTest, InactiveObjectIsCreatedAtItsFirstActivationOnly) {
  GameObject* a = engine.createObject("A");
  // The object must be inactive before the probe is added, because adding to an active object
  // would report awake straight away.
  a->setActive(false);
  addProbe(*a, journal);
  engine.step(kFrame);
  EXPECT_TRUE(journal.empty());
  // Three switches without a step in between. Awake comes with the first activation only, enable
  // with both, and start waits for the step, so it runs once although the component was enabled
  // twice.
  a->setActive(true);
  a->setActive(false);
  a->setActive(true);
  engine.step(kFrame);
  EXPECT_EQ(journal, (Journal{"A.awake", "A.enable", "A.disable", "A.enable", "A.start", "A.update"}));
}

TEST_F(ObjectTest, ActivationReachesOnlyChildrenThatAreActiveThemselves) {
  GameObject* parent = engine.createObject("P");
  parent->setActive(false);
  GameObject* on = engine.createObject("On", parent);
  GameObject* off = engine.createObject("Off", parent);
  // Off is inactive in its own right, On only through its parent. Activating the parent therefore
  // reaches On and passes over Off, whose probe does not even report awake.
  off->setActive(false);
  addProbe(*parent, journal);
  addProbe(*on, journal);
  addProbe(*off, journal);
  parent->setActive(true);
  // The parent is reported completely, awake and enable, before its child gets either call.
  EXPECT_EQ(journal, (Journal{"P.awake", "P.enable", "On.awake", "On.enable"}));
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(ObjectTest, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  GameObject* a = engine.createObject("A");
  a->setActive(false);
  auto* p = addProbe(*a, journal);
  // Disabled while the object is still inactive, so that awake has not run yet. Activation then
  // gives awake alone: awake follows the object, while enable, start and update also need the
  // component's own flag.
  p->setEnabled(false);
  a->setActive(true);
  engine.step(kFrame);
  EXPECT_EQ(journal, (Journal{"A.awake"}));
  p->setEnabled(true);
  engine.step(kFrame);
  EXPECT_EQ(journal, (Journal{"A.awake", "A.enable", "A.start", "A.update"}));
}

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNullAfter) {
  GameObject* a = engine.createObject("A");
  GameObject* child = engine.createObject("Child", a);
  addProbe(*a, journal);
  addProbe(*child, journal);
  Ref<GameObject> ref(a), childRef(child);
  engine.step(kFrame);
  // Drops the lines of creation and the first frame, so the final comparison covers only the frame
  // in which the object dies.
  journal.clear();
  // Only marks the subtree. In the coming step both objects still update, then disable runs from
  // parent to child and destroy from child to parent, so a parent is still there when its child's
  // destroy is reported.
  engine.destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends
  engine.step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // The frame still updated it, then disabled and destroyed the whole subtree.
  EXPECT_EQ(journal, (Journal{"A.update", "Child.update", "A.disable", "Child.disable", "Child.destroy", "A.destroy"}));
}

TEST_F(ObjectTest, DestroyedComponentLeavesItsObjectAlone) {
  GameObject* a = engine.createObject("A");
  auto* p = addProbe(*a, journal);
  Ref<Component> ref(p);
  engine.destroy(p);
  engine.destroy(p);  // twice is once
  // The component still starts and updates in this frame, and the two requests end in a single
  // disable and destroy. The object stays, with an empty component list.
  engine.step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(a->components().empty());
  EXPECT_EQ(journal, (Journal{"A.awake", "A.enable", "A.start", "A.update", "A.disable", "A.destroy"}));
}

TEST_F(ObjectTest, StaleHandleDoesNotFindANewObjectInTheSameSlot) {
  GameObject* a = engine.createObject("A");
  Ref<GameObject> old(a);
  engine.destroy(a);
  engine.step(kFrame);
  GameObject* b = engine.createObject("B");
  // Checked after B exists, since a handle that only looked at its place in a table could now
  // resolve to B.
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<GameObject>(b).get(), b);
}

TEST_F(ObjectTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  GameObject* parent = engine.createObject("P");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalRotation(90);
  parent->setLocalScale({2, 2, 1});
  GameObject* kept = engine.createObject("Kept");
  kept->setLocalPosition({1, 2, 3});
  // Keeping the world placement means solving for new local values. The offset from the parent is
  // (-9, 2); turned back by 90 degrees it is (2, 9), and divided by scale 2 the local position
  // becomes (1, 4.5), with local rotation -90 and local scale 0.5.
  kept->setParent(parent, true);
  EXPECT_NEAR(kept->position().x, 1, 1e-5);
  EXPECT_NEAR(kept->position().y, 2, 1e-5);
  EXPECT_NEAR(kept->position().z, 3, 1e-5);
  EXPECT_NEAR(kept->rotation(), 0, 1e-5);
  EXPECT_NEAR(kept->lossyScale().x, 1, 1e-5);

  GameObject* local = engine.createObject("Local");
  local->setLocalPosition({1, 0, 0});
  local->setParent(parent, false);
  EXPECT_EQ(local->localPosition(), (Vec3{1, 0, 0}));
  // One unit along the parent's x, which points up after 90 degrees, at scale 2.
  EXPECT_NEAR(local->position().x, 10, 1e-5);
  EXPECT_NEAR(local->position().y, 2, 1e-5);
}

TEST_F(ObjectTest, SetWorldPositionUnderARotatedScaledParent) {
  GameObject* parent = engine.createObject("P");
  parent->setLocalPosition({-3, 4, 0});
  parent->setLocalRotation(30);
  parent->setLocalScale({0.5f, 2, 1});
  GameObject* child = engine.createObject("C", parent);
  // The parent's transform has to be undone in reverse order: translation, rotation, then scale.
  // The offset (8, 2) turned by -30 degrees is about (7.93, -2.27), and dividing by (0.5, 2) gives
  // a local position near (15.86, -1.13). As the scale is uneven, swapping the last two steps
  // would give another point.
  child->setPosition({5, 6, 1});
  EXPECT_NEAR(child->position().x, 5, 1e-4);
  EXPECT_NEAR(child->position().y, 6, 1e-4);
  EXPECT_NEAR(child->position().z, 1, 1e-4);
}

TEST_F(ObjectTest, MovingUnderAnInactiveParentDisablesAndBack) {
  GameObject* hidden = engine.createObject("Hidden");
  hidden->setActive(false);
  GameObject* a = engine.createObject("A");
  addProbe(*a, journal);
  // Changing the parent is enough to change the active state, without a call to setActive or a
  // step. Coming back out enables the probe again but does not repeat awake.
  a->setParent(hidden);
  a->setParent(nullptr);
  EXPECT_EQ(journal, (Journal{"A.awake", "A.enable", "A.disable", "A.enable"}));
  EXPECT_EQ(engine.activeScene().find("A"), a);
}

TEST_F(ObjectTest, FindByNameIsDepthFirstOverActiveObjectsAndPathsFollowChildren) {
  GameObject* kitchen = engine.createObject("Kitchen");
  GameObject* machine = engine.createObject("ColaMachine", kitchen);
  GameObject* slot = engine.createObject("Slot0", machine);
  GameObject* cup = engine.createObject("Cup", slot);
  GameObject* hiddenTwin = engine.createObject("Twin", kitchen);
  hiddenTwin->setActive(false);
  GameObject* twin = engine.createObject("Twin");
  EXPECT_EQ(engine.find("Slot0"), slot);
  // The search meets the Twin under Kitchen first, but that one is inactive, so the root object of
  // the same name is the answer.
  EXPECT_EQ(engine.find("Twin"), twin);
  EXPECT_EQ(engine.find("Kitchen/ColaMachine/Slot0"), slot);
  // Each star stands for one level with any name: here Slot0, then Cup.
  EXPECT_EQ(engine.find("Kitchen/ColaMachine/*/*"), cup);
  EXPECT_EQ(engine.find("Kitchen/Nothing"), nullptr);
  EXPECT_EQ(engine.find("ColaMachine/Slot0/Cup"), cup);  // a path may start below the roots
  EXPECT_EQ(kitchen->findChild("ColaMachine/Slot0"), slot);
  EXPECT_EQ(kitchen->findChild("Slot0"), nullptr);  // only direct children by plain name
}

TEST_F(ObjectTest, ComponentAddedDuringAnUpdateStartsOnTheNextFrame) {
  struct Spawner : Component {
    SNACK_COMPONENT(Spawner)
    Journal* journal = nullptr;
    bool done = false;
    void update() override {
      // Without this guard each frame would add another probe, and the second step would report
      // more than one New.
      if (done) return;
      done = true;
      addProbe(gameObject(), *journal, "New");
    }
  };
  GameObject* a = engine.createObject("A");
  auto* s = a->addComponent<Spawner>();
  s->journal = &journal;
  engine.step(kFrame);
  // The probe was added in the middle of a frame, so it is awake and enabled at once, but that
  // same frame neither starts nor updates it.
  EXPECT_EQ(journal, (Journal{"New.awake", "New.enable"}));
  engine.step(kFrame);
  EXPECT_EQ(journal, (Journal{"New.awake", "New.enable", "New.start", "New.update"}));
}

TEST_F(ObjectTest, ObjectThatDestroysItselfInUpdateIsGoneAfterTheFrame) {
  struct SelfDestruct : Component {
    SNACK_COMPONENT(SelfDestruct)
    void update() override { engine().destroy(&gameObject()); }
  };
  GameObject* a = engine.createObject("A");
  a->addComponent<SelfDestruct>();
  Ref<GameObject> ref(a);
  // The request comes from inside the object's own update, so the object has to outlive that call
  // and goes only at the end of the step.
  engine.step(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, TimeScaleScalesDeltaButNotRealTime) {
  engine.time().setTimeScale(0);
  engine.step(0.5f);
  // Scale 0 stops game time while unscaled and real time advance by the full 0.5. Later 0.25 at
  // scale 2 gives 0.5. These values are exact in binary, so they can be compared without a
  // tolerance.
  EXPECT_EQ(engine.time().deltaTime(), 0);
  EXPECT_EQ(engine.time().unscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(engine.time().realtimeSinceStartup(), 0.5);
  engine.time().setTimeScale(2);
  engine.step(0.25f);
  EXPECT_EQ(engine.time().deltaTime(), 0.5f);
}

TEST(RandomTest, HalfOpenIntegerRange) {
  Random random(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    // The upper bound 7 is excluded, so 6 is the largest value that may appear; 2000 draws over
    // four values make missing either end very unlikely.
    sawHigh |= v == 6;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(random.range(5, 5), 5);
  // An empty or reversed range gives its lower bound instead of failing.
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(-2, -1), -2);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 20; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // The operator does not short-circuit, so c draws on each pass and stays level with a and b
    // even after a difference has been seen.
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

// Lookup by type answers what dynamic_cast would, through a second base too, for every object of a
// class once its table is filled, and without mixing up two classes asked the same question.
struct Painted {
  virtual ~Painted() = default;
  int paint = 7;
};
class Base : public Component {
 public:
  SNACK_COMPONENT(Base)
};
// Painted is the second base, so its part lies at another address than the component. A lookup has
// to shift the pointer as static_cast does; the paint value read through it would expose an
// unshifted one.
class PaintedLeaf final : public Base, public Painted {
 public:
  SNACK_COMPONENT(PaintedLeaf)
};
class PlainLeaf final : public Base {
 public:
  SNACK_COMPONENT(PlainLeaf)
};

TEST_F(ObjectTest, TypeLookupFindsBasesAndSecondInterfacesLikeACast) {
  GameObject* a = engine.createObject("A");
  auto* painted = a->addComponent<PaintedLeaf>();
  auto* plain = engine.createObject("B")->addComponent<PlainLeaf>();
  for (int round = 0; round < 2; ++round) {  // the second round reads the filled tables
    EXPECT_EQ(painted->as<Painted>(), static_cast<Painted*>(painted));
    EXPECT_EQ(painted->as<Painted>()->paint, 7);
    EXPECT_EQ(painted->as<Base>(), painted);
    EXPECT_EQ(plain->as<Painted>(), nullptr);
    EXPECT_EQ(plain->as<PaintedLeaf>(), nullptr);
    EXPECT_EQ(plain->as<const Base>(), plain);
  }
  // A new object of a class already looked up: the answer must be relative to this object, not a
  // pointer remembered from the first.
  auto* second = engine.createObject("C")->addComponent<PaintedLeaf>();
  EXPECT_EQ(second->as<Painted>(), static_cast<Painted*>(second));
  EXPECT_EQ(a->getComponent<Painted>(), static_cast<Painted*>(painted));
  EXPECT_EQ(a->getComponent<PlainLeaf>(), nullptr);
}

// Why: a second registration used to replace the first in silence, so a scene naming the type
// got whichever registration ran last.
TEST(ComponentRegistryTest, KnowsATypeByItsOwnNameAndRefusesItTwice) {
  ComponentRegistry registry;
  registry.add<test::Probe>();
  ASSERT_TRUE(registry.knows("Probe"));
  EXPECT_STREQ(registry.create("Probe")->typeName(), "Probe");
  // A mere prefix of a known name finds nothing and yields null.
  EXPECT_EQ(registry.create("Prob"), nullptr);
  EXPECT_THROW(registry.add<test::Probe>(), std::logic_error);
}

}  // namespace
