// The ads through the real program: replays on the stand-in menu and the ad test panel, with the
// house network serving (--ads fill), failing (--ads fail) and offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

class AdsReplayTest : public ::testing::Test {
 protected:
  // Runs a replay on scene (a catalogue name or a fixture file) from a fresh store.
  test::BinaryRun play(const std::string& scene, const std::string& replay, const std::string& ads) {
    dir = test::freshTestDir("ads_");
    return test::runBinary({"--headless", "--scene", scene, "--replay", SNACK_SOURCE_DIR "/tests/replays/" + replay,
                            "--save", (dir / "progress.db").string(), "--ads", ads, "--print-store"},
                           dir);
  }
  static size_t count(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
  }
  // Where line first appears, or lines.size().
  static size_t at(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
  std::filesystem::path dir;
};

const std::string kMenu = SNACK_SOURCE_DIR "/tests/fixtures/ads/ConsentMenu.json";

// The consent answer is stored, the ads start after it, and the interstitial opens and closes.
TEST_F(AdsReplayTest, AFirstRunAnswersTheConsentAndSeesAnInterstitial) {
  const test::BinaryRun run = play(kMenu, "ads_first_run.replay", "fill");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> lines = test::linesOf(run.out);
  EXPECT_EQ(lines.front(), "Package Name IS :com.snackstand.game");
  const size_t opened = at(lines, "HandleInterstitialOpened event received");
  const size_t closed = at(lines, "HandleInterstitialClosed event received");
  EXPECT_LT(at(lines, "HandleInterstitialLoaded event received"), opened);
  EXPECT_LT(opened, closed);
  EXPECT_LT(closed, lines.size());
  EXPECT_EQ(count(lines, "HandleAdLoaded event received"), 1u);
  EXPECT_EQ(count(lines, "ConsentSet=1"), 1u);
}

// From a fresh launch to an even level: the loading screen on the way in shows the interstitial,
// and the level starts behind it.
TEST_F(AdsReplayTest, AnEvenLevelsLoadingScreenShowsAnInterstitial) {
  dir = test::freshTestDir("ads_");
  const test::BinaryRun run = test::runBinary(
      {"--headless", "--replay", SNACK_SOURCE_DIR "/tests/replays/ads_levels.replay", "--save",
       (dir / "progress.db").string(), "--set", "3_Level1=1", "--print-store"},
      dir);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> lines = test::linesOf(run.out);
  const std::string transition = ".....................Loading The Desired Scene.....................";
  EXPECT_EQ(count(lines, transition), 3u);  // menu to areas, areas to map, map to level
  size_t third = 0;
  for (size_t i = 0, seen = 0; i < lines.size(); ++i)
    if (lines[i] == transition && ++seen == 3) third = i;
  const size_t opened = at(lines, "HandleInterstitialOpened event received");
  EXPECT_GT(opened, third);
  EXPECT_LT(opened, at(lines, "HandleInterstitialClosed event received"));
  EXPECT_LT(at(lines, "------------- Game is in the starting state ---------------"), lines.size());
  EXPECT_EQ(count(lines, "ConsentSet=1"), 1u);
  EXPECT_EQ(count(lines, "PrivacyPanelShownOnce=1"), 1u);
}

// The power-up shop's video from a fresh launch: watched to its end it adds 500 coins; when no
// video comes it adds nothing and the no-internet popup says why.
TEST_F(AdsReplayTest, TheShopsVideoPaysFiveHundredCoinsOnlyWhenWatched) {
  for (const char* ads : {"fill", "fail"}) {
    SCOPED_TRACE(ads);
    const bool served = std::string(ads) == "fill";
    dir = test::freshTestDir(std::string("ads_") + ads);
    const test::BinaryRun run = test::runBinary(
        {"--headless", "--replay", SNACK_SOURCE_DIR "/tests/replays/ads_rewarded_coins.replay", "--save",
         (dir / "progress.db").string(), "--ads", ads, "--print-store"},
        dir);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = test::linesOf(run.out);
    EXPECT_EQ(count(lines, "RewardedAdOpening event received"), served ? 1u : 0u);
    EXPECT_EQ(count(lines, "Coins=500"), served ? 1u : 0u);
    EXPECT_EQ(count(lines, "Rewarded ad is not ready yet"), served ? 0u : 1u);
    EXPECT_EQ(count(lines, "ERROR: The ad failed to be shown."), served ? 0u : 1u);
  }
}

// Served: the video is watched and closed, the next one is asked for while it loads, and the
// interstitial shown meanwhile closes. Nothing fails.
TEST_F(AdsReplayTest, TheTestPanelWithAServingNetwork) {
  const test::BinaryRun run = play("AdsTestScene", "ads_test_panel.replay", "fill");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> lines = test::linesOf(run.out);
  EXPECT_EQ(count(lines, "RewardedAdOpening event received"), 1u);
  EXPECT_EQ(count(lines, "RewardedAdClosed event received"), 1u);
  EXPECT_EQ(count(lines, "Rewarded ad is not ready yet"), 1u);
  EXPECT_EQ(count(lines, "HandleInterstitialClosed event received"), 1u);
  for (const std::string& line : lines) EXPECT_EQ(line.find("Fail"), std::string::npos) << line;
}

// Failing: every load fails with the network's message, a video request fails at once, and two
// minutes make only a few reloads of each full-screen format, the banner none.
TEST_F(AdsReplayTest, AFailingNetworkIsRetriedBoundedly) {
  const test::BinaryRun run = play("AdsTestScene", "ads_test_panel_fail.replay", "fail");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> lines = test::linesOf(run.out);
  const std::string message = " event received with message: No fill: the house network is not serving ads";
  EXPECT_EQ(count(lines, "HandleFailedToReceiveAd" + message), 1u);
  for (const char* format : {"HandleInterstitialFailedToLoad", "RewardedAdFailedToLoad"}) {
    SCOPED_TRACE(format);
    EXPECT_GE(count(lines, format + message), 6u);
    EXPECT_LE(count(lines, format + message), 8u);
  }
  EXPECT_EQ(count(lines, "Rewarded ad is not ready yet"), 1u);
  EXPECT_EQ(count(lines, "HandleInterstitialOpened event received"), 0u);
}

// Offline the SDK never starts: after the start check the log stays silent.
TEST_F(AdsReplayTest, OfflineTheAdsNeverStart) {
  const test::BinaryRun run = play("AdsTestScene", "ads_test_panel_fail.replay", "offline");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(test::linesOf(run.out), std::vector<std::string>{"Package Name IS :com.snackstand.game"});
}

}  // namespace
}  // namespace snack
