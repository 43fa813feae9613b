// The greedy player's campaign on made-up plays: the order the game opens its levels in, the
// cheapest upgrade of the level's own kitchen bought after each play, a lost level played again,
// a player who keeps losing giving up; and a play's result read from the game's output.
#include "tools/balance/Campaign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/registration.h"
#include "platform/engine/engine.h"

namespace snack {
namespace {

// Levels are numbered from 1, so levelsUpTo(2) holds levels 1 and 2. The other fields keep their
// defaults, so a test can tell entries apart only by number.
std::vector<LevelEntry> levelsUpTo(int n) {
  std::vector<LevelEntry> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out[size_t(i)].level = i + 1;
  return out;
}

// A play that came to a result: error is not set here. Zero stars makes it a lost play, one star
// or more a won one.
LevelOutcome outcome(int score, int stars) {
  LevelOutcome o;
  o.score = score;
  o.stars = stars;
  return o;
}

std::string where(const CampaignLevel& l) { return l.area + std::to_string(l.entry.level); }

// Donut levels 1 to 10 come first, then the whole burger map, then the rest of the donut map.
// Donut 11 therefore sits at index 10 + 20 = 30, and each index checked is one side of a switch or
// an end of the list.
TEST(Campaign, LevelsComeInTheOrderTheGameOpensThem) {
  const auto order = Campaign::naturalOrder("donut map", levelsUpTo(20), "burger map", levelsUpTo(20));
  ASSERT_EQ(order.size(), 40u);
  EXPECT_EQ(where(order[0]), "donut1");
  EXPECT_EQ(where(order[9]), "donut10");
  EXPECT_EQ(where(order[10]), "burger1");
  EXPECT_EQ(where(order[29]), "burger20");
  EXPECT_EQ(where(order[30]), "donut11");
  EXPECT_EQ(where(order[39]), "donut20");
  EXPECT_EQ(order[30].map, "donut map");
}

// The donut upgrades are not sorted by price, so taking the first affordable one would fail. C is
// the cheapest of all, so a choice that ignored the area would show in the donut cases.
const std::vector<KitchenUpgrade> kUpgrades = {
    {"donut", "BuyA", "A", 100}, {"donut", "BuyB", "B", 50}, {"burger", "BuyC", "C", 10}, {"donut", "BuyD", "D", 400}};

TEST(Campaign, TheCheapestUpgradeOfTheLevelsKitchenThatTheCoinsReach) {
  // The amounts sit on the edges: 49 is one coin short of B and 50 just pays for it, 399 is one
  // short of D. In the last case 1000 coins would buy D, but D belongs to the other kitchen.
  const struct {
    std::string area;
    std::vector<std::string> owned;
    int coins;
    const char* bought;  // "" for none
  } cases[] = {{"donut", {}, 49, ""},       {"donut", {}, 50, "B"},         {"donut", {"B"}, 150, "A"},
               {"donut", {"B", "A"}, 399, ""}, {"burger", {}, 1000, "C"},  {"burger", {"C"}, 1000, ""}};
  for (const auto& c : cases) {
    // A null result means there is nothing to buy, and the comparison turns it into the table's
    // entry for none.
    const KitchenUpgrade* u = Campaign::nextPurchase(kUpgrades, c.area, c.owned, c.coins);
    EXPECT_EQ(u ? u->flag : "", c.bought) << c.area << " with " << c.coins;
  }
}

// The purse runs 120 - 50 = 70, then 190 - 100 = 90 after the lost play, then 210 with nothing
// bought, then 330 - 10 = 320.
TEST(Campaign, CoinsCarryOverALostLevelIsPlayedAgainAndOneUpgradeIsBoughtAPlay) {
  const auto levels = Campaign::naturalOrder("d", levelsUpTo(2), "b", levelsUpTo(1));
  std::vector<std::string> plays;
  const auto steps = Campaign::play(levels, kUpgrades, [&](const CampaignLevel& l, const std::vector<std::string>& owned, int attempt) {
    // The log fixes the order of the calls as well as their arguments. Attempts count from 0 again
    // on each level, and the retry of donut 2 already owns the upgrade bought after the loss.
    plays.push_back(where(l) + "#" + std::to_string(attempt) + " owning " + std::to_string(owned.size()));
    // donut 2 is lost once; a loss still adds its coins.
    const bool lost = where(l) == "donut2" && attempt == 0;
    return outcome(120, lost ? 0 : 3);
  });
  EXPECT_EQ(plays, (std::vector<std::string>{"donut1#0 owning 0", "donut2#0 owning 1", "donut2#1 owning 2",
                                             "burger1#0 owning 2"}));
  // Four plays make three steps, because a retry is a further attempt within its level's step.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].bought, std::vector<std::string>{"B"});      // 120 coins: the 50
  EXPECT_EQ(steps[1].bought, (std::vector<std::string>{"A"}));   // 190: the 100; 210 do not reach the 400
  EXPECT_EQ(steps[1].attempts.size(), 2u);
  // The step keeps the kitchen as it was at the level's first play, without the A bought between
  // its two attempts.
  EXPECT_EQ(steps[1].owned, std::vector<std::string>{"B"});
  EXPECT_EQ(steps[2].bought, std::vector<std::string>{"C"});      // the burger stand's own
  EXPECT_EQ(steps[2].coinsAfter, 120 * 4 - 50 - 100 - 10);
  EXPECT_TRUE(steps[2].won());
}

// Level 1 is won at once, level 2 uses up its kAttempts plays, and level 3 is never reached. The
// level given up on still gets a step, which is why there are two.
TEST(Campaign, APlayerWhoKeepsLosingGivesUpThere) {
  const auto levels = Campaign::naturalOrder("d", levelsUpTo(3), "b", {});
  int plays = 0;
  const auto steps = Campaign::play(levels, {}, [&](const CampaignLevel& l, const std::vector<std::string>&, int) {
    ++plays;
    return outcome(10, l.entry.level == 2 ? 0 : 1);
  });
  EXPECT_EQ(plays, 1 + Campaign::kAttempts);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FALSE(steps.back().won());
}

// An error is not a loss: a lost level is tried again, but here the first failed play stops
// everything after one attempt.
TEST(Campaign, APlayWithoutAResultEndsTheCampaign) {
  const auto steps = Campaign::play(Campaign::naturalOrder("d", levelsUpTo(3), "b", {}), {},
                                    [](const CampaignLevel&, const std::vector<std::string>&, int) {
                                      LevelOutcome o;
                                      o.error = "exit status 2";
                                      return o;
                                    });
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].attempts.size(), 1u);
  EXPECT_FALSE(steps[0].won());
}

// The prices are what the shops' buy buttons pass; every upgrade of both shops is sold.
TEST(Campaign, TheGamesUpgradesAreEveryShopsWithTheirButtonsPrices) {
  EngineConfig config;
  config.assetDir = SNACK_BINARY_DIR "/assets";
  Engine engine(config);
  registerGameComponents(engine.registry());
  std::vector<KitchenUpgrade> upgrades;
  std::string error;
  ASSERT_TRUE(Campaign::upgradesOfTheGame(engine, upgrades, &error)) << error;
  int donut = 0, burger = 0;
  // Whatever is not donut counts as burger, so an upgrade with an unexpected area would upset the
  // burger total.
  for (const KitchenUpgrade& u : upgrades) {
    (u.area == "donut" ? donut : burger) += 1;
    EXPECT_GT(u.price, 0) << u.operation;
    EXPECT_EQ(u.operation.substr(0, 3), "Buy");
  }
  EXPECT_EQ(donut, 9);
  EXPECT_EQ(burger, 11);
}

TEST(LevelRunRead, StarsScoreServedAndBinnedFromTheGamesOutput) {
  const std::string out =
      "sending character to home as all order is served\n..The Item is Going inside the dustbin..\n"
      "sending character to home as all order is served\nscore archived between 70% to 99%\n";
  // The arguments are the exit status, the game's output and the bot's log. Stars, served and
  // thrown come from the output, the score and the times from the log: 90 - 1 = 89 seconds.
  const LevelOutcome o = LevelRun::read(0, out, "autoplay 1.000 tap StartButton\nautoplay 90.000 result coins 412\n");
  EXPECT_TRUE(o.ok()) << o.error;
  EXPECT_EQ(o.stars, 2);
  EXPECT_EQ(o.score, 412);
  EXPECT_EQ(o.served, 2);
  EXPECT_EQ(o.thrown, 1);
  EXPECT_DOUBLE_EQ(o.seconds, 89) << "from the start button to the result";
  // A failed level still has a result, and its coins may be negative, so the minus sign must
  // survive the reading.
  EXPECT_EQ(LevelRun::read(0, "Failed to archieve enough score to pass the level\n",
                           "autoplay 9.000 result coins -6\n").score, -6);
}

TEST(LevelRunRead, NoResultIsAnError) {
  EXPECT_FALSE(LevelRun::read(0, "score archived 100%\n", "").ok()) << "the bot never saw the result";
  EXPECT_FALSE(LevelRun::read(0, "", "autoplay 9.000 result coins 5\n").ok()) << "no star line";
  // Both result lines are present here, yet the nonzero exit status decides.
  EXPECT_EQ(LevelRun::read(2, "score archived 100%\n", "autoplay 9.000 result coins 5\n").error, "exit status 2");
  EXPECT_FALSE(LevelRun::read(-1, "", "").ok());
}

}  // namespace
}  // namespace snack
