// The bot's hand on the shared finger: the events of a tap and of a drag frame by frame, and the pace of a whole
// level played by the bot, as its touches reach the engine's input queue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/Hand.h"
#include "autoplay_fixture.h"
#include "platform/core/game_object.h"

namespace snack::test {
namespace {

// Records what the finger sends, frame by frame, with no engine behind it.
class FrameSink final : public TouchSink {
 public:
  void down(Vec2 at) override { events.push_back({TouchEvent::Kind::Down, at, frame, 0}); }
  void move(Vec2 at) override { events.push_back({TouchEvent::Kind::Move, at, frame, 0}); }
  void up(Vec2 at) override { events.push_back({TouchEvent::Kind::Up, at, frame, 0}); }
  std::vector<TouchEvent> events;
  uint64_t frame = 0;
};

// No gesture starts sooner than this after the one before: a human hand's pace.
constexpr double kHumanGap = 0.25;
// No drag moves faster than this, seconds.
constexpr double kShortestDrag = 0.3;

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

Gesture tapAt(Vec2 p) { return {Gesture::Kind::Tap, {p}, 0, nullptr, "tap"}; }
Gesture dragAlong(std::vector<Vec2> path, float seconds) {
  return {Gesture::Kind::Drag, std::move(path), seconds, nullptr, "drag"};
}

struct GestureCase {
  const char* name;
  Gesture gesture;
  bool grabs;        // the press must pick up an item
  bool slips;        // and lands on something else
  uint64_t upFrame;  // the frame of the release (the press is frame 0)
  Vec2 upAt;         // where the finger lifts
  size_t moves;      // moves between press and release
  Vec2 halfway;      // where the finger is at half the drag's time
};

class FingerGestures : public ::testing::TestWithParam<GestureCase> {
 protected:
  Engine engine{EngineConfig{}};
  GameObject* item = engine.createObject("Patty");
  GameObject* other = engine.createObject("Pan");
};

TEST_P(FingerGestures, OneEventPerFrameFromPressToRelease) {
  const GestureCase& c = GetParam();
  FrameSink sink;
  Hand finger(sink);
  Gesture g = c.gesture;
  if (c.grabs) g.grab = item;
  finger.start(g, 0);
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].kind, TouchEvent::Kind::Down);
  EXPECT_TRUE(near(sink.events[0].at, c.gesture.path.front()));
  Vec2 halfway{-1, -1};
  for (sink.frame = 1; !finger.idle() && sink.frame < 200; ++sink.frame) {
    const double now = double(sink.frame) * kFrame;
    finger.step(now, c.slips ? other : item);
    if (std::abs(now - c.gesture.seconds / 2) < kFrame / 2) halfway = sink.events.back().at;
  }
  const TouchEvent& up = sink.events.back();
  EXPECT_EQ(up.kind, TouchEvent::Kind::Up);
  EXPECT_EQ(up.frame, c.upFrame);
  EXPECT_TRUE(near(up.at, c.upAt)) << up.at.x << "," << up.at.y;
  EXPECT_EQ(sink.events.size(), c.moves + 2);
  for (size_t i = 1; i + 1 < sink.events.size(); ++i) {
    EXPECT_EQ(sink.events[i].kind, TouchEvent::Kind::Move);
    EXPECT_EQ(sink.events[i].frame, i) << "one event per frame";
  }
  if (c.moves > 1) {
    EXPECT_TRUE(near(halfway, c.halfway)) << halfway.x << "," << halfway.y;
  }
}

const GestureCase kGestureCases[] = {
    {"Tap", tapAt({100, 200}), false, false, 1, {100, 200}, 0, {}},
    // 0.3 s at 1/60: arrives at frame 18, lifts on frame 19, so the item is seen over its goal once.
    {"StraightDrag", dragAlong({{0, 0}, {300, 0}}, 0.3f), true, false, 19, {300, 0}, 18, {150, 0}},
    // Half the time is half the way along the path, past its corner.
    {"BentDrag", dragAlong({{0, 0}, {100, 0}, {100, 300}}, 0.4f), false, false, 25, {100, 300}, 24, {100, 100}},
    // No time at all: the next frame moves to the end, the one after lifts.
    {"InstantDrag", dragAlong({{10, 10}, {20, 20}}, 0), false, false, 2, {20, 20}, 1, {}},
    // The press picked up something else: let go at once where it began.
    {"SlippedDrag", dragAlong({{10, 10}, {300, 20}}, 0.3f), true, true, 1, {10, 10}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Finger, FingerGestures, ::testing::ValuesIn(kGestureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PaceCase {
  const char* name;
  Gesture first;
  double liftedAt;     // when the first gesture's release goes out
  double nextAllowed;  // the earliest start of the next one
};

class FingerPace : public ::testing::TestWithParam<PaceCase> {};

// A quarter second from press to press, and a moment after a release to see what it did.
TEST_P(FingerPace, ANewGestureWaitsItsTurn) {
  const PaceCase& c = GetParam();
  FrameSink sink;
  Hand finger(sink);
  finger.start(c.first, 0);
  for (sink.frame = 1; !finger.idle(); ++sink.frame) {
    EXPECT_FALSE(finger.ready(double(sink.frame) * kFrame));  // still under way
    finger.step(double(sink.frame) * kFrame, nullptr);
  }
  EXPECT_NEAR(double(sink.frame - 1) * kFrame, c.liftedAt, 1e-4);
  const double early = c.nextAllowed - kFrame;
  EXPECT_FALSE(finger.ready(early));
  finger.start(tapAt({1, 1}), early);  // refused
  EXPECT_EQ(sink.events.back().kind, TouchEvent::Kind::Up);
  EXPECT_TRUE(finger.ready(c.nextAllowed));
  finger.start(tapAt({1, 1}), c.nextAllowed);
  EXPECT_EQ(sink.events.back().kind, TouchEvent::Kind::Down);
}

const PaceCase kPaceCases[] = {
    // A tap lifts after one frame: the quarter second between presses decides.
    {"AfterATap", tapAt({5, 5}), kFrame, kHumanGap},
    // A 0.3 s drag lifts at 19 frames: the pause after the lift decides.
    {"AfterADrag", dragAlong({{0, 0}, {50, 0}}, 0.3f), 19 * kFrame, 19 * kFrame + Hand::kReaction},
};

INSTANTIATE_TEST_SUITE_P(Finger, FingerPace, ::testing::ValuesIn(kPaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PacedLevel {
  const char* name;
  std::string scene;
  double pace = 1;  // the player's delays, times a skilled player's
};

class LevelPace : public AutoplayFixture, public ::testing::WithParamInterface<PacedLevel> {};

// Every touch the bot makes in a whole level: one gesture at a time (a press, moves, a release),
// one phase change per frame, presses at least a quarter second apart and drags at least the
// shortest drag's time, both stretched by the pace; a press follows a release only after the
// reaction time.
TEST_P(LevelPace, TheFingerNeverHurries) {
  const double pace = GetParam().pace;
  load(GetParam().scene, 6);
  if (const std::string missing = missingPlay(engine); !missing.empty())
    GTEST_SKIP() << GetParam().scene << " has " << missing << " yet";
  startBot();
  bot->setPace(pace);
  ASSERT_EQ(bot->pace(), pace);
  ASSERT_TRUE(playUntilQuit(300));
  EXPECT_TRUE(wonOnce());
  const std::vector<TouchEvent>& events = sink.events;
  ASSERT_GT(events.size(), 20u);
  bool held = false, moved = false;
  double lastPress = -1, lastLift = -1;
  uint64_t lastPhaseFrame = 0;
  for (const TouchEvent& e : events) {
    if (e.kind == TouchEvent::Kind::Move) {
      EXPECT_TRUE(held) << "a move with no finger down at " << e.time;
      moved = true;
      continue;
    }
    EXPECT_GT(e.frame, lastPhaseFrame) << "two presses or releases in one frame at " << e.time;
    lastPhaseFrame = e.frame;
    if (e.kind == TouchEvent::Kind::Down) {
      EXPECT_FALSE(held) << "a second finger at " << e.time;
      if (lastPress >= 0) {
        EXPECT_GE(e.time - lastPress, kHumanGap * pace - 1e-6) << "pressed again at " << e.time;
        EXPECT_GE(e.time - lastLift, Hand::kReaction * pace - 1e-6) << "no time to look at " << e.time;
      }
      lastPress = e.time;
      moved = false;
    } else {
      EXPECT_TRUE(held) << "a release with no finger down at " << e.time;
      // A drag that did not slip moves until its time is up, and lifts on the next frame.
      if (moved) {
        EXPECT_GE(e.time - lastPress, kShortestDrag * pace - 1e-6) << "a hurried drag at " << e.time;
      }
      lastLift = e.time;
    }
    held = e.kind == TouchEvent::Kind::Down;
  }
  EXPECT_FALSE(held);
}

const PacedLevel kPacedLevels[] = {
    {"Burger", "4.1.BurgerGamePlayScene"},
    {"Donut", "3.1.DonutGamePlayScene"},
    {"BurgerFixture", fixtureScene("burger_level.json")},
    {"DonutFixture", fixtureScene("donut_level.json")},
    {"BurgerRelaxed", "4.1.BurgerGamePlayScene", 1.67},
    {"DonutFixtureRelaxed", fixtureScene("donut_level.json"), 1.67},
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelPace, ::testing::ValuesIn(kPacedLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snack::test
