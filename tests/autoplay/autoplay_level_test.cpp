// Whole levels played by `snackstand --headless --autoplay`, as a player would run it: the bot wins
// with every customer fully served, the level ends through the queue, the bot leaves nothing in
// the game's log and quits by itself once the result page is up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autoplay_fixture.h"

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

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

long count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// What the scene lacks for a level to be played, loaded in process.
std::string missingPlayIn(const std::string& scene) {
  Engine engine(test::stagedAssets());
  registerGameComponents(engine.registry());
  applyLevelParameters(0, 100, 120, 1);
  std::string error;
  const bool loaded = engine.scenes().loadNow(scene, &error);
  const std::string missing = loaded ? test::missingPlay(engine) : "a load error: " + error;
  applyLevelParameters(-1, -1, -1, -1);
  return missing;
}

class AutoplayLevel : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("autoplay_" + std::string(GetParam().name) + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The binary with the gesture trace on (standard error), its output in files.
  Result run(std::vector<std::string> args) const {
    args.insert(args.begin(), SNACK_BINARY_DIR "/snackstand");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SNACK_AUTOPLAY_TRACE=1"};
    for (char** e = environ; *e; ++e)
      if (!std::string(*e).starts_with("SNACK_AUTOPLAY_TRACE=")) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = path("stdout"), err = path("stderr");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Result r;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
    if (spawned != 0) return r;
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    r.out = linesOf(out);
    r.err = linesOf(err);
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
  EXPECT_EQ(linesOf(path("log.txt")), r.out);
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
