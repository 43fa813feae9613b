// The shops and the power-ups through the real binary, driven by the replays in tests/replays:
// what the log says and what the store holds at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

struct Played {
  test::BinaryRun binary;
  std::vector<std::string> lines;
  int count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
  bool has(const std::string& line) const { return count(line) > 0; }
};

Played play(const std::string& replay, std::vector<std::string> args) {
  const std::filesystem::path dir = test::freshTestDir("economy_replay_");
  args.insert(args.end(), {"--headless", "--replay", SNACK_SOURCE_DIR "/tests/replays/" + replay, "--save",
                           (dir / "progress.db").string(), "--print-store"});
  Played run;
  run.binary = test::runBinary(args, dir);
  run.lines = test::linesOf(run.binary.out);
  std::filesystem::remove_all(dir);
  return run;
}

void expectCleanExit(const Played& run) {
  ASSERT_EQ(run.binary.status, 0) << run.binary.err;
  for (const std::string& line : run.lines) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
}

TEST(EconomyReplay, AKitchenUpgradeBoughtFromTheMapWithExactlyItsPrice) {
  const Played run = play("economy_buy_upgrade.replay", {"--scene", "4.0.BurgerSelectionScene", "--set", "Coins=290"});
  expectCleanExit(run);
  EXPECT_TRUE(run.has("Coins=0"));
  EXPECT_TRUE(run.has("PattyChange=1"));
}

TEST(EconomyReplay, EachPowerUpUsedOnTheStartingPage) {
  const Played run = play("economy_use_power_ups.replay",
                       {"--scene", "4.1.BurgerGamePlayScene", "--params", "4,100,90,2", "--set", "3CustomerMorePower=2",
                        "--set", "BurnStopperPower=1", "--set", "TimeStopperPower=1"});
  expectCleanExit(run);
  EXPECT_TRUE(run.has("3CustomerMorePower=1")) << "pressed twice, spent once";
  EXPECT_TRUE(run.has("BurnStopperPower=0"));
  EXPECT_TRUE(run.has("TimeStopperPower=0"));
}

// Two customers of the level and the three extra ones: five served in full, none lost, a win.
TEST(EconomyReplay, ALevelWonWithTheThreeExtraCustomersServed) {
  const Played run = play("economy_three_extra_customers.replay",
                       {"--autoplay", "--scene", "3.1.DonutGamePlayScene", "--params", "2,30,240,1", "--set",
                        "3CustomerMorePower=1", "--seconds", "400"});
  expectCleanExit(run);
  EXPECT_TRUE(run.has("3CustomerMorePower=0"));
  EXPECT_EQ(run.count("sending character to home as all order is served"), 5);
  EXPECT_EQ(run.count("--------------- Meri Waja se--------------"), 0);
  EXPECT_EQ(run.count("------------- Game is in the Winning state ---------------"), 1);
}

// Under every power-up at once the bot still plays and wins: done food that never burns is still
// food to serve.
TEST(EconomyReplay, TheBotWinsUnderEveryPowerUp) {
  for (const char* scene : {"4.1.BurgerGamePlayScene", "3.1.DonutGamePlayScene"}) {
    SCOPED_TRACE(scene);
    const Played run = play("economy_all_power_ups.replay",
                            {"--autoplay", "--scene", scene, "--params", "4,60,240,1", "--set", "3CustomerMorePower=1",
                             "--set", "BurnStopperPower=1", "--set", "TimeStopperPower=1", "--seconds", "400"});
    expectCleanExit(run);
    EXPECT_TRUE(run.has("BurnStopperPower=0"));
    EXPECT_EQ(run.count("sending character to home as all order is served"), 7);
    EXPECT_EQ(run.count("------------- Game is in the Winning state ---------------"), 1);
  }
}

}  // namespace
}  // namespace snack
