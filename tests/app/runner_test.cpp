// The run itself, in process: what happens before the first scene, the frame loop and its stops,
// the hooks later code plugs in, and the back end's part.
#include "app/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/backend.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "tests/support/probe.h"
#include "tests/support/test_dir.h"

using namespace snack;
using Journal = std::vector<std::string>;

namespace {

// A global, because scene loading creates Recorders by type name and gives them no route to the
// fixture. SetUp points it at the fixture's journal and TearDown clears it before that journal is
// destroyed.
Journal* gJournal = nullptr;  // where Recorders made by scene files write

// A probe that scene files can create by type name.
class Recorder : public test::Probe {
 public:
  Recorder() { journal = gJournal; }
  SNACK_COMPONENT(Recorder)
};

// A back end that records what the run asks of it.
class FakeBackend final : public Backend {
 public:
  explicit FakeBackend(Journal& calls) : calls_(calls) {}
  void pollEvents(Engine&) override { ++polls; }
  // A quarter second is exact in binary floating point, so four frames add up to exactly 1 s with
  // no rounding to shift the frame counts.
  float frameSeconds() override { return 0.25f; }
  void present(Engine&) override {}
  bool screenshot(Engine& engine, const std::string& path, std::string*) override {
    // The frame count is read at the moment of the call, so an entry shows when the shot was asked
    // for as well as where it should go.
    calls_.push_back("shot " + path + " @" + std::to_string(engine.time().frameCount()));
    return true;
  }
  int polls = 0;

 private:
  // Held by reference: the journal must outlive the back end, whose ownership passes to the run.
  Journal& calls_;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gJournal = &journal;
    dir_ = test::freshTestDir("runner_");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a run opens it.
    std::ofstream(path("scene.json")) << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Button", "position": [1, 2], "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]}]})";
    options.headless = true;
    hooks.assetDir = SNACK_BINARY_DIR "/assets";
    options.savePath = path("s.db");
    options.scene = path("scene.json");
  }
  void TearDown() override {
    gJournal = nullptr;
    std::filesystem::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  int run() {
    Runner runner(options, out, err);
    runner.hooks = hooks;
    auto chained = hooks.registerComponents;
    runner.hooks.registerComponents = [chained](ComponentRegistry& r) {
      if (chained) chained(r);
      r.add<Recorder>();
    };
    return runner.run();
  }

  // Matches whole entries, so "Button.up" does not also count "Button.update".
  long count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

  Journal journal;
  Options options;
  RunHooks hooks;
  std::ostringstream out, err;
  std::filesystem::path dir_;
};

TEST_F(RunnerTest, ZeroSecondsWritesTheStoreAndLoadsNoScene) {
  options.seconds = 0.0;
  // Given as b then a, but expected back as a then b: the printout is ordered by key, not by
  // insertion.
  options.sets = {{"b", 2}, {"a", -1}};
  options.printStore = true;
  bool autoplay = false;
  hooks.startAutoplay = [&](Engine&) { autoplay = true; };
  options.autoplay = true;
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(autoplay);
  EXPECT_EQ(out.str(), "a=-1\nb=2\n");
}

TEST_F(RunnerTest, RunsFixedFramesUntilTheSecondsHavePassed) {
  options.seconds = 0.1;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(count("Button.awake"), 1);
  EXPECT_EQ(count("Button.update"), 6);  // six frames of 1/60 s
  EXPECT_EQ(journal.back(), "Button.destroy");
}

TEST_F(RunnerTest, ParamsComeBeforeTheSceneAndTheBotAfterIt) {
  options.seconds = 0.05;
  options.params = LevelParams{12, 300, 90, 4};
  options.autoplay = true;
  // The params hook reads this value back as 5, which shows that store settings are applied before
  // level parameters.
  options.sets = {{"Coins", 5}};
  hooks.applyParams = [&](Engine& engine, const LevelParams& p) {
    journal.push_back("params " + std::to_string(p.customers) + "," + std::to_string(p.levelNumber) + " coins " +
                      std::to_string(engine.store().getInt("Coins")));
  };
  hooks.startAutoplay = [&](Engine&) { journal.push_back("bot"); };
  EXPECT_EQ(run(), 0);
  // Stops the test here if entries are missing, since the lines below index up to 3.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[0], "params 12,4 coins 5");
  EXPECT_EQ(journal[1], "Button.awake");
  EXPECT_EQ(journal[2], "Button.enable");
  EXPECT_EQ(journal[3], "bot");
}

// A start without --scene opens the splash, as a player's launch does, and sets no level
// parameters: only a level button (or --params) does.
TEST_F(RunnerTest, AStartWithoutASceneOpensTheSplash) {
  // Stays empty unless the hook is called, which tells "never applied" apart from any parameter
  // values.
  std::optional<LevelParams> applied;
  hooks.applyParams = [&](Engine&, const LevelParams& p) { applied = p; };
  hooks.registerComponents = [](ComponentRegistry&) {};
  options.seconds = 0.05;
  options.scene.clear();
  run();  // no assets beside the test: the splash's load fails and names it
  EXPECT_NE(out.str().find("0.SplashScene"), std::string::npos) << out.str();
  EXPECT_FALSE(applied);
}

TEST_F(RunnerTest, AReplayTouchesThroughTheEngineAndQuits) {
  std::ofstream(path("r.txt")) << "0.05 tap @Button\n0.1 quit\n";
  options.replayPath = path("r.txt");
  EXPECT_EQ(run(), 0) << out.str();
  // One tap line in the replay yields both a down and an up on the button.
  EXPECT_EQ(count("Button.down"), 1);
  EXPECT_EQ(count("Button.up"), 1);
  EXPECT_EQ(count("Button.update"), 6);  // the frame at 0.1 s runs, then the run ends
}

TEST_F(RunnerTest, FaultsGiveTheirExitStatus) {
  std::ofstream(path("bad_replay.txt")) << "0 tap\n";
  std::ofstream(path("lost_replay.txt")) << "0 tap @Nowhere\n";
  struct Case {
    const char* why;
    std::function<void(Options&)> set;
    std::string assetDir;  // empty: the staged assets
    int status;
    const char* message;  // expected in the output
    bool storeTouched;    // faults found before the run leave the store alone
  };
  const Case cases[] = {
      {"a malformed replay", [&](Options& o) { o.replayPath = path("bad_replay.txt"); }, "", 2,
       ":1: expected tap @TARGET", false},
      {"a log file that cannot be written", [&](Options& o) { o.logPath = path("no/such/dir/log.txt"); }, "", 1,
       "ERROR: cannot write log file", false},
      {"a replay target that is not there", [&](Options& o) { o.replayPath = path("lost_replay.txt"); }, "", 2,
       "ERROR: replay ", true},
      {"a scene file that is not there", [&](Options& o) { o.scene = path("nope.json"); }, "", 2,
       "ERROR: scene load failed", true},
      {"a screenshot with no renderer", [&](Options& o) { o.screenshotPath = path("shot.png"); }, "", 1,
       "ERROR: cannot write screenshot", true},
      {"assets without a project file", [](Options&) {}, dir_.string(), 2,
       "project.json: cannot open file", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    options = Options{};
    options.headless = true;
    options.savePath = path("s" + std::to_string(n++) + ".db");
    options.scene = path("scene.json");
    options.seconds = 0.1;
    options.printStore = true;
    options.sets = {{"k", 1}};
    c.set(options);
    hooks.assetDir = c.assetDir.empty() ? SNACK_BINARY_DIR "/assets" : c.assetDir;
    out.str("");
    err.str("");
    EXPECT_EQ(run(), c.status);
    EXPECT_NE((out.str() + err.str()).find(c.message), std::string::npos) << out.str() << err.str();
    EXPECT_EQ(std::filesystem::exists(options.savePath), c.storeTouched);
    // The store is still printed when the run itself fails.
    EXPECT_EQ(out.str().find("k=1\n") != std::string::npos, c.storeTouched);
  }
}

TEST_F(RunnerTest, TheBackEndPacesFramesAndTakesScreenshots) {
  Journal calls;
  // Only an observer, as the run owns the back end. Once run() has returned, it is compared with
  // null and not dereferenced.
  FakeBackend* made = nullptr;
  bool headlessFlag = false;
  hooks.makeBackend = [&](Engine&, bool headless) {
    headlessFlag = headless;
    auto b = std::make_unique<FakeBackend>(calls);
    made = b.get();
    return b;
  };
  std::ofstream(path("r.txt")) << "0.5 screenshot mid.png\n";
  options.replayPath = path("r.txt");
  options.screenshotPath = path("end.png");
  options.seconds = 1;
  EXPECT_EQ(run(), 0) << out.str();
  EXPECT_TRUE(headlessFlag);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(count("Button.update"), 4);  // the back end's 0.25 s frames
  // At 0.25 s a frame, the replay's 0.5 s falls on frame 2, and the final shot comes after frame
  // 4, when the full second has passed.
  EXPECT_EQ(calls, (Journal{"shot mid.png @2", "shot " + path("end.png") + " @4"}));
}

TEST_F(RunnerTest, WithoutAWindowBackEndTheRunSaysSoAndGoesHeadless) {
  options.headless = false;
  options.seconds = 0.05;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(out.str(), "no window back end: running headless\n");
  // 0.05 s at 1/60 s a frame is three frames, so the fallback keeps the fixed headless step.
  EXPECT_EQ(count("Button.update"), 3);
}

// A window that cannot open stops a run that would play unseen, with the way to play; a headless
// run goes on without the back end, and a run that loads nothing asks for no window at all.
TEST_F(RunnerTest, AWindowThatCannotOpenStopsTheRunWithTheWayToPlay) {
  struct Case {
    bool headless;
    double seconds;
    int status;
    bool askedHeadless;
    long updates;
  };
  for (const Case& c : {Case{false, 1, Runner::kExitFailure, false, 0}, Case{true, 0.05, Runner::kExitOk, true, 3},
                        Case{false, 0, Runner::kExitOk, true, 0}}) {
    journal.clear();
    out.str("");
    bool askedHeadless = false;
    hooks.makeBackend = [&](Engine&, bool headless) {
      askedHeadless = headless;
      return std::unique_ptr<Backend>();
    };
    options.headless = c.headless;
    options.seconds = c.seconds;
    EXPECT_EQ(run(), c.status) << out.str();
    EXPECT_EQ(askedHeadless, c.askedHeadless) << c.headless << " " << c.seconds;
    EXPECT_EQ(count("Button.update"), c.updates) << "nothing runs unseen";
    EXPECT_EQ(out.str().find("xvfb-run") != std::string::npos, c.status == Runner::kExitFailure) << out.str();
  }
}

TEST_F(RunnerTest, TheLogFileGetsTheSameLines) {
  options.seconds = 0.05;
  options.headless = false;  // no window back end here: an info line says so
  options.logPath = path("log.txt");
  EXPECT_EQ(run(), 0);
  std::ifstream in(options.logPath);
  std::ostringstream log;
  log << in.rdbuf();
  // Without this check, two empty texts would pass the comparison below.
  EXPECT_FALSE(out.str().empty());
  EXPECT_EQ(log.str(), out.str());
}

}  // namespace

// The browser owns the loop: it starts the run, calls one frame per animation frame and finishes.
// The steps make the same run as run(), with the engine alive on the heap between the calls.
TEST_F(RunnerTest, AHostOwnedLoopRunsTheSameFramesInSteps) {
  options.seconds = 0.1;
  options.sets = {{"Coins", 7}};
  Runner runner(options, out, err);
  runner.hooks = hooks;
  runner.hooks.registerComponents = [](ComponentRegistry& r) { r.add<Recorder>(); };
  runner.hooks.storeOpened = [&](Engine& engine) {
    journal.push_back("store open, coins " + std::to_string(engine.store().getInt("Coins")));
  };
  EXPECT_EQ(runner.engine(), nullptr);
  ASSERT_TRUE(runner.start());
  ASSERT_NE(runner.engine(), nullptr);
  EXPECT_EQ(journal.front(), "store open, coins 7") << "before the first scene's objects wake";
  int frames = 0;
  while (runner.frame()) ++frames;
  EXPECT_EQ(frames, 6);
  EXPECT_FALSE(runner.frame()) << "a finished run stays finished";
  EXPECT_EQ(runner.finish(), 0);
  EXPECT_EQ(runner.engine(), nullptr);
  EXPECT_EQ(count("Button.update"), 6);
  EXPECT_EQ(journal.back(), "Button.destroy");
}

// A start that ends the run at once leaves finish() the exit status: here a scene that is not there.
TEST_F(RunnerTest, AStartThatFailsLeavesTheStatusToFinish) {
  options.scene = path("missing.json");
  Runner runner(options, out, err);
  runner.hooks = hooks;
  EXPECT_FALSE(runner.start());
  EXPECT_FALSE(runner.frame());
  EXPECT_EQ(runner.finish(), Runner::kExitBadInput);
}
