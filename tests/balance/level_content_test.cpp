// The game's content cannot regress unseen. Every level of both maps, played by the bot at a
// skilled pace through the whole campaign as a greedy player plays it (seed 1, each level in the
// kitchen that player owns by then), reaches three stars on its first play. And the level data
// teaches as it should: level 1 orders one product one at a time, menus only grow and bring a
// product in every two or three levels until the whole menu is there, orders grow from one item
// to three, and no two levels repeat each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "customers/CharacterController.h"
#include "customers/OrderEntry.h"
#include "game/registration.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "tools/balance/Campaign.h"

namespace snack {
namespace {

constexpr const char* kDonutMap = "3.0.DonutSelectionScene";
constexpr const char* kBurgerMap = "4.0.BurgerSelectionScene";
// The level by which every product of a restaurant is on its menu.
constexpr int kWholeMenuBy = 15;

class LevelContent : public ::testing::Test {
 protected:
  LevelContent() : engine(config()) { registerGameComponents(engine.registry()); }
  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = SNACK_BINARY_DIR "/assets";
    return c;
  }

  std::vector<LevelEntry> levelsOf(const char* map) {
    std::vector<LevelEntry> levels;
    std::string error;
    EXPECT_TRUE(LevelTable::read(engine, map, levels, &error)) << error;
    return levels;
  }

  // Every entry name the customers of a gameplay scene can order.
  std::set<std::string> entriesOf(const std::string& gameplayScene) {
    SceneLoader::Roots roots;
    SceneError error;
    const std::string path = engine.scenes().scenePathFor(gameplayScene, nullptr, nullptr);
    EXPECT_TRUE(engine.scenes().loader().buildFile(path, roots, &error)) << error.text();
    std::set<std::string> entries;
    for (const auto& root : roots) {
      std::vector<CharacterController*> customers;
      root->getComponentsInChildren(customers, true);
      for (const CharacterController* c : customers)
        for (const Ref<GameObject>& item : c->arrayOfOrderItems)
          if (item) entries.insert(OrderEntry::nameOf(*item));
    }
    return entries;
  }

  Engine engine;
};

TEST_F(LevelContent, EveryMapTeachesItsMenuLevelByLevel) {
  for (const char* map : {kDonutMap, kBurgerMap}) {
    SCOPED_TRACE(map);
    const std::vector<LevelEntry> levels = levelsOf(map);
    ASSERT_EQ(levels.size(), 20u);
    const std::set<std::string> everything = entriesOf(levels.front().gameplayScene);
    ASSERT_FALSE(everything.empty());

    const LevelEntry& first = levels.front();
    EXPECT_EQ(first.maxOrderItems, 1);
    ASSERT_EQ(first.orderMenu.size(), 1u) << "level 1 orders one product";
    EXPECT_EQ(first.newEntry, first.orderMenu.front());

    std::set<std::pair<int, int>> seen;
    std::vector<int> broughtIn;
    for (size_t i = 0; i < levels.size(); ++i) {
      const LevelEntry& e = levels[i];
      const std::string where = "level " + std::to_string(e.level);
      EXPECT_TRUE(seen.insert({e.customers, e.seconds}).second)
          << where << " repeats another level's " << e.customers << " customers in " << e.seconds << " s";
      const int mostItems = e.level <= 3 ? 1 : e.level <= 9 ? 2 : 3;
      EXPECT_EQ(e.maxOrderItems, mostItems) << where;
      const std::set<std::string> menu(e.orderMenu.begin(), e.orderMenu.end());
      EXPECT_EQ(menu.size(), e.orderMenu.size()) << where << " names an entry twice";
      for (const std::string& entry : menu) EXPECT_TRUE(everything.count(entry)) << where << ": no such entry '" << entry << "'";
      if (i > 0) {
        const std::set<std::string> before(levels[i - 1].orderMenu.begin(), levels[i - 1].orderMenu.end());
        EXPECT_TRUE(std::includes(menu.begin(), menu.end(), before.begin(), before.end()))
            << where << "'s menu drops an entry of the level before";
      }
      if (!e.newEntry.empty()) broughtIn.push_back(e.level);
      if (e.level >= kWholeMenuBy) {
        EXPECT_EQ(menu, everything) << where << " lacks part of the menu";
      }
    }
    for (size_t i = 1; i < broughtIn.size(); ++i) {
      const int gap = broughtIn[i] - broughtIn[i - 1];
      EXPECT_TRUE(gap == 2 || gap == 3) << "products come in at levels " << broughtIn[i - 1] << " and " << broughtIn[i];
    }
  }
}

// The campaign takes about 40 headless plays of the real binary, one after the other.
TEST_F(LevelContent, ASkilledGreedyPlayerEarnsThreeStarsOnEveryLevelAtTheFirstTry) {
  std::vector<KitchenUpgrade> upgrades;
  std::string error;
  ASSERT_TRUE(Campaign::upgradesOfTheGame(engine, upgrades, &error)) << error;
  const auto levels = Campaign::naturalOrder(kDonutMap, levelsOf(kDonutMap), kBurgerMap, levelsOf(kBurgerMap));
  ASSERT_EQ(levels.size(), 40u);
  const auto steps = Campaign::play(levels, upgrades, [](const CampaignLevel& l, const std::vector<std::string>& owned,
                                                         int attempt) {
    LevelPlay play;
    play.map = l.map;
    play.level = l.entry.level;
    play.seed = 1 + 1000 * uint64_t(attempt);
    play.owned = owned;
    return LevelRun::play(SNACK_BINARY_DIR "/snackstand", play);
  });
  ASSERT_EQ(steps.size(), levels.size()) << "the player gave up at " << steps.back().level.area << " level "
                                         << steps.back().level.entry.level;
  for (const CampaignStep& s : steps) {
    const LevelOutcome& first = s.attempts.front();
    ASSERT_TRUE(first.ok()) << s.level.area << " level " << s.level.entry.level << ": " << first.error;
    EXPECT_EQ(first.stars, 3) << s.level.area << " level " << s.level.entry.level << ": " << first.score
                              << " coins against the target " << s.level.entry.target << ", owning "
                              << s.owned.size() << " upgrades";
  }
}

}  // namespace
}  // namespace snack
