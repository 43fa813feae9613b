// The level flow's end: the star rule, scoring once, the result pages and the keys a win writes.
#include <gtest/gtest.h>

#include <limits>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "level_fixture.h"
#include "tests/support/test_dir.h"
#include "platform/audio/audio.h"
#include "platform/services/rate_prompt.h"

namespace snack::test {
namespace {


// ---- The star rule -----------------------------------------------------------------------------

struct StarCase {
  int target;
  int score;
  int stars;
};

// Around every threshold of each target. The hundredth of the target is truncated first, so
// 199 needs only 90 and 80 coins; below 100 it is 0, so any score short of the target but not
// negative earns two stars; -5 / 100 truncates toward zero (floor division would give -1).
const StarCase kStarCases[] = {
    {250, 251, 3}, {250, 250, 3}, {250, 249, 2}, {250, 180, 2}, {250, 179, 1}, {250, 160, 1}, {250, 159, 0},
    {199, 199, 3}, {199, 198, 2}, {199, 90, 2},  {199, 89, 1},  {199, 80, 1},  {199, 79, 0},
    {100, 100, 3}, {100, 99, 2},  {100, 90, 2},  {100, 89, 1},  {100, 80, 1},  {100, 79, 0},
    {99, 99, 3},   {99, 98, 2},   {99, 0, 2},    {99, -1, 0},
    {0, 0, 3},     {0, 500, 3},   {0, -1, 0},
    {-5, -4, 3},   {-5, -5, 3},   {-5, -6, 0},
};

const char* starLine(int stars) {
  switch (stars) {
    case 3:
      return "score archived 100%";
    case 2:
      return "score archived between 70% to 99%";
    case 1:
      return "score archived between 40% to 70%";
    default:
      return "Failed to archieve enough score to pass the level";
  }
}

using StarRuleTest = LevelFixture;

TEST_F(StarRuleTest, StarsAndLogLineForEachScoreAroundTheThresholds) {
  for (const StarCase& c : kStarCases) {
    MainSelectionScene::targetedScoreForThisLevel(engine) = c.target;
    EXPECT_EQ(GamePlay::instance(engine)->calculateStarForThisLevel(c.score), c.stars)
        << "target " << c.target << ", score " << c.score;
    EXPECT_EQ(engine.log().lines().back(), starLine(c.stars)) << "target " << c.target << ", score " << c.score;
  }
}

// ---- The end runs once -------------------------------------------------------------------------

enum class SecondEnd { QueueAfterCountdown, CountdownAfterQueue };
void PrintTo(SecondEnd e, std::ostream* os) {
  *os << (e == SecondEnd::QueueAfterCountdown ? "queue after countdown" : "countdown after queue");
}

class EndOnceTest : public LevelFixture, public ::testing::WithParamInterface<SecondEnd> {};

// The countdown and the customer queue both end the level, in either order: the coins are added
// once and one result page is shown. After the queue's end the pause page is out of reach, so
// the countdown never runs again; a second end request changes nothing.
TEST_P(EndOnceTest, CoinsAddedOnceAndOneResult) {
  MainSelectionScene::selectedTimeForThisLevel(engine) = 2;
  store().setInt("Coins", 100);
  startPlaying();
  main->coinsCounterText->text = "40";
  if (GetParam() == SecondEnd::QueueAfterCountdown) {
    runFor(2.2f);
    ASSERT_EQ(state(), GameState::End);
    GamePlay::instance(engine)->setGameStates(GameState::End);
  } else {
    GamePlay::instance(engine)->setGameStates(GameState::End);
    runFor(0.5f);
    ui->ShowPauseMenu();
    runFor(0.5f);
    ui->HidePauseMenu();
    runFor(2.2f);
    ASSERT_EQ(state(), GameState::End);
    GamePlay::instance(engine)->setGameStates(GameState::End);
  }
  runFor(1.0f);

  EXPECT_EQ(scoredStars(), std::vector<int>{0}) << "scored once, as a loss";
  EXPECT_EQ(store().getInt("Coins"), 140);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, EndOnceTest,
                         ::testing::Values(SecondEnd::QueueAfterCountdown, SecondEnd::CountdownAfterQueue));

// ---- Results -----------------------------------------------------------------------------------

using ResultTest = LevelFixture;

TEST_F(ResultTest, WinShowsItsPageStarsAndLevelNumber) {
  startPlaying();  // target 250, level 7
  endWithCoins(200);
  runFor(0.6f);

  EXPECT_EQ(main->starEarnedInThisGamePlayCount, 2);
  EXPECT_EQ(scoredStars(), std::vector<int>{2});
  EXPECT_EQ(winningPage->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(losingPage->localScale(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_FLOAT_EQ(blackTexture->color().a, 0.5f);
  EXPECT_TRUE(main->coinRainPS->isPlaying());
  EXPECT_TRUE(main->moneyRainPS->isPlaying());
  EXPECT_EQ(textOf(winningPage, "LevelNumberText"), "7");
  EXPECT_EQ(store().getInt("Coins"), 200);
  EXPECT_EQ(store().getInt("3_Level7"), 1);
  EXPECT_EQ(store().getInt("RatePrompt.Events"), 1);  // one custom event per won level
}

// A negative counter (items thrown away) lowers the total; a loss writes no level key and, unlike
// a win, leaves the dimming as it was; like a win it hides the pause button.
TEST_F(ResultTest, LossAddsTheCoinsUnchangedAndWritesNoLevelKeys) {
  store().setInt("Coins", 100);
  startPlaying();
  endWithCoins(-30);
  runFor(0.6f);

  EXPECT_EQ(main->starEarnedInThisGamePlayCount, 0);
  EXPECT_EQ(scoredStars(), std::vector<int>{0});
  EXPECT_EQ(losingPage->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(textOf(losingPage, "LevelNumberText"), "7");
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_FLOAT_EQ(blackTexture->color().a, 0.0f);
  EXPECT_EQ(store().getInt("Coins"), 70);
  EXPECT_FALSE(store().hasKey("3_Level7"));
  EXPECT_FALSE(store().hasKey("3_Level7Stars"));
  EXPECT_FALSE(store().hasKey("RatePrompt.Events"));
}

// A level scene opened straight from the command line without its parameters runs with the -1
// placeholders; its win must not write keys for a level "-1" nor touch the coin total.
TEST_F(ResultTest, ALevelNobodyChoseSavesNothing) {
  MainSelectionScene::selectedLevelNumber(engine) = -1;
  MainSelectionScene::targetedScoreForThisLevel(engine) = -1;
  store().setInt("Coins", 100);
  startPlaying();
  endWithCoins(40);
  runFor(0.6f);

  EXPECT_EQ(scoredStars().size(), 1u);
  EXPECT_GE(scoredStars().front(), 1);
  EXPECT_EQ(store().getInt("Coins"), 100);
  EXPECT_FALSE(store().hasKey("3_Level-1"));
  EXPECT_FALSE(store().hasKey("3_Level-1Stars"));
  EXPECT_FALSE(store().hasKey("RatePrompt.Events"));
  const auto& lines = engine.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("No level was chosen") != std::string::npos; }));
}

// The coin total and the rate prompt's counter are 32-bit: a sum beyond the limits stays at the
// limit instead of wrapping round to the other end (a rich player turned two billion in debt).
struct SaturationCase {
  const char* why;
  int32_t before;
  int coins;
  int32_t after;
};

class SaturationTest : public LevelFixture, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(SaturationTest, SumsThatReachTheStoreStopAtThe32BitLimits) {
  const SaturationCase& c = GetParam();
  store().setInt("Coins", c.before);
  store().setInt("RatePrompt.Events", std::numeric_limits<int32_t>::max());
  startPlaying();
  endWithCoins(c.coins);
  runFor(0.6f);
  EXPECT_EQ(store().getInt("Coins"), c.after);
  EXPECT_EQ(store().getInt("RatePrompt.Events"), std::numeric_limits<int32_t>::max());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SaturationTest,
    ::testing::Values(SaturationCase{"WonOnTheLargestTotal", std::numeric_limits<int32_t>::max(), 200,
                                     std::numeric_limits<int32_t>::max()},
                      SaturationCase{"WonJustBelowIt", std::numeric_limits<int32_t>::max() - 100, 200,
                                     std::numeric_limits<int32_t>::max()},
                      SaturationCase{"LostOnTheDeepestDebt", std::numeric_limits<int32_t>::min(), -30,
                                     std::numeric_limits<int32_t>::min()}),
    [](const ::testing::TestParamInfo<SaturationCase>& info) { return std::string(info.param.why); });

// A total beyond 32 bits in the file (edited by hand) reads as the largest total and a won level
// keeps it there.
std::string storeHolding9999999999Coins() {
  const std::filesystem::path dir = test::freshTestDir("huge_total_");
  const std::string file = (dir / "progress.db").string();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
               "INSERT INTO prefs VALUES('Coins', 9999999999)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return file;
}

class HugeStoredTotalTest : public LevelFixture {
 protected:
  HugeStoredTotalTest() : LevelFixture(storeHolding9999999999Coins()) {}
};

TEST_F(HugeStoredTotalTest, AWonLevelKeepsTheTotalAtTheLimit) {
  startPlaying();
  endWithCoins(200);
  runFor(0.6f);
  EXPECT_EQ(store().getInt("Coins"), std::numeric_limits<int32_t>::max());
}

struct StarKeyCase {
  int stored;  // best stars so far
  int coins;   // against the target 250
  int stored_after;
  int shown;  // yellow stars on the page: this play's, not the best
};

void PrintTo(const StarKeyCase& c, std::ostream* os) { *os << "best " << c.stored << ", " << c.coins << " coins"; }

class StarKeyTest : public LevelFixture, public ::testing::WithParamInterface<StarKeyCase> {};

TEST_P(StarKeyTest, OnlyMoreStarsRaiseTheStarKey) {
  const StarKeyCase c = GetParam();
  store().setInt("3_Level7Stars", c.stored);
  startPlaying();
  endWithCoins(c.coins);

  EXPECT_EQ(store().getInt("3_Level7Stars"), c.stored_after);
  EXPECT_EQ(store().getInt("3_Level7"), 1);
  runFor(2.0f);  // the stars light up one by one
  int yellow = 0;
  for (const char* star : {"Stars/Star (0)", "Stars/Star (1)", "Stars/Star (2)"})
    if (winningPage->findChild(star)->getComponent<Image>()->sprite == &yellowStar) ++yellow;
  EXPECT_EQ(yellow, c.shown);
  EXPECT_EQ(winningPage->findChild("Stars/Star (0)")->getComponent<Image>()->sprite, &yellowStar);
}

INSTANTIATE_TEST_SUITE_P(Replays, StarKeyTest,
                         ::testing::Values(StarKeyCase{3, 200, 3, 2},   // fewer stars keep the best
                                           StarKeyCase{2, 170, 2, 1},   //
                                           StarKeyCase{1, 250, 3, 3},   // more stars raise it
                                           StarKeyCase{2, 180, 2, 2}));  // as many: unchanged

// The result pages tell the score, the target and the coins it added; the stars of a win light
// up one after another, each with its sound, only once the page has grown.
TEST_F(ResultTest, ScoreLineAndStarsOneByOne) {
  AudioClip starSound{"star.wav"};
  main->starSound = &starSound;
  Text* winLine = engine.createObject("ScoreText", winningPage)->addComponent<Text>();
  startPlaying();  // target 250
  endWithCoins(250);
  EXPECT_EQ(winLine->text, "Score 250 / Target 250   +250 coins");

  auto lit = [this] {
    int n = 0;
    for (const char* star : {"Stars/Star (0)", "Stars/Star (1)", "Stars/Star (2)"})
      n += winningPage->findChild(star)->getComponent<Image>()->sprite == &yellowStar;
    return n;
  };
  auto starSounds = [this] {
    int n = 0;
    for (const SoundEvent& e : engine.audio().history()) n += e.clip == "star.wav";
    return n;
  };
  EXPECT_EQ(lit(), 0);
  std::vector<int> litOverTime;
  for (int step = 0; step < 8; ++step) {
    runFor(0.2f);
    if (litOverTime.empty() || litOverTime.back() != lit()) litOverTime.push_back(lit());
  }
  EXPECT_EQ(litOverTime, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(starSounds(), 3);
}

TEST_F(ResultTest, LosingPageTellsTheScoreToo) {
  Text* loseLine = engine.createObject("ScoreText", losingPage)->addComponent<Text>();
  startPlaying();
  endWithCoins(-12);
  EXPECT_EQ(loseLine->text, "Score -12 / Target 250   -12 coins");
}

// ---- The area unlock ---------------------------------------------------------------------------

struct UnlockCase {
  const char* prefix;
  int level;
  int level10;  // value of "3_Level10" before the level; -1 absent
  int coins;    // against the target 250: 0 loses
  bool unlocked;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << c.prefix << c.level << " with 3_Level10 " << c.level10 << ", " << c.coins << " coins";
}

class AreaUnlockTest : public LevelFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(AreaUnlockTest, AnyWinOnceDonutLevel10IsWon) {
  const UnlockCase c = GetParam();
  main->savingStartupString = c.prefix;
  MainSelectionScene::selectedLevelNumber(engine) = c.level;
  if (c.level10 >= 0) store().setInt("3_Level10", c.level10);
  startPlaying();
  endWithCoins(c.coins);

  EXPECT_EQ(store().getInt("Area2Unlock"), c.unlocked ? 1 : 0);
  EXPECT_EQ(store().hasKey("Area2Unlock"), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, AreaUnlockTest,
    ::testing::Values(UnlockCase{"3_Level", 4, 1, 250, true},     // a donut level after level 10
                      UnlockCase{"5_Level", 2, 1, 250, true},     // a burger level
                      UnlockCase{"3_Level", 10, -1, 250, true},   // level 10 itself, written just before
                      UnlockCase{"3_Level", 4, -1, 250, false},   // level 10 not won
                      UnlockCase{"3_Level", 4, 2, 250, false},    // a flag counts only at exactly 1
                      UnlockCase{"3_Level", 4, 1, 0, false}));    // a loss unlocks nothing

// ---- The order of the writes of a win ----------------------------------------------------------

// Every committed write of the store in order, with the value it left.
class WinOrderTest : public LevelFixture {
 protected:
  WinOrderTest() {
    engine.store().onCommitted = [this](const std::vector<std::string>& keys) {
      for (const std::string& key : keys) writes.emplace_back(key, engine.store().getInt(key));
    };
  }

  std::vector<std::pair<std::string, int>> writes;
};

TEST_F(WinOrderTest, CoinsFirstThenStarKeyCompletionKeyAndAreaUnlock) {
  MainSelectionScene::selectedLevelNumber(engine) = 10;
  MainSelectionScene::targetedScoreForThisLevel(engine) = 100;
  startPlaying();
  endWithCoins(95);

  const std::vector<std::pair<std::string, int>> expected = {
      {"Coins", 95}, {"3_Level10Stars", 2}, {"3_Level10", 1}, {"Area2Unlock", 1}, {"RatePrompt.Events", 1}};
  EXPECT_EQ(writes, expected);
}

}  // namespace
}  // namespace snack::test
