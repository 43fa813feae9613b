// Whole levels played by `snackstand --headless --autoplay`, as a player would run it: the bot wins
// with every customer fully served, the level ends through the queue, the bot leaves nothing in
// the game's log and quits by itself once the result page is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "autoplay_fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

constexpr int kCustomers = 6;
const std::string kParams = std::to_string(kCustomers) + ",100,120,1";
// Real seconds after which the run is stopped if the bot never quits (a hang guard, not a goal).
const char* const kGuardSeconds = "600";

struct Level {
  const char* name;
  std::string scene;  // a catalogue name or a scene file
  bool real;          // the game's own scene, which may not have its kitchen and customers yet
};

struct Result {
  int status = -1;
  std::vector<std::string> out, err;  // lines
};

long count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// What the scene lacks for a level to be played, loaded in process.
std::string missingPlayIn(const std::string& scene) {
  Engine engine(test::stagedAssets());
  registerGameComponents(engine.registry());
  applyLevelParameters(engine, 0, 100, 120, 1);
  std::string error;
  const bool loaded = engine.scenes().loadNow(scene, &error);
  const std::string missing = loaded ? test::missingPlay(engine) : "a load error: " + error;
  applyLevelParameters(engine, -1, -1, -1, -1);
  return missing;
}

class AutoplayLevel : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    dir_ = test::freshTestDir("autoplay_");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The binary with the gesture trace on (standard error), its output in files.
  Result run(std::vector<std::string> args) const {
    const test::BinaryRun run = test::runBinary(std::move(args), dir_, {"SNACK_AUTOPLAY_TRACE=1"});
    Result r;
    r.status = run.status;
    r.out = test::linesOf(run.out);
    r.err = test::linesOf(run.err);
    return r;
  }

  std::filesystem::path dir_;
};

TEST_P(AutoplayLevel, TheBotServesEveryCustomerWinsAndQuits) {
  const Level& level = GetParam();
  if (level.real)
    if (const std::string missing = missingPlayIn(level.scene); !missing.empty())
      GTEST_SKIP() << level.scene << " has " << missing << " yet";

  const Result r = run({"--headless", "--autoplay", "--scene", level.scene, "--params", kParams, "--save", path("a.db"),
                        "--log", path("log.txt"), "--seconds", kGuardSeconds});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(test::linesOf(test::slurp(path("log.txt"))), r.out);
  for (const std::string& line : r.out) {
    EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
    EXPECT_FALSE(line.starts_with("autoplay")) << "the bot wrote into the game's log: " << line;
  }
  EXPECT_EQ(count(r.out, "sending character to home as all order is served"), kCustomers);
  EXPECT_EQ(count(r.out, "====== All Customers are served now ending the gameplay ======"), 1);
  EXPECT_EQ(count(r.out, "------------- Game is in the Winning state ---------------"), 1);
  EXPECT_EQ(count(r.out, "--------------- Meri Waja se--------------"), 0) << "a customer left angry";
  // The trace: the start button first, and the bot's own quit last, not the guard's.
  ASSERT_GE(r.err.size(), 2u);
  EXPECT_NE(r.err.front().find(" tap "), std::string::npos) << r.err.front();
  EXPECT_TRUE(r.err.back().starts_with("autoplay ") && r.err.back().ends_with(" quit")) << r.err.back();
}

const Level kLevels[] = {
    {"Burger", "4.1.BurgerGamePlayScene", true},
    {"Donut", "3.1.DonutGamePlayScene", true},
    {"BurgerFixture", SNACK_SOURCE_DIR "/tests/autoplay/fixtures/burger_level.json", false},
    {"DonutFixture", SNACK_SOURCE_DIR "/tests/autoplay/fixtures/donut_level.json", false},
};

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snack
