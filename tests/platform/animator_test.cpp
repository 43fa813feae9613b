// The animator (states, parameters, transitions, keyed tracks on bones) and skeletal sprite parts.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/animation.h"
#include "platform/scene/assets.h"
#include "platform/core/component_registry.h"
#include "platform/draw/draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/draw/skeleton.h"
#include "tests/support/allocation_counter.h"

namespace snack {

// Checks animator playback, the sampling of keys, the documented scene examples and the drawing of
// skeleton parts. The small builders make keys, tracks and states; AnimatorTest puts them on an
// inactive character, a test adjusts them, activate() brings the animator to life and run() steps
// the engine so that poses can be read from the bones. AnimationDocTest goes through the scene
// loader instead. The PrintTo overloads sit in snack itself, next to their types, because
// googletest finds them by argument-dependent lookup, which does not look through the unnamed
// namespace below.
void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
void PrintTo(Color c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

namespace {

constexpr float kFrame = 1.0f / 60;

// The builders fill the one field their property reads and leave the others at their defaults:
// value serves rotation and active, xy serves position and scale.
AnimKey valueKey(float time, float value) {
  AnimKey k;
  k.time = time;
  k.value = value;
  return k;
}
AnimKey xyKey(float time, Vec2 xy) {
  AnimKey k;
  k.time = time;
  k.xy = xy;
  return k;
}
// The key stores the address of the sprite, so the asset must stay in place for as long as a state
// using it may play.
AnimKey spriteKey(float time, const SpriteAsset* sprite) {
  AnimKey k;
  k.time = time;
  k.sprite = sprite;
  return k;
}
AnimKey colorKey(float time, Color color) {
  AnimKey k;
  k.time = time;
  k.color = color;
  return k;
}
AnimTrack track(std::string path, std::string property, std::vector<AnimKey> keys) {
  return AnimTrack{std::move(path), std::move(property), std::move(keys)};
}
AnimState state(std::string name, float length, bool loop, std::vector<AnimTrack> tracks = {}) {
  return AnimState{std::move(name), length, loop, std::move(tracks)};
}

// Returned by value: keep the result in a named variable or member before taking its address for a
// key or a renderer.
SpriteAsset spriteNamed(const char* path, float w = 100, float h = 100) {
  SpriteAsset s;
  s.path = path;
  s.width = w;
  s.height = h;
  return s;
}

// A character: Kid with bones Body, ArmLeft, ArmRight and Head/Face, and an animator on Kid that
// is set up while Kid is inactive (as a scene or a template delivers it).
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine.log().keepInMemory(true);
    kid = engine.createObject("Kid");
    kid->setActive(false);
    body = engine.createObject("Body", kid);
    armLeft = engine.createObject("ArmLeft", kid);
    armRight = engine.createObject("ArmRight", kid);
    head = engine.createObject("Head", kid);
    face = engine.createObject("Face", head);
    faceSprite = face->addComponent<SpriteRenderer>();
    faceSprite->sprite = &idleFace;
    anim = kid->addComponent<Animator>();
    // Kid_IDLE turns Head by 10 degrees a second, which the expected rotations below build on.
    // Kid_ANGRY has single keys at time 0, so its pose is constant from the first frame. The two
    // states share no target, so a change of state shows both the new pose and the return of the
    // old one to rest.
    anim->states = {
        state("Kid_IDLE", 2, true, {track("Head", "rotation", {valueKey(0, 0), valueKey(2, 20)})}),
        state("Kid_ANGRY", 1, true,
              {track("ArmLeft", "rotation", {valueKey(0, -150)}), track("ArmRight", "rotation", {valueKey(0, 150)}),
               track("Head/Face", "sprite", {spriteKey(0, &angryFace)})})};
    anim->defaultState = "Kid_IDLE";
  }
  // The animator is created and enters its first state here, before a step has run, so changes to
  // states, parameters or the rest pose belong before this call.
  void activate() { kid->setActive(true); }
  void run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  size_t errorLines() {
    size_t n = 0;
    // rfind with position 0 can match only at the start of the line, so this is a starts-with
    // test, and its bool adds 0 or 1 to the count.
    for (const std::string& line : engine.log().lines()) n += line.rfind("ERROR: ", 0) == 0;
    return n;
  }

  Engine engine{EngineConfig{}};
  SpriteAsset idleFace = spriteNamed("face_idle.svg"), angryFace = spriteNamed("face_angry.svg");
  // The engine owns these objects and the tests merely point at them; after engine.destroy a
  // pointer here must not be used again.
  GameObject *kid, *body, *armLeft, *armRight, *head, *face;
  SpriteRenderer* faceSprite;
  Animator* anim;
};

// --- States -------------------------------------------------------------------------------------

TEST_F(AnimatorTest, CreationEntersTheDefaultStateAndItAdvancesOnGameTime) {
  activate();
  EXPECT_EQ(anim->currentState(), "Kid_IDLE");
  EXPECT_EQ(anim->stateTime(), 0);
  run(30);
  // 30 frames of 1/60 s make 0.5 s, and Head turns 20 degrees in 2 s, so it stands at 5.
  EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(head->localRotation(), 5, 1e-3f);
}

TEST_F(AnimatorTest, AnEmptyDefaultStateMeansTheFirstState) {
  anim->defaultState.clear();
  // The swap puts Kid_ANGRY first, so the test cannot pass just because the fixture's usual
  // default, Kid_IDLE, was entered.
  std::swap(anim->states[0], anim->states[1]);
  activate();
  EXPECT_EQ(anim->currentState(), "Kid_ANGRY");
}

// A customer requests its state every frame while its patience is in a band.
TEST_F(AnimatorTest, PlayingTheStateAlreadyPlayingDoesNotRestartIt) {
  activate();
  run(30);
  // If play restarted the state, its time would never get beyond one frame. Instead 30 + 30 frames
  // add up to 1 s and 10 degrees.
  for (int i = 0; i < 30; ++i) {
    anim->play("Kid_IDLE");
    run(1);
  }
  EXPECT_NEAR(anim->stateTime(), 1.0f, 1e-4f);
  EXPECT_NEAR(head->localRotation(), 10, 1e-3f);

  anim->play("Kid_ANGRY");
  EXPECT_EQ(anim->currentState(), "Kid_ANGRY");
  EXPECT_EQ(anim->stateTime(), 0);
  anim->play("Kid_IDLE");  // another state: restarts from 0
  EXPECT_EQ(anim->stateTime(), 0);
}

TEST_F(AnimatorTest, AnUnknownStateLogsOneErrorPerNameAndChangesNothing) {
  activate();
  run(10);
  for (int i = 0; i < 5; ++i) {
    anim->play("Kid_SAD");
    run(1);
  }
  // Five requests for the same unknown name leave one line, so a caller that asks every frame does
  // not flood the log.
  ASSERT_EQ(errorLines(), 1u);
  const std::string& line = engine.log().lines().back();
  EXPECT_NE(line.find("Kid"), std::string::npos) << line;
  EXPECT_NE(line.find("'Kid_SAD'"), std::string::npos) << line;
  EXPECT_EQ(anim->currentState(), "Kid_IDLE");
  // The 10 frames before and the 5 during the failed requests all count: the playing state went on
  // undisturbed.
  EXPECT_NEAR(anim->stateTime(), 15 * kFrame, 1e-4f);

  anim->play("Kid_HAPPY");
  EXPECT_EQ(errorLines(), 2u);
}

TEST_F(AnimatorTest, ALoopWrapsAtItsLengthAndAOneShotHoldsItsEnd) {
  const struct {
    bool loop;
    float time;      // after 2.5 s of a 2 s state
    float rotation;  // of Head, keyed 0 -> 20 over 2 s
  } cases[] = {{true, 0.5f, 5}, {false, 2, 20}};
  // Ten steps of 0.25 s reach 2.5 s. The loop wraps to 2.5 - 2 = 0.5 s, a quarter of the turn, or
  // 5 degrees; the one-shot stops at its length of 2 s with Head at the last key, 20.
  for (auto c : cases) {
    SCOPED_TRACE(c.loop);
    anim->states[0].loop = c.loop;
    // On the second pass the kid is still active from the first, and without this the activation
    // would change nothing and the old time would run on.
    kid->setActive(false);
    activate();  // enabling again restarts the default state
    run(10, 0.25f);
    EXPECT_NEAR(anim->stateTime(), c.time, 1e-4f);
    EXPECT_NEAR(head->localRotation(), c.rotation, 1e-3f);
  }
}

// --- Parameters and transitions -----------------------------------------------------------------

TEST_F(AnimatorTest, TransitionsFollowTheParametersSetByTheGame) {
  const struct {
    const char* what;
    std::vector<AnimTransition> transitions;
    bool before, after;  // JuiceMade on the first frame, then on the second
    const char* expected;
  } cases[] = {
      {"from the playing state", {{"Kid_IDLE", "Kid_ANGRY", "JuiceMade", true}}, false, true, "Kid_ANGRY"},
      {"parameter not at its value", {{"Kid_IDLE", "Kid_ANGRY", "JuiceMade", true}}, false, false, "Kid_IDLE"},
      {"taken on false", {{"Kid_IDLE", "Kid_ANGRY", "JuiceMade", false}}, true, false, "Kid_ANGRY"},
      {"from another state", {{"Kid_ANGRY", "Kid_IDLE", "JuiceMade", true}}, false, true, "Kid_IDLE"},
      {"from any state", {{"", "Kid_ANGRY", "JuiceMade", true}}, false, true, "Kid_ANGRY"},
      {"into the playing state is skipped",
       {{"", "Kid_IDLE", "JuiceMade", true}, {"", "Kid_ANGRY", "JuiceMade", true}},
       false,
       true,
       "Kid_ANGRY"},
      {"the first match wins",
       {{"", "Kid_ANGRY", "JuiceMade", true}, {"", "Mixing", "JuiceMade", true}},
       false,
       true,
       "Kid_ANGRY"},
  };
  // In each row the value before fails to trigger a move out of Kid_IDLE, so the first frame
  // proves the starting state and the second shows the effect of the change. Where two transitions
  // match, their listed order decides, except that one leading to the state already playing is
  // passed over and the search goes on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine and animator for each row keep parameter values and states from leaking into
    // the next.
    Engine e{EngineConfig{}};
    GameObject* obj = e.createObject("Blender");
    obj->setActive(false);
    auto* a = obj->addComponent<Animator>();
    a->states = {state("Kid_IDLE", 1, true), state("Kid_ANGRY", 1, true), state("Mixing", 1, true)};
    a->parameters = {"JuiceMade"};
    a->transitions = c.transitions;
    // Set while the object is still inactive: the value must survive activation, or the row taken
    // on false would leave Kid_IDLE on the first frame.
    a->setBool("JuiceMade", c.before);
    obj->setActive(true);
    e.step(kFrame);
    EXPECT_EQ(a->currentState(), "Kid_IDLE");
    a->setBool("JuiceMade", c.after);
    EXPECT_EQ(a->getBool("JuiceMade"), c.after);
    e.step(kFrame);
    EXPECT_EQ(a->currentState(), std::string(c.expected));
  }
}

TEST_F(AnimatorTest, ParametersStartFalseAndUnknownOnesAreReportedOnce) {
  anim->parameters = {"JuiceMade", "Served"};
  activate();
  EXPECT_FALSE(anim->getBool("JuiceMade"));
  EXPECT_FALSE(anim->getBool("Served"));
  anim->setBool("Served", true);
  EXPECT_TRUE(anim->getBool("Served"));
  EXPECT_FALSE(anim->getBool("JuiceMade"));

  // This differs from the declared JuiceMade in case alone, so names must match exactly. Setting
  // an undeclared name does not create it: the read below still gives false.
  anim->setBool("Juicemade", true);
  anim->setBool("Juicemade", true);
  EXPECT_FALSE(anim->getBool("Juicemade"));
  ASSERT_EQ(errorLines(), 1u);
  EXPECT_NE(engine.log().lines().back().find("'Juicemade'"), std::string::npos);
}

// --- Keys ---------------------------------------------------------------------------------------

TEST(AnimKeys, LinearKeysInterpolateAndHoldOutsideTheirRange) {
  // At 0.25 the value is a quarter of the way from 0 to 10, so 2.5; at 2.5 it is halfway from 10
  // to -5, again 2.5. Times -1 and 9 lie outside the keys and give the first and last values, with
  // no extrapolation.
  const std::vector<AnimKey> keys = {valueKey(0, 0), valueKey(1, 10), valueKey(2, 10), valueKey(3, -5)};
  const struct {
    float t, value;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {0.5f, 5}, {1, 10}, {1.5f, 10}, {2.5f, 2.5f}, {3, -5}, {9, -5}};
  for (auto c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(sampleKeys(keys, false, c.t).value, c.value, 1e-5f);
  }
}

TEST(AnimKeys, StepKeysHoldEachKeyUntilTheNext) {
  const SpriteAsset a = spriteNamed("a.svg"), b = spriteNamed("b.svg"), c = spriteNamed("c.svg");
  // The first key is at 0.2 rather than 0, so time 0 tests what comes before it: the first sprite,
  // not null. A key takes over exactly at its own time, as 0.49 gives a and 0.5 gives b.
  const std::vector<AnimKey> keys = {spriteKey(0.2f, &a), spriteKey(0.5f, &b), spriteKey(1, &c)};
  const struct {
    float t;
    const SpriteAsset* sprite;
  } cases[] = {{0, &a}, {0.2f, &a}, {0.49f, &a}, {0.5f, &b}, {0.99f, &b}, {1, &c}, {5, &c}};
  for (auto k : cases) {
    SCOPED_TRACE(k.t);
    EXPECT_EQ(sampleKeys(keys, true, k.t).sprite, k.sprite);
  }
}

TEST(AnimKeys, PairsAndColoursInterpolatePerComponent) {
  // Time 0.5 is a quarter of the 2 s span: x goes from 0 to 0.5 and y from 4 to 3. These fractions
  // are exact in binary, so the comparison can be exact too.
  const AnimKey at = sampleKeys({xyKey(0, {0, 4}), xyKey(2, {2, 0})}, false, 0.5f);
  EXPECT_EQ(at.xy, (Vec2{0.5f, 3}));
  const AnimKey c = sampleKeys({colorKey(0, {0, 0, 0, 1}), colorKey(1, {1, 0.5f, 0, 0})}, false, 0.5f);
  EXPECT_EQ(c.color, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST(AnimKeys, SortingKeepsTheWrittenOrderOfEqualTimes) {
  // The two keys at time 1 are written with value 3 before value 2, so a sort that also compared
  // values, or was not stable, could swap them.
  std::vector<AnimKey> keys = {valueKey(1, 3), valueKey(0, 1), valueKey(1, 2)};
  sortKeys(keys);
  EXPECT_EQ(keys[0].value, 1);
  EXPECT_EQ(keys[1].value, 3);
  EXPECT_EQ(keys[2].value, 2);
}

TEST(AnimKeys, PropertiesAreNamedAsScenesWriteThem) {
  const struct {
    const char* name;
    AnimProperty property;
    bool steps;
  } cases[] = {{"position", AnimProperty::Position, false}, {"rotation", AnimProperty::Rotation, false},
               {"scale", AnimProperty::Scale, false},       {"active", AnimProperty::Active, true},
               {"sprite", AnimProperty::Sprite, true},      {"color", AnimProperty::Color, false}};
  // The names are checked in both directions, so parsing and printing cannot drift apart. Active
  // and sprite step because there is nothing between two sprites or between on and off.
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseAnimProperty(c.name), c.property);
    EXPECT_STREQ(animPropertyName(c.property), c.name);
    EXPECT_EQ(stepsBetweenKeys(c.property), c.steps);
  }
  // Matching is case-sensitive; a wrong name gives Unknown instead of the nearest property.
  EXPECT_EQ(parseAnimProperty("Rotation"), AnimProperty::Unknown);
}

// --- Tracks on objects --------------------------------------------------------------------------

TEST_F(AnimatorTest, EveryPropertyReachesItsTarget) {
  // Position and scale keys hold just x and y. The unusual z values here would show a track that
  // overwrote z with 0 or 1.
  body->setLocalPosition({0, 0, 3});
  body->setLocalScale({1, 1, 2});
  auto* bodyPart = body->addComponent<SkeletonPart>();
  anim->states = {state("All", 1, false,
                        {track("Body", "position", {xyKey(0, {0, 0}), xyKey(1, {2, -4})}),
                         track("Body", "scale", {xyKey(0, {1, 1}), xyKey(1, {3, 0})}),
                         track("Head", "rotation", {valueKey(0, 0), valueKey(1, 90)}),
                         track("Body", "color", {colorKey(0, {1, 1, 1, 1}), colorKey(1, {0, 1, 0, 0})}),
                         track("Body", "sprite", {spriteKey(0, &idleFace), spriteKey(0.5f, &angryFace)}),
                         track("ArmLeft", "active", {valueKey(0, 1), valueKey(0.5f, 0)})})};
  anim->defaultState = "All";
  activate();
  // At a quarter of the 1 s state, position is (0.5, -1), scale is 1 + 0.25 * 2 = 1.5 by 1 - 0.25
  // = 0.75, and red, blue and alpha differ by a quarter from their first keys. The stepping tracks
  // still hold their first key.
  run(1, 0.25f);
  EXPECT_EQ(body->localPosition(), (Vec3{0.5f, -1, 3}));  // z kept
  EXPECT_EQ(body->localScale(), (Vec3{1.5f, 0.75f, 2}));
  EXPECT_NEAR(head->localRotation(), 22.5f, 1e-4f);
  EXPECT_EQ(bodyPart->color(), (Color{0.75f, 1, 0.75f, 0.75f}));
  EXPECT_EQ(bodyPart->sprite, &idleFace);
  EXPECT_TRUE(armLeft->activeSelf());
  // The time is now 0.75 s, past the keys at 0.5, so the sprite has changed and the value 0 has
  // switched ArmLeft off.
  run(1, 0.5f);
  EXPECT_EQ(bodyPart->sprite, &angryFace);
  EXPECT_FALSE(armLeft->activeSelf());
  EXPECT_EQ(errorLines(), 0u);
}

// A sprite track drives whichever picture component its target has.
TEST_F(AnimatorTest, SpriteKeysGoToASpriteRendererAnImageOrASkeletonPart) {
  GameObject* a = engine.createObject("A", kid);
  GameObject* b = engine.createObject("B", kid);
  GameObject* c = engine.createObject("C", kid);
  auto* renderer = a->addComponent<SpriteRenderer>();
  auto* image = b->addComponent<Image>();
  auto* part = c->addComponent<SkeletonPart>();
  anim->states = {
      state("Swap", 1, false,
            {track("A", "sprite", {spriteKey(0, &angryFace)}), track("B", "sprite", {spriteKey(0, &angryFace)}),
             track("C", "sprite", {spriteKey(0, &angryFace)})})};
  anim->defaultState = "Swap";
  activate();
  run(1);
  EXPECT_EQ(renderer->sprite, &angryFace);
  EXPECT_EQ(image->sprite, &angryFace);
  EXPECT_EQ(part->sprite, &angryFace);
}

TEST_F(AnimatorTest, LeavingAStatePutsWhatTheNextOneDoesNotKeyBackToRest) {
  // A rest value other than 0 tells a return to the object's own pose from a plain reset to zero.
  // It is set before activation so that the animator finds it there.
  armLeft->setLocalRotation(-10);  // the rest pose
  activate();
  run(1);
  anim->play("Kid_ANGRY");
  run(1);
  EXPECT_EQ(armLeft->localRotation(), -150);
  EXPECT_EQ(faceSprite->sprite, &angryFace);
  anim->play("Kid_IDLE");
  run(1);
  EXPECT_EQ(armLeft->localRotation(), -10);
  EXPECT_EQ(armRight->localRotation(), 0);
  EXPECT_EQ(faceSprite->sprite, &idleFace);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorWrites) {
  activate();
  run(30);
  anim->setEnabled(false);
  // Both values are read before the state is changed and checked to be non-zero below, so the test
  // knows the animator was really running before it was turned off.
  const float time = anim->stateTime(), rotation = head->localRotation();
  // No key of the fixture gives 77, so a write by the disabled animator would show.
  head->setLocalRotation(77);
  anim->play("Kid_ANGRY");  // requested while off: kept for the enable
  run(30);
  EXPECT_EQ(head->localRotation(), 77);
  EXPECT_EQ(armLeft->localRotation(), 0);
  // The request has already replaced the state and its time, but the 30 frames since have not
  // advanced it.
  EXPECT_EQ(anim->stateTime(), 0);
  EXPECT_NE(time, 0);
  EXPECT_NE(rotation, 0);

  anim->setEnabled(true);
  // Enabling enters the requested state at once; the arm is read after a further step, when the
  // tracks have been applied.
  EXPECT_EQ(anim->currentState(), "Kid_ANGRY");
  run(1);
  EXPECT_EQ(armLeft->localRotation(), -150);

  // The earlier request was used up by the first enable, so this second round falls back to the
  // default state.
  anim->setEnabled(false);
  anim->setEnabled(true);  // nothing requested while off: the default state again
  EXPECT_EQ(anim->currentState(), "Kid_IDLE");
}

// A component that plays a state when it is created may run before the animator is created.
TEST_F(AnimatorTest, AStatePlayedBeforeTheAnimatorIsCreatedWins) {
  // The kid is still inactive here, so the request has to be kept until activation, where it takes
  // precedence over defaultState.
  anim->play("Kid_ANGRY");
  activate();
  EXPECT_EQ(anim->currentState(), "Kid_ANGRY");
}

TEST_F(AnimatorTest, ATrackWhoseTargetWasDestroyedIsSkipped) {
  // With this ArmLeft is the target of two tracks of the state, rotation and scale, and both must
  // cope with its loss.
  anim->states[1].tracks.push_back(track("ArmLeft", "scale", {xyKey(0, {2, 2})}));
  activate();
  anim->play("Kid_ANGRY");
  run(1);
  engine.destroy(armLeft);
  run(5);
  // Leaving the state normally puts its targets back to rest, so this step covers the restore with
  // a target that no longer exists.
  anim->play("Kid_IDLE");
  run(2);
  anim->play("Kid_ANGRY");  // entering again retries the stale binding: still nothing there
  run(2);
  EXPECT_EQ(kid->findChild("ArmLeft"), nullptr);
  EXPECT_EQ(armRight->localRotation(), 150);
  // A target that was there and was later destroyed is not an error, unlike a path that never led
  // anywhere, which is reported in the test of scene paths below.
  EXPECT_EQ(errorLines(), 0u);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnBonesNotTheOriginals) {
  // The original runs first, so its tracks already point at its own bones; the copy must look its
  // paths up again beneath itself, or it would move the original's arms.
  activate();
  run(1);
  GameObject* copy = engine.instantiate(*kid);
  auto* copyAnim = copy->getComponent<Animator>();
  ASSERT_NE(copyAnim, nullptr);
  copyAnim->play("Kid_ANGRY");
  run(2);
  EXPECT_EQ(copy->findChild("ArmLeft")->localRotation(), -150);
  EXPECT_EQ(copy->findChild("Head/Face")->getComponent<SpriteRenderer>()->sprite, &angryFace);
  EXPECT_EQ(armLeft->localRotation(), 0);
  EXPECT_EQ(faceSprite->sprite, &idleFace);
  EXPECT_EQ(anim->currentState(), "Kid_IDLE");
}

TEST_F(AnimatorTest, ScenePathsWithNothingThereAreReportedByName) {
  // One track has a good property on a missing object and the other a bad property on an existing
  // object. Each is reported once although three frames run.
  anim->states[0].tracks.push_back(track("Head/Fase", "rotation", {valueKey(0, 1)}));
  anim->states[0].tracks.push_back(track("Head", "wobble", {valueKey(0, 1)}));
  activate();
  run(3);
  ASSERT_EQ(errorLines(), 2u);
  // The two lines are joined because the test does not depend on which error comes first.
  const std::string all = engine.log().lines()[0] + engine.log().lines()[1];
  EXPECT_NE(all.find("'wobble'"), std::string::npos) << all;
  EXPECT_NE(all.find("'Head/Fase'"), std::string::npos) << all;
  // Three frames at 10 degrees a second give 0.5 degrees: the faulty tracks do not stop the good
  // one in the same state.
  EXPECT_NEAR(head->localRotation(), 3 * kFrame * 10, 1e-3f);  // the rest plays on
}

TEST_F(AnimatorTest, ARunningAnimatorAllocatesNothingPerFrame) {
  // Both states are entered and stepped before counting starts, so allocations made once on first
  // use are not charged to the steady frames.
  activate();
  run(3);
  anim->play("Kid_ANGRY");
  run(3);
  gAllocations = 0;
  // Counting covers the loop alone and is switched off before the expectation, whose own
  // allocations would otherwise be counted.
  gCountAllocations = true;
  for (int i = 0; i < 30; ++i) {
    anim->play("Kid_ANGRY");
    // This fixture declares no parameters, so the read takes the path for an unknown name, which
    // must not allocate either.
    anim->getBool("JuiceMade");
    engine.step(kFrame);
  }
  gCountAllocations = false;
  EXPECT_EQ(gAllocations, 0);
}

// --- Scene data ---------------------------------------------------------------------------------

// The examples of docs/animation.md, so that what scene authors copy loads and plays.
class AnimationDocTest : public ::testing::Test {
 protected:
  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = SNACK_SOURCE_DIR "/assets";
    return c;
  }
  AnimationDocTest() { engine.log().keepInMemory(true); }
  static std::vector<std::string> jsonBlocks() {
    std::ifstream in(SNACK_SOURCE_DIR "/docs/animation.md");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> blocks;
    const std::string doc = text.str(), open = "```json\n", close = "```";
    // Each turn copies the text between an opening json fence and the next closing one, then
    // searches on from there; a closing fence has no json after it and so is not taken for an
    // opening. An unclosed block runs to the end of the text and ends the loop, and an unreadable
    // document gives no blocks.
    for (size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at)) {
      at += open.size();
      const size_t end = doc.find(close, at);
      blocks.push_back(doc.substr(at, end - at));
      at = end;
    }
    return blocks;
  }
  // Wraps one object from the document in a scene of its own and adds it to the active scene. The
  // new object is the last root, which is what is returned; a load error fails the test and gives
  // null, so callers check before use.
  GameObject* load(const std::string& object) {
    SceneLoader loader(engine);
    SceneError error;
    if (!loader.loadText(engine.activeScene(), "{\"objects\": [" + object + "]}", "animation.md", &error)) {
      ADD_FAILURE() << error.text();
      return nullptr;
    }
    return engine.activeScene().root(engine.activeScene().rootCount() - 1);
  }

  Engine engine{config()};
};

TEST_F(AnimationDocTest, TheCustomerExampleLoadsBreathesAndTurnsAngry) {
  const std::vector<std::string> blocks = jsonBlocks();
  // The tests pick the blocks by position, the customer first and the station second, so another
  // json block in the document needs a change here.
  ASSERT_EQ(blocks.size(), 2u);
  GameObject* kid = load(blocks[0]);
  ASSERT_NE(kid, nullptr);
  auto* anim = kid->getComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->states.size(), 2u);
  EXPECT_EQ(anim->currentState(), "Kid_IDLE");

  engine.step(0.5f);
  // The expected numbers in this test come from the keys in the document, so the two have to be
  // changed together.
  EXPECT_NEAR(kid->findChild("Body")->localScale().y, 1.02f, 1e-4f);
  EXPECT_NEAR(kid->findChild("Head")->localPosition().y, 0.535f, 1e-4f);

  auto* face = kid->findChild("Head/Face")->getComponent<SkeletonPart>();
  const SpriteAsset* idle = face->sprite;
  anim->play("Kid_ANGRY");
  engine.step(0.15f);
  EXPECT_NEAR(kid->findChild("ArmLeft")->localRotation(), -150, 1e-3f);
  EXPECT_NEAR(kid->findChild("Head")->localRotation(), 4, 1e-3f);
  EXPECT_EQ(face->sprite->path, "customers/kid_face_angry.svg");

  anim->play("Kid_IDLE");
  engine.step(kFrame);
  // Kid_IDLE is entered again, and one frame is enough to bring back the face remembered before
  // the change and the arm's rest angle.
  EXPECT_EQ(face->sprite, idle);
  EXPECT_EQ(kid->findChild("ArmLeft")->localRotation(), 0);

  setSortingLayer(*kid, "Character_Layer");
  std::vector<SkeletonPart*> parts;
  kid->getComponentsInChildren(parts, true);
  EXPECT_EQ(parts.size(), 5u);
  for (SkeletonPart* p : parts) EXPECT_EQ(p->sortingLayer, "Character_Layer");
  // The log is kept from the fixture's constructor on, so this covers loading as well as playing:
  // the example must not cause a single line.
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(AnimationDocTest, TheStationExampleReturnsToIdleWhenTheJuiceIsMade) {
  // at() throws if the block is missing, so the test fails there instead of reading past the end.
  GameObject* blender = load(jsonBlocks().at(1));
  ASSERT_NE(blender, nullptr);
  auto* anim = blender->getComponent<Animator>();
  GameObject* jar = blender->findChild("Jar");
  GameObject* pour = blender->findChild("Pour");

  anim->play("MixingAnimation");
  anim->setBool("JuiceMade", false);
  engine.step(0.05f);
  EXPECT_TRUE(pour->activeSelf());
  EXPECT_NEAR(jar->localPosition().x, 0.015f, 1e-4f);
  EXPECT_LT(jar->getComponent<SpriteRenderer>()->color().g, 1);

  // The parameter is false while the mixing runs and turns true here. The single step that follows
  // must both take the transition and put the jar's place, its colour and the pour back to rest.
  anim->setBool("JuiceMade", true);
  engine.step(kFrame);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_FALSE(pour->activeSelf());
  EXPECT_EQ(jar->localPosition().x, 0);
  EXPECT_EQ(jar->getComponent<SpriteRenderer>()->color(), (Color{}));
  EXPECT_TRUE(engine.log().lines().empty());
}

// --- Skeleton parts -----------------------------------------------------------------------------

TEST(SkeletonPartTest, APartDrawsTheQuadASpriteRendererDraws) {
  // Unequal sides and a pivot away from the centre make mistakes visible: swapped axes change the
  // size, and a pivot that is ignored, or not turned and scaled with the bone, moves the centre.
  SpriteAsset sprite = spriteNamed("part.svg", 60, 110);
  sprite.pivot = {0.5f, 1};
  const struct {
    const char* what;
    Vec3 scale;
    float rotation;
    bool flipX, flipY;
    Vec2 size;
  } cases[] = {{"plain", {1, 1, 1}, 0, false, false, {}},
               {"turned", {1, 1, 1}, 40, false, false, {}},
               {"flipped", {1, 1, 1}, 0, true, true, {}},
               {"mirrored by scale", {-2, 1, 1}, 0, false, false, {}},
               {"sized", {1, 0.5f, 1}, -30, true, false, {1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine{EngineConfig{}};
    GameObject* bone = engine.createObject("Bone");
    bone->setLocalPosition({1, 2, 0});
    bone->setLocalScale(c.scale);
    bone->setLocalRotation(c.rotation);
    // Both objects hang from the same bone without a transform of their own, so differences
    // between their quads can come only from the two components.
    GameObject* a = engine.createObject("A", bone);
    GameObject* b = engine.createObject("B", bone);
    auto* renderer = a->addComponent<SpriteRenderer>();
    auto* part = b->addComponent<SkeletonPart>();
    for (auto* s : {&renderer->sprite, &part->sprite}) *s = &sprite;
    renderer->flipX = part->flipX = c.flipX;
    renderer->flipY = part->flipY = c.flipY;
    renderer->size = part->size = c.size;
    renderer->sortingLayer = part->sortingLayer = "Character_Layer";
    renderer->sortingOrder = part->sortingOrder = 3;
    // Only the part is tinted, so its colour is checked against this value below, while the other
    // fields are compared with the renderer's command.
    part->setColor({1, 0, 0, 1});

    DrawList list;
    buildDrawList(engine, list);
    ASSERT_EQ(list.commands().size(), 2u);
    // Layer and order are equal, so the commands are expected in the order the objects were
    // created; the source check below confirms that the second is the part's.
    const DrawCommand& r = list.commands()[0];
    const DrawCommand& p = list.commands()[1];
    EXPECT_EQ(p.source, b->handle());
    EXPECT_EQ(p.center, r.center);
    EXPECT_EQ(p.size, r.size);
    EXPECT_EQ(p.rotation, r.rotation);
    EXPECT_EQ(p.flipX, r.flipX);
    EXPECT_EQ(p.flipY, r.flipY);
    EXPECT_EQ(p.layer, r.layer);
    EXPECT_EQ(p.order, r.order);
    EXPECT_EQ(p.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(part->bounds().min, renderer->bounds().min);
    EXPECT_EQ(part->bounds().max, renderer->bounds().max);
  }
}

TEST(SkeletonPartTest, SetSortingLayerReachesEveryPartOfTheCharacterOnly) {
  Engine engine{EngineConfig{}};
  GameObject* customer = engine.createObject("Customer");
  GameObject* arm = engine.createObject("Arm", customer);
  GameObject* hand = engine.createObject("Hand", arm);
  GameObject* angryFace = engine.createObject("AngryFace", customer);
  angryFace->setActive(false);  // shown later by the animator
  GameObject* neighbour = engine.createObject("Neighbour");
  auto* own = customer->addComponent<SkeletonPart>();
  auto* handPart = hand->addComponent<SkeletonPart>();
  auto* hidden = angryFace->addComponent<SkeletonPart>();
  auto* disabled = arm->addComponent<SkeletonPart>();
  disabled->setEnabled(false);
  // This renderer sits inside the character, on the same object as a part, and still keeps its
  // layer: the call changes skeleton parts, not other kinds of picture.
  auto* plainSprite = arm->addComponent<SpriteRenderer>();
  // A part of the right kind but outside the customer's tree, to show that the call stays below
  // the object it is given.
  auto* other = neighbour->addComponent<SkeletonPart>();

  setSortingLayer(*customer, "Character_Layer");
  for (SkeletonPart* p : {own, handPart, hidden, disabled}) EXPECT_EQ(p->sortingLayer, "Character_Layer");
  EXPECT_EQ(plainSprite->sortingLayer, "Default");
  EXPECT_EQ(other->sortingLayer, "Default");
}

TEST(EngineComponents, AnimatorPartsAndParticlesAreKnownByName) {
  Engine engine{EngineConfig{}};
  for (const char* name : {"Animator", "SkeletonPart", "ParticleSystem"}) {
    SCOPED_TRACE(name);
    // The engine is bare and registerGameComponents has not been called, so these types must be
    // registered by the engine itself. The typeName check keeps the name used for creation and the
    // one the component reports the same.
    const std::unique_ptr<Component> made = engine.registry().create(name);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->typeName(), name);
  }
}

}  // namespace
}  // namespace snack
