// The level table as the balance tools read it from a level map's scene data: every button's
// level, prefab overrides resolved, the scene each level loads, and a clear fault for a map that
// cannot be read or is missing.
#include "tools/balance/LevelTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/registration.h"
#include "platform/engine/engine.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

class LevelTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::freshTestDir("level_table_");
    std::filesystem::create_directories(dir_ / "prefabs");
    std::filesystem::create_directories(dir_ / "scenes");
    // The game's catalogue: scene names and the scene numbers a level loads.
    std::filesystem::copy_file(SNACK_SOURCE_DIR "/assets/project.json", dir_ / "project.json");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void write(const std::string& relPath, const std::string& text) const { std::ofstream(dir_ / relPath) << text; }

  // An engine on the scratch asset folder, with the game's components known.
  Engine& engine() {
    if (!engine_) {
      EngineConfig config;
      config.assetDir = dir_.string();
      engine_ = std::make_unique<Engine>(config);
      registerGameComponents(engine_->registry());
    }
    return *engine_;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
};

// The game's own maps: twenty levels each, opened one by one, each loading its area's kitchen,
// with targets of at least 100, to the ten.
TEST(LevelTableOfTheGame, BothMapsHoldTwentyLevelsEachOpenedByTheOneBefore) {
  struct Map {
    const char* scene;
    const char* prefix;
    const char* gameplay;
  };
  const Map maps[] = {{"3.0.DonutSelectionScene", "3_Level", "3.1.DonutGamePlayScene"},
                      {"4.0.BurgerSelectionScene", "4_Level", "4.1.BurgerGamePlayScene"}};
  EngineConfig config;
  config.assetDir = SNACK_BINARY_DIR "/assets";
  Engine engine(config);
  registerGameComponents(engine.registry());
  for (const Map& m : maps) {
    std::vector<LevelEntry> levels;
    std::string error;
    ASSERT_TRUE(LevelTable::read(engine, m.scene, levels, &error)) << error;
    ASSERT_EQ(levels.size(), 20u) << m.scene;
    for (size_t i = 0; i < levels.size(); ++i) {
      const LevelEntry& e = levels[i];
      const std::string where = std::string(m.scene) + " level " + std::to_string(e.level);
      EXPECT_EQ(e.level, int(i) + 1) << where;
      EXPECT_EQ(e.keyPrefix, m.prefix) << where;
      EXPECT_EQ(e.gameplayScene, m.gameplay) << where;
      EXPECT_EQ(e.unlockKey, i == 0 ? "" : m.prefix + std::to_string(i)) << where;
      EXPECT_GT(e.customers, 0) << where;
      EXPECT_GT(e.seconds, 0) << where;
      EXPECT_TRUE(e.target >= 100 && e.target % 10 == 0) << where << ": target " << e.target;
    }
  }
}

// Buttons come from a prefab with per-level overrides, out of order and nested; the table follows
// the level numbers.
TEST_F(LevelTableTest, PrefabButtonsAreReadWithTheirOverridesInLevelOrder) {
  write("prefabs/level_button.json", R"({"name": "LevelButton", "components": [
    {"type": "LevelSelectionButton", "levelNumber": "1", "characterInScene": 6, "TargetScore": 100,
     "playingTimeInScene": 110, "databaseExtractString": "3_Level", "LevelToLoad": 3}]})");
  write("scenes/map.json", R"({"objects": [{"name": "Path", "children": [
    {"prefab": "level_button.json", "name": "Level2",
     "components": {"LevelSelectionButton": {"levelNumber": "2", "TargetScore": 250, "unlockButtonAt": "3_Level1"}}},
    {"name": "Deeper", "children": [{"prefab": "level_button.json", "name": "Level1"}]}]}]})");
  std::vector<LevelEntry> levels;
  std::string error;
  ASSERT_TRUE(LevelTable::read(engine(), (dir_ / "scenes/map.json").string(), levels, &error)) << error;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].level, 1);
  EXPECT_EQ(levels[0].target, 100);
  EXPECT_EQ(levels[0].unlockKey, "");
  EXPECT_EQ(levels[1].level, 2);
  EXPECT_EQ(levels[1].target, 250);
  EXPECT_EQ(levels[1].customers, 6);
  EXPECT_EQ(levels[1].unlockKey, "3_Level1");
}

TEST_F(LevelTableTest, AMapThatCannotBeReadSaysWhy) {
  struct Bad {
    const char* why;
    const char* scene;  // the objects of the scene file
    const char* fault;  // a piece of the error
  };
  const Bad cases[] = {
      {"no buttons", R"([{"name": "Background"}])", "no level button (LevelSelectionButton)"},
      {"a number that is not decimal",
       R"([{"name": "L", "components": [{"type": "LevelSelectionButton", "levelNumber": "one"}]}])",
       "the level button on 'L' has the levelNumber 'one', not a positive decimal"},
      {"a number of zero",
       R"([{"name": "L", "components": [{"type": "LevelSelectionButton", "levelNumber": "0"}]}])",
       "has the levelNumber '0', not a positive decimal"},
      {"a repeated number",
       R"([{"name": "A", "components": [{"type": "LevelSelectionButton", "levelNumber": "3"}]},
           {"name": "B", "components": [{"type": "LevelSelectionButton", "levelNumber": "3"}]}])",
       "two level buttons have the levelNumber 3"},
      {"a field the button does not have",
       R"([{"name": "L", "components": [{"type": "LevelSelectionButton", "levelNumbr": "3"}]}])", "levelNumbr"},
  };
  for (const Bad& c : cases) {
    write("scenes/bad.json", std::string(R"({"objects": )") + c.scene + "}");
    std::vector<LevelEntry> levels{LevelEntry{}};
    std::string error;
    EXPECT_FALSE(LevelTable::read(engine(), (dir_ / "scenes/bad.json").string(), levels, &error)) << c.why;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.why << ": " << error;
    EXPECT_TRUE(levels.empty()) << c.why;
  }
  std::vector<LevelEntry> levels;
  std::string error;
  EXPECT_FALSE(LevelTable::read(engine(), "NoSuchScene", levels, &error));
  EXPECT_NE(error.find("NoSuchScene"), std::string::npos) << error;
}

// A map of the catalogue whose file is missing is a fault that names it, not an empty table.
TEST_F(LevelTableTest, AMissingMapIsAFaultThatNamesIt) {
  std::vector<LevelEntry> levels;
  std::string error;
  EXPECT_FALSE(LevelTable::read(engine(), "3.0.DonutSelectionScene", levels, &error));
  EXPECT_NE(error.find("3.0.DonutSelectionScene"), std::string::npos) << error;
  EXPECT_TRUE(levels.empty());
}

}  // namespace
}  // namespace snack
