// The game's answers to a newcomer's traps, played through the real binary and the real scenes:
// a wrong item refused with the customer's reaction, a topped bun without its patty thrown away
// and charged once, a topping refused under the pause page, start pressed three times, the pause
// out of reach after a loss, and How to play over the pause page closed by the back key. Each
// replay's screenshot lands in the test's own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

struct FeedbackReplay {
  const char* replay;
  const char* scene;
  const char* params;
  std::vector<std::string> sets;  // --set KEY=VALUE before the level
  std::vector<std::pair<std::string, int>> lineCounts;  // log lines and how often each appears
  std::vector<std::string> stored;  // KEY=VALUE lines of --print-store
};

void PrintTo(const FeedbackReplay& r, std::ostream* os) { *os << r.replay; }

const char* const kRefused = "The customer shakes its head: it did not order that";
const char* const kBinned = "..The Item is Going inside the dustbin..";
const char* const kBatch = "----------------------------------------------";
const char* const kLosing = "------------- Game is in the losing state ---------------";
const char* const kEnding = "------------- Game is in the Ending state ---------------";

const FeedbackReplay kCases[] = {
    // The lone patty matches nothing: one refusal, nothing served, the patty back in its pan.
    {"wrong_item.replay", "4.1.BurgerGamePlayScene", "1,100,60,1", {"Tutorial.Burger=1"},
     {{kRefused, 1}, {"An Item is being Touched With a character ", 1}, {"sending character to home as all order is served", 0}},
     {}},
    // 3 + 3 + 3 coins once; the level's end adds the counter, so 100 - 9.
    // The guided first order done before: the clock runs from the start and ends the level.
    {"trapped_bun.replay", "4.1.BurgerGamePlayScene", "1,100,20,1", {"Coins=100", "Tutorial.Burger=1"}, {{kBinned, 1}},
     {"Coins=91"}},
    // Only the strawberry went on: the donut costs 5 + 3, the chocolate poured while paused never landed.
    {"topping_under_pause.replay", "3.1.DonutGamePlayScene", "1,100,20,1", {"Coins=100", "Tutorial.Donut=1"},
     {{kBinned, 1}}, {"Coins=92"}},
    {"double_start.replay", "4.1.BurgerGamePlayScene", "3,100,60,1", {}, {{kBatch, 1}}, {}},
    {"pause_after_loss.replay", "3.1.DonutGamePlayScene", "1,100,3,1", {"Tutorial.Donut=1"}, {{kLosing, 1}, {kEnding, 1}},
     {}},
    // The back key closes How to play over the pause page and leaves the level paused: resumed at
    // 5.5 s, the 3 s level has not ended by 6.5 s.
    {"back_over_how_to_play.replay", "4.1.BurgerGamePlayScene", "1,100,3,2", {}, {{kLosing, 0}, {kEnding, 0}}, {}},
};

// A folder of its own per test, with the replay copied in and the binary run on it.
class ReplayFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::freshTestDir("feedback_"); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The replay with its screenshots written into the test's folder; returns the shot names.
  std::vector<std::string> copyReplay(const std::string& name, const std::string& extraLine = "") {
    std::ifstream in(std::string(SNACK_SOURCE_DIR "/tests/replays/") + name);
    std::ofstream out(dir / name);
    std::vector<std::string> shots;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string time, action, file;
      fields >> time >> action >> file;
      if (action == "screenshot") {
        shots.push_back(file);
        line = time + " screenshot " + (dir / file).string();
      }
      if (!extraLine.empty() && action == "quit") out << extraLine << "\n";
      out << line << "\n";
    }
    return shots;
  }
  test::BinaryRun run(const FeedbackReplay& c, const std::string& replay) {
    std::vector<std::string> args = {"--headless", "--scene", c.scene, "--params", c.params, "--replay",
                                     (dir / replay).string(), "--save", (dir / "progress.db").string(),
                                     "--print-store", "--seconds", "40"};
    for (const std::string& set : c.sets) {
      args.push_back("--set");
      args.push_back(set);
    }
    return test::runBinary(args, dir);
  }

  std::filesystem::path dir;
};

class FeedbackReplayTest : public ReplayFolder, public ::testing::WithParamInterface<FeedbackReplay> {};

TEST_P(FeedbackReplayTest, PlaysThroughWithItsLogStoreAndScreenshot) {
  const FeedbackReplay& c = GetParam();
  const std::vector<std::string> shots = copyReplay(c.replay);
  const test::BinaryRun result = run(c, c.replay);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> out = test::linesOf(result.out);
  for (const std::string& line : out) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  for (const auto& [line, count] : c.lineCounts) EXPECT_EQ(std::count(out.begin(), out.end(), line), count) << line;
  for (const std::string& kv : c.stored) EXPECT_NE(std::find(out.begin(), out.end(), kv), out.end()) << kv;
  for (const std::string& shot : shots) EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(Replays, FeedbackReplayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.replay;
                           return name.substr(0, name.find('.'));
                         });

// After the loss the pause button is not there at all: a replay that asks for it stops on that line.
TEST_F(ReplayFolder, ThePauseButtonIsGoneFromTheLosingPage) {
  const FeedbackReplay& c = kCases[4];
  copyReplay(c.replay, "7.8   tap @PauseButton");
  const test::BinaryRun result = run(c, c.replay);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.out.find("no active object @PauseButton"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace snack
