// Replay files: parsing with line-numbered faults, target lookup and touch points, and playback
// through the engine's input as a finger would touch.
#include "app/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/input/touch_point.h"
#include "platform/scene/assets.h"
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "tests/support/probe.h"

using namespace snack;
using Kind = ReplayAction::Kind;

namespace {

// Checks replay files in three stages: text to a list of actions or one fault with its line, a
// target name to an object and its touch point, and playback against a small engine scene. The
// playback tests drive the engine one frame of 1/60 s at a time: beforeFrame feeds in what is due,
// the engine steps, and afterFrame follows. They then read the engine's input state and the
// journal that a probe on the Box writes. Times in the replays therefore map to frame numbers, so
// 0.1 s is frame 6.
constexpr float kFrame = 1.0f / 60;

// A parse failure is recorded and an empty Replay returned, so the caller does not read an empty
// optional. The name "r.txt" is what later playback errors quote.
Replay parsed(const std::string& text) {
  std::string error;
  std::optional<Replay> r = Replay::parse(text, "r.txt", &error);
  EXPECT_TRUE(r) << error;
  return r ? std::move(*r) : Replay();
}

// The text also mixes separators and endings: runs of blanks, a tab, a carriage return before one
// line break, and a last line with no line break at all.
TEST(ReplayParseTest, ReadsEveryActionWithItsTimeAndLine) {
  const Replay r = parsed(
      "# a comment line, then a blank one\n"
      "\n"
      "0.5  tap @StartingPage/StartButton      # press and release\n"
      "1.0  down 800 500\n"
      "1.2  move 900.5 -20\n"
      "1.4  up\n"
      "2.0  drag @PattyPan1/Patty @:CoinBundleScript 0.5\n"
      "3.0  back\n"
      "4.0  screenshot \"shots/the kitchen.png\"\n"
      "4.0\ttap @\"Main Camera\"\r\n"
      "9    quit");
  const auto& a = r.actions();
  // Fatal, because the loop and the checks below index up to a[8].
  ASSERT_EQ(a.size(), 9u);
  const Kind kinds[] = {Kind::Tap,  Kind::Down,       Kind::Move, Kind::Up,  Kind::Drag,
                        Kind::Back, Kind::Screenshot, Kind::Tap,  Kind::Quit};
  const double times[] = {0.5, 1.0, 1.2, 1.4, 2.0, 3.0, 4.0, 4.0, 9.0};
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].kind, kinds[i]) << i;
    EXPECT_DOUBLE_EQ(a[i].time, times[i]) << i;
    EXPECT_EQ(a[i].line, int(i) + 3) << i;
  }
  EXPECT_EQ(a[0].target, "StartingPage/StartButton");
  EXPECT_EQ(a[1].point, (Vec2{800, 500}));
  // Points outside the canvas are accepted: a finger may slide off its edge.
  EXPECT_EQ(a[2].point, (Vec2{900.5f, -20}));
  EXPECT_EQ(a[4].target, "PattyPan1/Patty");
  // The '@' is dropped from a stored target, but the ':' stays, since it tells a lookup by type
  // from one by name.
  EXPECT_EQ(a[4].target2, ":CoinBundleScript");
  EXPECT_FLOAT_EQ(a[4].seconds, 0.5f);
  EXPECT_EQ(a[6].file, "shots/the kitchen.png");  // quotes keep the blank
  EXPECT_EQ(a[7].target, "Main Camera");
}

TEST(ReplayParseTest, FaultsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0 tap @A\nsoon tap @A", "replay r.txt:2: expected a time in seconds (0 or more) first, not 'soon'"},
      {"-1 back", "replay r.txt:1: expected a time in seconds (0 or more) first, not '-1'"},
      {"\n\n2 back\n1 back", "replay r.txt:4: time 1 comes before the time of an earlier line"},
      {"1", "replay r.txt:1: an action must follow the time"},
      {"1 # only a comment after the time", "replay r.txt:1: an action must follow the time"},
      {"1 press @A",
       "replay r.txt:1: unknown action 'press' (known: back, down, drag, move, quit, screenshot, tap, up)"},
      {"1 tap", "replay r.txt:1: expected tap @TARGET"},
      {"1 tap @A @B", "replay r.txt:1: expected tap @TARGET"},
      {"1 tap A", "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not 'A'"},
      {"1 tap @", "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not '@'"},
      {"1 tap @:", "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not '@:'"},
      {"1 down 10", "replay r.txt:1: expected down X Y"},
      {"1 down 10 y", "replay r.txt:1: expected canvas pixels X Y, not '10 y'"},
      {"1 move inf 3", "replay r.txt:1: expected canvas pixels X Y, not 'inf 3'"},
      // Finite as a double, infinite as the float a touch carries: no finger is there.
      {"1 move 1e39 0", "replay r.txt:1: canvas pixels X Y lie within +-100000, not '1e39 0'"},
      {"1 down 0 -100001", "replay r.txt:1: canvas pixels X Y lie within +-100000, not '0 -100001'"},
      {"1 drag @A @B 1e39", "replay r.txt:1: expected the drag's duration in seconds (0 or more), not '1e39'"},
      {"1 up now", "replay r.txt:1: expected up"},
      {"1 drag @A @B", "replay r.txt:1: expected drag @FROM @TO SECONDS"},
      {"1 drag @A B 1", "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not 'B'"},
      {"1 drag @A @B -1", "replay r.txt:1: expected the drag's duration in seconds (0 or more), not '-1'"},
      {"1 screenshot", "replay r.txt:1: expected screenshot FILE"},
      {"1 screenshot \"\"", "replay r.txt:1: the screenshot file name is empty"},
      {"1 screenshot \"a.png", "replay r.txt:1: a quote is not closed"},
      {"1 quit now", "replay r.txt:1: expected quit"},
      // Bytes a terminal would act on, or that are no UTF-8, are shown escaped, never echoed raw.
      {"1 \x1b[2Jwipe @A", "replay r.txt:1: unknown action '\\x1b[2Jwipe' (known: back, down, drag, move, quit, screenshot, tap, up)"},
      {"1 tap \xff\xfe\xc2\x9b", "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not '\\xff\\xfe\\xc2\\x9b'"},
      {"1 tap caf\xc3\xa9\\", "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not 'caf\xc3\xa9\\\\'"},
  };
  for (const Case& c : cases) {
    // A new string for each row, so a message left from the row before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(Replay::parse(c.text, "r.txt", &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// A message quotes a short excerpt of the input, never a whole field of megabytes.
TEST(ReplayParseTest, AHugeFieldIsQuotedAsAnExcerpt) {
  // 10 << 20 is 10485760, the number of x's. The '@' is cut off again below, which makes the field
  // an invalid target of exactly that length.
  const std::string field = "@" + std::string(10 << 20, 'x');
  std::string error;
  EXPECT_FALSE(Replay::parse("1 tap " + field.substr(1) + "\n", "r.txt", &error));
  // The excerpt is 37 letters and three dots, 40 characters together, followed by the field's full
  // length.
  EXPECT_EQ(error, "replay r.txt:1: expected a target @NAME, @PATH/TO/OBJECT or @:Type, not '" + std::string(37, 'x') +
                       "... (10485760 characters)'");
}

TEST(ReplayParseTest, AnUnreadableFileIsAFault) {
  std::string error;
  EXPECT_FALSE(Replay::load("/nonexistent/replay.txt", &error));
  // No line number appears in these messages, since the fault lies with the file and not with a
  // line of it.
  EXPECT_EQ(error, "replay /nonexistent/replay.txt: cannot read: No such file or directory");
  EXPECT_FALSE(Replay::load("/tmp", &error));
  EXPECT_EQ(error, "replay /tmp: cannot read: it is a folder");
  // An endless source is cut off instead of filling the memory.
  EXPECT_FALSE(Replay::load("/dev/zero", &error));
  EXPECT_EQ(error, "replay /dev/zero: cannot read: larger than the limit of 32 MiB");
}

TEST(ReplayParseTest, LoadReadsAFile) {
  const std::string path = ::testing::TempDir() + "replay_load_test.txt";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before load opens it. Opening it again further down empties it first.
  std::ofstream(path) << "0.25 back\n0.5 bogus\n";
  std::string error;
  EXPECT_FALSE(Replay::load(path, &error));
  EXPECT_EQ(error,
            "replay " + path + ":2: unknown action 'bogus' (known: back, down, drag, move, quit, screenshot, tap, up)");
  std::ofstream(path) << "0.25 back\n";
  std::optional<Replay> r = Replay::load(path, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->actions().size(), 1u);
}

// A scene with one object for each way of finding a touch point. The camera sees x -7.68..7.68,
// y -5.12..5.12 on the 1536 x 1024 headless screen, 100 px a unit, so world (0, 0) is (768, 512).
struct ReplayScene : ::testing::Test {
  // Declared before the engine and so destroyed after it: the probe's journal is still there while
  // the engine is torn down.
  std::vector<std::string> journal;
  Engine engine{EngineConfig{}};
  // The sprite renderer is given this asset's address, so it is a member and not a local of the
  // constructor.
  SpriteAsset picture;  // 200 x 100 design px, pivot at its bottom-left corner
  GameObject* box = nullptr;
  GameObject* plain = nullptr;

  ReplayScene() {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();

    GameObject* hidden = engine.createObject("Box");  // same name, but inactive: never a target
    hidden->addComponent<BoxCollider>();
    hidden->setActive(false);

    box = engine.createObject("Box");
    box->setLocalPosition({1, 2, 0});
    // The offset moves the collider's centre to world (1.5, 2). At 100 px a unit with y pointing
    // up, that is 768 + 150 and 512 - 200, the point (918, 312) used throughout the tests.
    box->addComponent<BoxCollider>()->offset = {0.5f, 0};
    test::addProbe(*box, journal);

    picture.path = "picture.svg";
    picture.width = 200;
    picture.height = 100;
    picture.pivot = {0, 0};
    picture.pixelsPerUnit = 100;
    GameObject* pic = engine.createObject("Pic");
    // The picture is 2 x 1 units and grows up and right from its corner pivot, so its centre is
    // (-1, -0.5) in the world and (668, 562) on the screen.
    pic->setLocalPosition({-2, -1, 0});
    pic->addComponent<SpriteRenderer>()->sprite = &picture;

    GameObject* canvas = engine.createObject("Canvas");
    canvas->setLocalPosition({50, 50, 0});  // ignored: a screen canvas sits on the canvas centre
    canvas->addComponent<Canvas>();
    GameObject* panel = engine.createObject("Panel", canvas);
    // The y axis points up here but down on the screen: 768 - 300 and 512 + 200 give (468, 712).
    panel->setLocalPosition({-300, -200, 0});  // reference px from the canvas centre, y up
    panel->addComponent<Image>();

    plain = engine.createObject("Plain");
    plain->setLocalPosition({-3, 0, 0});
    GameObject* plate = engine.createObject("Plate");
    engine.createObject("Bun", plate)->setLocalPosition({0, 1, 0});
    engine.createObject("Lid", plate);
  }

  // Picks the touch entries out of the journal in their order, leaving out whatever else the probe
  // notes.
  std::vector<std::string> touches() const {
    std::vector<std::string> out;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(out), [](const std::string& s) {
      return s.ends_with(".down") || s.ends_with(".drag") || s.ends_with(".up");
    });
    return out;
  }

  // One frame of the run loop, as the runner does it.
  bool frame(Replay& r) {
    // The time passed is that of the frame's end, so an action due at 0.5 s runs in frame 30,
    // which ends then. When playback stops, the engine is not stepped and the frame count stays
    // where it was.
    if (!r.beforeFrame(engine, engine.time().realtimeSinceStartup() + kFrame)) return false;
    engine.step(kFrame);
    r.afterFrame();
    return true;
  }
};

TEST_F(ReplayScene, TargetsResolveToTheCentreOfWhatIsTouched) {
  struct Case {
    const char* target;
    Vec2 screen;
    const char* why;
  };
  const Case cases[] = {
      {"Box", {918, 312}, "collider bounds, offset included; the inactive Box is skipped"},
      {":BoxCollider", {918, 312}, "the first active carrier of the type"},
      {"Pic", {668, 562}, "sprite bounds, around its pivot"},
      {"Panel", {468, 712}, "UI rectangle on the screen canvas"},
      {":Image", {468, 712}, "UI found by type"},
      {"Plain", {468, 512}, "no shape: the position through the camera"},
      {"Plate/*", {768, 412}, "'*' is the first child"},
      {"Plate/Lid", {768, 512}, "a path from a root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    GameObject* obj = findTouchTarget(engine, c.target);
    // Fatal, since the object is dereferenced on the next line.
    ASSERT_NE(obj, nullptr) << c.target;
    std::optional<Vec2> p = touchPointOf(engine, *obj);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, c.screen.x, 1e-3) << c.target;
    EXPECT_NEAR(p->y, c.screen.y, 1e-3) << c.target;
  }
  for (const char* missing : {"Nope", ":NoSuchType", ":Camera ", "Plate/Nope", "Plain/*"})
    EXPECT_EQ(findTouchTarget(engine, missing), nullptr) << missing;
}

TEST_F(ReplayScene, PointsFollowTheLetterbox) {
  // The scene's 1536 px width is centred in 3072, which leaves (3072 - 1536) / 2 = 768 px on each
  // side.
  engine.screen().resize(3072, 1024);  // bars of 768 px left and right, scale 1
  Replay r = parsed("0 down 800 500\n");
  ASSERT_TRUE(frame(r));
  // A replay gives canvas pixels while the input reports screen pixels, so the left bar is added:
  // 800 + 768 = 1568. The two points below shift alike, 468 to 1236 and 918 to 1686.
  EXPECT_EQ(engine.input().touchPosition(), (Vec2{1568, 500}));
  EXPECT_NEAR(touchPointOf(engine, *engine.find("Panel"))->x, 1236, 1e-3);
  EXPECT_NEAR(touchPointOf(engine, *box)->x, 1686, 1e-3);
}

TEST_F(ReplayScene, WorldPointsNeedACamera) {
  engine.destroy(engine.find("Main Camera"));
  engine.step(kFrame);
  std::string why;
  EXPECT_FALSE(touchPointOf(engine, *plain, &why));
  EXPECT_EQ(why, "no camera to see Plain through");
  EXPECT_TRUE(touchPointOf(engine, *engine.find("Panel")));  // screen UI needs none

  // The first action needs no target and runs; the second fails when its point is worked out, and
  // its line and target go in front of the reason.
  Replay r = parsed("0 back\n0.5 tap @Plain\n");
  while (frame(r)) ASSERT_LT(engine.time().frameCount(), 100u);
  EXPECT_EQ(r.error(), "replay r.txt:2: @Plain: no camera to see Plain through");
}

TEST_F(ReplayScene, TapPressesOnOneFrameAndReleasesOnTheNext) {
  Replay r = parsed("0.5 tap @Box\n");
  uint64_t downFrame = 0;
  // Runs until the probe sees the press, keeping the number of the latest frame.
  while (touches().empty()) {
    ASSERT_TRUE(frame(r));
    downFrame = engine.time().frameCount();
  }
  EXPECT_EQ(downFrame, 30u);  // the first frame ending at or after 0.5 s
  EXPECT_TRUE(engine.input().touchBegan());
  // The press alone does not complete the tap: it stays unfinished until the release on the
  // following frame.
  EXPECT_FALSE(r.finished());
  ASSERT_TRUE(frame(r));
  EXPECT_TRUE(engine.input().touchEnded());
  EXPECT_EQ(touches(), (std::vector<std::string>{"Box.down", "Box.up"}));
  EXPECT_TRUE(r.finished());
}

TEST_F(ReplayScene, TapsAtTheSameTimeFollowEachOther) {
  Replay r = parsed("0 tap @Box\n0 tap @Box\n");
  // A tap takes one frame to press and one to release, and the second waits for the first although
  // both are due at 0. That needs four frames, so five leave one spare.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(frame(r));
  EXPECT_EQ(touches(), (std::vector<std::string>{"Box.down", "Box.up", "Box.down", "Box.up"}));
}

TEST_F(ReplayScene, DragReachesItsGoalBeforeReleasing) {
  Replay r = parsed("0 drag @Box @Plain 0.1\n");
  std::vector<Vec2> held;
  while (!engine.input().touchEnded()) {
    ASSERT_TRUE(frame(r));
    ASSERT_LT(engine.time().frameCount(), 20u);
    // Collects the press and each move; the release frame is not held, so the count is 7 and not
    // 8.
    if (engine.input().touchHeld()) held.push_back(engine.input().touchPosition());
  }
  // Pressed at frame 1, on the goal once 0.1 s have passed (frame 7), released at frame 8.
  EXPECT_EQ(engine.time().frameCount(), 8u);
  ASSERT_EQ(held.size(), 7u);
  EXPECT_NEAR(held.front().x, 918, 1e-3);
  EXPECT_NEAR(held.front().y, 312, 1e-3);
  EXPECT_NEAR(held.back().x, 468, 1e-3);
  EXPECT_NEAR(held.back().y, 512, 1e-3);
  // The path runs from x 918 to 468, so a repeated or backward step would show as an x that did
  // not fall.
  for (size_t i = 1; i < held.size(); ++i) EXPECT_LT(held[i].x, held[i - 1].x) << "a step every frame";
  EXPECT_NEAR(engine.input().touchPosition().x, 468, 1e-3);
  const auto t = touches();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front(), "Box.down");
  EXPECT_EQ(t.back(), "Box.up");
  // Frames 2 to 7 each move the finger once. Frame 1 is the press and frame 8 the release.
  EXPECT_EQ(std::count(t.begin(), t.end(), "Box.drag"), 6);
}

TEST_F(ReplayScene, RawTouchesUseCanvasPixels) {
  // At 60 frames a second the move is due on frame 3 and the release on frame 6.
  Replay r = parsed("0 down 918 312\n0.05 move 100 200\n0.1 up\n");
  ASSERT_TRUE(frame(r));
  EXPECT_TRUE(engine.input().touchBegan());
  while (engine.time().frameCount() < 3) ASSERT_TRUE(frame(r));
  EXPECT_EQ(engine.input().touchPosition(), (Vec2{100, 200}));
  while (engine.time().frameCount() < 6) ASSERT_TRUE(frame(r));
  EXPECT_TRUE(engine.input().touchEnded());
  const auto t = touches();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front(), "Box.down");
  // The move has left the Box by then, yet the Box gets the release: an object that was pressed
  // keeps the touch until it ends.
  EXPECT_EQ(t.back(), "Box.up");
}

TEST_F(ReplayScene, BackQuitAndScreenshotRunOnTheirFrame) {
  Replay r = parsed("0.1 back\n0.1 screenshot a.png\n0.2 screenshot b.png\n0.2 quit\n");
  std::vector<std::pair<uint64_t, std::string>> shots;
  // The recorder stands in for writing a picture and notes the frame on which each one was asked
  // for.
  r.setScreenshotWriter([&](const std::string& path) { shots.emplace_back(engine.time().frameCount(), path); });
  bool sawBack = false;
  while (!engine.app().quitRequested()) {
    ASSERT_TRUE(frame(r));
    ASSERT_LT(engine.time().frameCount(), 20u);
    if (engine.input().backPressed()) {
      // This runs on every frame with back pressed, so a press that lasted into frame 7 would fail
      // here.
      EXPECT_EQ(engine.time().frameCount(), 6u);
      sawBack = true;
    }
  }
  EXPECT_TRUE(sawBack);
  EXPECT_EQ(engine.time().frameCount(), 12u);
  // Actions that are no touches share a frame when their times match: 0.1 s is frame 6 and 0.2 s
  // is frame 12. The picture asked for along with quit is still taken, and the count shows that
  // the frame has been stepped by then.
  EXPECT_EQ(shots, (std::vector<std::pair<uint64_t, std::string>>{{6, "a.png"}, {12, "b.png"}}));
  EXPECT_TRUE(r.finished());
}

TEST_F(ReplayScene, AMissingTargetStopsPlaybackWithItsLine) {
  Replay r = parsed("0 back\n0.1 tap @Box\n0.2 tap @Nope\n0.3 quit\n");
  while (frame(r)) ASSERT_LT(engine.time().frameCount(), 100u);
  EXPECT_EQ(r.error(), "replay r.txt:3: no active object @Nope");
  // Time 10 is past the quit at 0.3 s, yet a stopped replay does not move on to it, as the next
  // check confirms.
  EXPECT_FALSE(r.beforeFrame(engine, 10));  // stays stopped
  EXPECT_FALSE(engine.app().quitRequested());
}

TEST_F(ReplayScene, TargetsAreResolvedWhenTheirActionRuns) {
  // Now both objects named Box are inactive, so a lookup at this moment would find none.
  box->setActive(false);
  Replay r = parsed("0.1 tap @Box\n");
  // The first frame ends at 1/60 s, well before 0.1 s. Looking the target up here, or while
  // parsing, would stop playback with an error.
  ASSERT_TRUE(frame(r));  // not due yet: the box may still appear
  box->setActive(true);
  while (!r.finished()) ASSERT_TRUE(frame(r));
  EXPECT_EQ(touches(), (std::vector<std::string>{"Box.down", "Box.up"}));
}

}  // namespace
