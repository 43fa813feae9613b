// A campaign's first steps through the real binary, from the level map as a player plays it:
// level 1 of each map orders only its one product, one item at a time, over a whole level; and a
// level that brings a product in names it on its starting page and has its first customer order it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

struct Map {
  const char* name;
  const char* scene;
  const char* prefix;      // the key prefix of its levels
  const char* firstEntry;  // what level 1 orders
  const char* thirdEntry;  // what level 3 brings in
};

const Map kMaps[] = {{"Donut", "3.0.DonutSelectionScene", "3_Level", "Donut", "Milkshake"},
                     {"Burger", "4.0.BurgerSelectionScene", "4_Level", "Burger", "Cola"}};

void PrintTo(const Map& m, std::ostream* os) { *os << m.scene; }

class CampaignReplay : public ::testing::TestWithParam<Map> {
 protected:
  void SetUp() override { dir_ = test::freshTestDir("campaign_replay_"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<std::string> play(const std::string& replay, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--scene", GetParam().scene, "--ads", "offline", "--replay",
                             test::replayWithShotsIn(replay, dir_).string(), "--save", (dir_ / "p.db").string()});
    run_ = test::runBinary(args, dir_);
    return test::linesOf(run_.out);
  }
  static std::vector<std::string> orders(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.starts_with("A customer orders: ")) out.push_back(line.substr(19));
    return out;
  }

  std::filesystem::path dir_;
  test::BinaryRun run_;
};

TEST_P(CampaignReplay, LevelOneOrdersOnlyItsProductOneItemAtATime) {
  const std::vector<std::string> lines = play("campaign_first_level.replay", {"--autoplay", "--seconds", "3600"});
  ASSERT_EQ(run_.status, 0) << run_.err;
  const std::vector<std::string> ordered = orders(lines);
  ASSERT_GE(ordered.size(), 5u) << run_.out;
  for (const std::string& order : ordered) EXPECT_EQ(order, GetParam().firstEntry);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "------------- Game is in the Winning state ---------------"), lines.end());
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
}

TEST_P(CampaignReplay, ALevelThatBringsAProductInShowsItAndItsFirstCustomerOrdersIt) {
  const std::string prefix = GetParam().prefix;
  const std::vector<std::string> lines =
      play("campaign_new_product.replay", {"--set", prefix + "1=1", "--set", prefix + "2=1", "--seconds", "20"});
  ASSERT_EQ(run_.status, 0) << run_.err;
  const std::string brought = GetParam().thirdEntry;
  const auto shown = std::find(lines.begin(), lines.end(), "The starting page brings in: " + brought);
  EXPECT_NE(shown, lines.end()) << run_.out;
  const std::vector<std::string> ordered = orders(lines);
  ASSERT_FALSE(ordered.empty()) << run_.out;
  EXPECT_EQ(ordered.front(), brought);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / "new_product.png"));
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
}

INSTANTIATE_TEST_SUITE_P(Maps, CampaignReplay, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snack
