// The game's content cannot regress unseen: every level of both level maps, played headless by
// the bot at a skilled pace (seed 1, stock kitchen, a fresh store), reaches three stars. Levels
// are read from the maps' scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/registration.h"
#include "platform/engine/engine.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"
#include "tools/balance/LevelTable.h"

namespace snack {
namespace {

constexpr const char* kMaps[] = {"3.0.DonutSelectionScene", "4.0.BurgerSelectionScene"};
// Real seconds after which a run is stopped if the bot never quits (a hang guard, not a goal).
constexpr const char* kGuardSeconds = "3600";

struct MapLevel {
  std::string map;
  LevelEntry entry;
};

void PrintTo(const MapLevel& l, std::ostream* os) { *os << l.map << " level " << l.entry.level; }

struct MapTable {
  std::vector<MapLevel> levels;
  std::string error;  // the first map that could not be read
};

const MapTable& bothMaps() {
  static const MapTable table = [] {
    MapTable t;
    EngineConfig config;
    config.assetDir = SNACK_BINARY_DIR "/assets";
    Engine engine(config);
    registerGameComponents(engine.registry());
    for (const char* map : kMaps) {
      std::vector<LevelEntry> levels;
      if (!LevelTable::read(engine, map, levels, &t.error)) break;
      for (LevelEntry& e : levels) t.levels.push_back({map, std::move(e)});
    }
    return t;
  }();
  return table;
}

TEST(LevelContent, BothMapsAreReadWithTheirLevels) {
  ASSERT_EQ(bothMaps().error, "");
  for (const char* map : kMaps)
    EXPECT_GT(std::count_if(bothMaps().levels.begin(), bothMaps().levels.end(),
                            [&](const MapLevel& l) { return l.map == map; }),
              0)
        << map;
}

class EveryLevel : public ::testing::TestWithParam<MapLevel> {};

TEST_P(EveryLevel, TheBotReachesThreeStarsAtASkilledPace) {
  const LevelEntry& e = GetParam().entry;
  ASSERT_FALSE(e.gameplayScene.empty()) << "LevelToLoad " << e.sceneNumber << " names no gameplay scene";
  const std::filesystem::path dir = test::freshTestDir("level_content_");
  const std::string params = std::to_string(e.customers) + "," + std::to_string(e.target) + "," +
                             std::to_string(e.seconds) + "," + std::to_string(e.level);
  const test::BinaryRun run = test::runBinary(
      {"--headless", "--autoplay", "--scene", e.gameplayScene, "--params", params, "--save", (dir / "p.db").string(),
       "--seed", "1", "--seconds", kGuardSeconds},
      dir, {"SNACK_AUTOPLAY_TRACE=1"});
  std::filesystem::remove_all(dir);
  ASSERT_EQ(run.status, 0) << run.err;
  std::smatch score;
  const bool scored = std::regex_search(run.err, score, std::regex("result coins (-?\\d+)"));
  ASSERT_TRUE(scored) << "the level never showed its result";
  const std::vector<std::string> out = test::linesOf(run.out);
  EXPECT_NE(std::find(out.begin(), out.end(), "score archived 100%"), out.end())
      << GetParam().map << " level " << e.level << ": " << score[1] << " coins against the target " << e.target;
  for (const std::string& line : out) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryLevel, ::testing::ValuesIn(bothMaps().levels), [](const auto& info) {
  const MapLevel& l = info.param;
  const std::string area = l.map.find("Donut") != std::string::npos ? "Donut" : "Burger";
  return area + "Level" + (l.entry.level < 10 ? "0" : "") + std::to_string(l.entry.level);
});

}  // namespace
}  // namespace snack
