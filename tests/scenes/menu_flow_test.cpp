// The game from launch, through the real binary and replays: a full round from the splash through
// the menus into a level and back, and a level's Home button back to the main menu, whose exit
// prompt closes on No, opens again and quits on Yes with status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

const std::string kTransitionLine = ".....................Loading The Desired Scene.....................";

class MenuFlowTest : public ::testing::Test {
 protected:
  MenuFlowTest() : dir(test::freshTestDir("menu_flow_")) { std::filesystem::create_directories(dir / "shots"); }
  ~MenuFlowTest() override { std::filesystem::remove_all(dir); }

  // Plays the replay with its screenshots ("shots/...") written under the test's folder.
  test::BinaryRun play(std::vector<std::string> args, const char* replay) {
    const std::filesystem::path copy = test::replayWithShotsIn(replay, dir);
    args.insert(args.end(), {"--headless", "--save", (dir / "s.db").string(), "--print-store", "--replay",
                             copy.string(), "--seconds", "45"});
    return test::runBinary(args, dir);
  }
  // The index of the first output line that contains text at or after `from`, or -1.
  static long lineOf(const std::vector<std::string>& lines, const std::string& text, long from = 0) {
    for (long i = std::max(from, 0L); i < long(lines.size()); ++i)
      if (lines[size_t(i)].find(text) != std::string::npos) return i;
    return -1;
  }
  bool shot(const char* name) {
    std::error_code ec;
    return std::filesystem::file_size(dir / "shots" / name, ec) > 1000 && !ec;
  }

  std::filesystem::path dir;
};

// From a fresh store: the splash, the privacy panel's OK, Play, the donut area, its first level
// through the loading screen to the starting page, home from the pause page, back to the donut
// map, and the back key up one screen at a time: map, area screen, main menu, whose exit prompt
// (opened by the third press only) quits with status 0.
TEST_F(MenuFlowTest, AFullRoundFromLaunchToQuit) {
  const test::BinaryRun r = play({}, "menus_full_round.replay");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> lines = test::linesOf(r.out);
  std::vector<long> transitions;
  for (long at = lineOf(lines, kTransitionLine); at >= 0; at = lineOf(lines, kTransitionLine, at + 1))
    transitions.push_back(at);
  // Menu to area, area to map, map to level, level home, menu to area, area to map: the back key
  // skips the loading screen.
  ASSERT_EQ(transitions.size(), 6u) << r.out;
  const long starting = lineOf(lines, "------------- Game is in the starting state ---------------");
  EXPECT_GT(starting, transitions[2]) << r.out;
  EXPECT_LT(starting, transitions[3]) << r.out;
  const long prompt = lineOf(lines, "Exit Button Pressed");
  EXPECT_GT(prompt, transitions[5]) << r.out;
  EXPECT_EQ(lineOf(lines, "Exit Button Pressed", prompt + 1), -1) << "the first two back presses left map and area";
  EXPECT_EQ(lineOf(lines, "ERROR: "), -1) << r.out;
  EXPECT_GE(lineOf(lines, "ConsentSet=1"), 0) << r.out;
  EXPECT_GE(lineOf(lines, "PrivacyPanelShownOnce=1"), 0) << r.out;
  for (const char* name : {"area_screen.png", "loading_mid_bar.png", "donut_map.png", "level1_start.png",
                           "back_to_area.png", "exit_prompt.png"})
    EXPECT_TRUE(shot(name)) << name;
  EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "not_reached.png"));  // Yes ended the run
}

TEST_F(MenuFlowTest, HomeFromThePausePageLeadsToTheMainMenuWhoseExitPromptQuits) {
  const test::BinaryRun r = play({"--scene", "3.1.DonutGamePlayScene", "--params", "6,100,110,1", "--set",
                                  "PrivacyPanelShownOnce=1"},
                                 "menus_home_and_exit.replay");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> lines = test::linesOf(r.out);
  const long loading = lineOf(lines, kTransitionLine);
  ASSERT_GE(loading, 0) << r.out;
  const long firstPrompt = lineOf(lines, "Exit Button Pressed", loading);
  EXPECT_GE(firstPrompt, 0) << r.out;
  EXPECT_GE(lineOf(lines, "Exit Button Pressed", firstPrompt + 1), 0) << r.out;  // again after No
  EXPECT_EQ(lineOf(lines, "ERROR: "), -1) << r.out;
  EXPECT_TRUE(shot("exit_prompt.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "not_reached.png"));  // Yes ended the run
}

}  // namespace
}  // namespace snack
