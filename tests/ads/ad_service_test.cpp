// The ad service over the house network: the start, the three formats, the rotation of
// interstitial units, the rewarded outcomes, the retry of failed loads and the store link.
#include <gtest/gtest.h>

#include "ads/MobAdsNetwork.h"
#include "platform/audio/audio.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/ui_button.h"
#include "tests/ads/ad_fixture.h"

namespace snack {
namespace {

using test::AdFixture;

class AdServiceTest : public AdFixture {
 protected:
  int successes = 0, failures = 0;
  void askForVideo(MobAdsNetwork* s) {
    s->ShowRewardedAd([this] { ++successes; }, [this] { ++failures; });
  }
};

// Before the SDK has started there is no rewarded video: the caller's Fail runs at once and
// nothing is kept for later.
TEST_F(AdServiceTest, ARewardedRequestBeforeStartFailsAndStoresNothing) {
  MobAdsNetwork* s = makeService();
  askForVideo(s);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(s->successAction);
  EXPECT_FALSE(s->failAction);
  EXPECT_TRUE(sdk().requests().empty());
}

// A video that is still loading fails the request and says so; the load goes on and succeeds.
TEST_F(AdServiceTest, ARewardedRequestWhileLoadingFailsAndTheLoadGoesOn) {
  MobAdsNetwork* s = makeService();
  s->InitializeAds();
  runUntilStarted(s);
  askForVideo(s);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(lastLine(), "Rewarded ad is not ready yet");
  runFor(2);
  EXPECT_TRUE(logged("RewardedAdLoaded event received"));
  EXPECT_TRUE(s->rewardedAd->isLoaded());
  EXPECT_EQ(units("rewarded").size(), 1u);
}

// The house ads' clips of the run so far, in order.
std::vector<std::string> houseSounds(Engine& engine) {
  std::vector<std::string> clips;
  for (const SoundEvent& e : engine.audio().history())
    if (e.source == "HouseAds") clips.push_back(e.clip);
  return clips;
}

// A video watched to its end pays once; one closed early pays nothing and fails nothing. Each
// close loads the next video. Opening, paying and closing each have their sound.
TEST_F(AdServiceTest, AWatchedVideoPaysAndOneClosedEarlyReportsNeither) {
  MobAdsNetwork* s = startedService();
  askForVideo(s);
  EXPECT_EQ(lastLine(), "RewardedAdOpening event received");
  runFor(HouseAdScreen::kRewardedLength - 1);
  closeButton()->getComponent<Button>()->click();
  EXPECT_EQ(successes + failures, 0);
  EXPECT_EQ(lastLine(), "RewardedAdClosed event received");
  runFor(2);
  askForVideo(s);
  runFor(HouseAdScreen::kRewardedLength + 0.1f);
  EXPECT_EQ(successes, 1);
  closeButton()->getComponent<Button>()->click();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(units("rewarded").size(), 3u);
  EXPECT_EQ(houseSounds(engine), (std::vector<std::string>{"ad_open.ogg", "button_click.ogg", "ad_open.ogg",
                                                           "ad_reward.ogg", "button_click.ogg"}));
}

// Showing fails while another full-screen ad is up: the caller hears Fail and a new video loads.
TEST_F(AdServiceTest, AVideoThatCannotShowFailsAndReloads) {
  MobAdsNetwork* s = startedService();
  s->ShowInterstitial();
  askForVideo(s);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(lastLine(), "RewardedAdFailedToShow event received with message: Another full-screen ad is showing");
  EXPECT_EQ(units("rewarded").size(), 2u);
}

// A hide asked for before the start is kept and the first banner loads hidden; a show asked for
// before the start changes nothing. Without any wish the banner shows.
TEST_F(AdServiceTest, BannerWishesBeforeTheStart) {
  struct Case {
    const char* why;
    bool hide, thenShow;
    bool showing;
  };
  const Case cases[] = {{"no wish: shown", false, false, true},
                        {"hidden before start: loads hidden", true, false, false},
                        {"hidden, then shown before start: the show is ignored", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    MobAdsNetwork* s = makeService();
    const size_t requests = sdk().requests().size(), banners = units("banner").size();
    if (c.hide) s->HideBanner();
    if (c.thenShow) s->showBanner();
    EXPECT_EQ(sdk().requests().size(), requests);
    s->InitializeAds();
    runFor(2);
    EXPECT_EQ(units("banner").size(), banners + 1);
    EXPECT_TRUE(logged("HandleAdLoaded event received"));
    EXPECT_EQ(screen().bannerShowing(), c.showing);
    engine.destroy(&s->gameObject());
    frames(1);
  }
}

// With no interstitial loaded, a show does nothing and starts no load.
TEST_F(AdServiceTest, ShowingAnInterstitialThatIsNotLoadedDoesNothing) {
  MobAdsNetwork* s = makeService();
  s->ShowInterstitial();  // none exists before the start
  s->InitializeAds();
  runUntilStarted(s);
  const size_t requests = sdk().requests().size();
  s->ShowInterstitial();  // the first is still loading
  EXPECT_EQ(sdk().requests().size(), requests);
  EXPECT_FALSE(screen().fullScreenShowing());
  EXPECT_FALSE(logged("HandleInterstitialOpened event received"));
}

// The units rotate cyclically from the first, one per close; a single unit is reused on every
// reload; an empty list loads nothing and never advances.
TEST_F(AdServiceTest, InterstitialUnitsRotateOnEveryClose) {
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::string> loads;
  };
  const Case cases[] = {{{"solo"}, {"solo", "solo", "solo", "solo"}},
                        {{"a", "b", "c"}, {"a", "b", "c", "a"}},
                        {{}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    MobAdsNetwork* s = makeService();
    s->InterstitialIds = c.ids;
    const size_t before = units("interstitial").size();
    s->InitializeAds();
    runFor(2);
    for (int shown = 0; shown < 3; ++shown) {
      s->ShowInterstitial();
      EXPECT_EQ(screen().fullScreenShowing(), !c.ids.empty());
      screen().closeFullScreen();
      runFor(2);
    }
    const std::vector<std::string> all = units("interstitial");
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), c.loads);
    EXPECT_EQ(s->interstitialCounter, c.ids.empty() ? 0 : 3 % int(c.ids.size()));
    engine.destroy(&s->gameObject());
    frames(1);
  }
}

// A second InitializeAds, while the SDK starts or after it has started, starts nothing again:
// one start, one load of each format.
TEST_F(AdServiceTest, InitializeAdsStartsTheSdkOnce) {
  MobAdsNetwork* s = makeService();
  s->InitializeAds();
  s->InitializeAds();
  runUntilStarted(s);
  s->InitializeAds();
  runFor(2);
  EXPECT_EQ(sdk().initializeCalls(), 1);
  EXPECT_EQ(units("banner").size(), 1u);
  EXPECT_EQ(units("interstitial").size(), 1u);
  EXPECT_EQ(units("rewarded").size(), 1u);
  EXPECT_TRUE(sdk().pausesWhileFullScreen());
}

// An interstitial pauses the game while it is shown and offers its close button after two
// seconds of real time; closing it gives the game its time scale back.
TEST_F(AdServiceTest, AnInterstitialPausesTheGameUntilClosed) {
  MobAdsNetwork* s = startedService();
  engine.time().setTimeScale(0.5f);
  s->ShowInterstitial();
  EXPECT_EQ(lastLine(), "HandleInterstitialOpened event received");
  EXPECT_EQ(engine.time().timeScale(), 0);
  runFor(HouseAdScreen::kCloseDelay - 0.1f);
  EXPECT_FALSE(closeButton()->activeSelf());
  runFor(0.2f);
  ASSERT_TRUE(closeButton()->activeSelf());
  closeButton()->getComponent<Button>()->click();
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
}

// The ads are kept across scene loads: an interstitial up while the next scene replaces the
// loading screen stays on top of it, and its close button still closes it.
TEST_F(AdServiceTest, TheAdsOutliveASceneLoad) {
  MobAdsNetwork* s = startedService();
  s->ShowInterstitial();
  const std::string next = engine.assets().root() + "/scenes/NextForAds.json";
  engine.scenes().loader().addSource(next, R"({"objects": [{"name": "Stage"}]})");
  std::string error;
  ASSERT_TRUE(engine.scenes().loadNow(next, &error)) << error;
  runFor(HouseAdScreen::kCloseDelay + 0.1f);
  EXPECT_EQ(MobAdsNetwork::instance(engine), s);
  EXPECT_TRUE(screen().fullScreenShowing());
  EXPECT_TRUE(screen().bannerShowing());
  ASSERT_TRUE(closeButton()->activeSelf());
  closeButton()->getComponent<Button>()->click();
  EXPECT_EQ(lastLine(), "HandleInterstitialClosed event received");
}

// Failed full-screen loads are retried after 1, 2, 4, ... seconds up to a minute, so two minutes
// offline make a handful of requests, not thousands; a success brings the wait back to 1 s.
TEST_F(AdServiceTest, FailedLoadsAreRetriedAfterACappedGrowingDelay) {
  sdk().setMode(HouseAdsMode::Fail);
  MobAdsNetwork* s = makeService();
  s->InitializeAds();
  runFor(120);
  for (const char* format : {"interstitial", "rewarded"}) {
    SCOPED_TRACE(format);
    std::vector<double> times;
    for (const HouseAdRecord& r : sdk().requests())
      if (r.format == format) times.push_back(r.realTime);
    EXPECT_GE(times.size(), 6u);
    EXPECT_LE(times.size(), 8u);
    float delay = MobAdsNetwork::kFirstRetryDelay;
    for (size_t i = 1; i < times.size(); ++i, delay = std::min(delay * 2, MobAdsNetwork::kMaxRetryDelay)) {
      const double waited = times[i] - times[i - 1] - delay;  // the rest is the load's own time
      EXPECT_GE(waited, HouseAdsNetwork::kLoadMinSeconds - 0.02) << i;
      EXPECT_LE(waited, HouseAdsNetwork::kLoadMaxSeconds + 0.02) << i;
    }
  }
  EXPECT_EQ(units("banner").size(), 1u);  // a failed banner is not reloaded
  sdk().setMode(HouseAdsMode::Fill);
  runFor(65);
  EXPECT_EQ(s->interstitialRetryDelay, MobAdsNetwork::kFirstRetryDelay);
  EXPECT_EQ(s->rewardedRetryDelay, MobAdsNetwork::kFirstRetryDelay);
  EXPECT_TRUE(s->interstitial->isLoaded());
}

// Every log line of the service, verbatim, at the moment it belongs to.
TEST_F(AdServiceTest, EveryEventIsLoggedAtItsMoment) {
  MobAdsNetwork* s = makeService();
  EXPECT_EQ(lastLine(), "Package Name IS :com.snackstand.game");
  s->InitializeAds();
  runFor(2);
  for (const char* line :
       {"HandleAdLoaded event received", "HandleInterstitialLoaded event received", "RewardedAdLoaded event received"})
    EXPECT_TRUE(logged(line)) << line;

  const size_t banner = lines().size();
  screen().gameObject().findChild("Banner")->getComponent<Button>()->click();
  EXPECT_EQ(std::vector<std::string>(lines().begin() + long(banner), lines().end()),
            (std::vector<std::string>{"HandleAdOpened event received", "HandleAdLeftApplication event received",
                                      "HandleAdClosed event received"}));

  s->ShowInterstitial();
  EXPECT_EQ(lastLine(), "HandleInterstitialOpened event received");
  screen().gameObject().findChild("FullScreen/Card")->getComponent<Button>()->click();
  EXPECT_EQ(lastLine(), "HandleInterstitialLeftApplication event received");
  screen().closeFullScreen();
  EXPECT_EQ(lastLine(), "HandleInterstitialClosed event received");

  askForVideo(s);
  EXPECT_EQ(lastLine(), "RewardedAdOpening event received");
  screen().closeFullScreen();
  EXPECT_EQ(lastLine(), "RewardedAdClosed event received");
}

TEST_F(AdServiceTest, FailuresAreLoggedWithTheNetworksMessage) {
  sdk().setMode(HouseAdsMode::Fail);
  MobAdsNetwork* s = makeService();
  s->InitializeAds();
  runFor(2);
  const std::string message = HouseAdsNetwork::kFailMessage;
  EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: " + message));
  EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: " + message));
  EXPECT_TRUE(logged("RewardedAdFailedToLoad event received with message: " + message));
  // The failed banner stays the current one: a show finds it and loads nothing new.
  s->showBanner();
  EXPECT_EQ(units("banner").size(), 1u);
}

// Offline, the SDK never starts: nothing loads, and a video request fails at once.
TEST_F(AdServiceTest, OfflineNothingStarts) {
  sdk().setMode(HouseAdsMode::Offline);
  MobAdsNetwork* s = makeService();
  s->InitializeAds();
  runFor(30);
  EXPECT_FALSE(s->initialized);
  EXPECT_TRUE(sdk().requests().empty());
  askForVideo(s);
  EXPECT_EQ(failures, 1);
}

// Rate opens the store page's web address where there is no store app to answer the phone link
// (desktop, browser), and the phone link where there is (Android). The package name goes into
// both percent-encoded, so no name can add to or change the link's query.
TEST_F(AdServiceTest, RateUsOpensTheStorePageOfThePackage) {
  MobAdsNetwork* s = makeService();
  s->RateUs();
  engine.app().storeAppLinks = true;
  s->RateUs();
  EXPECT_EQ(engine.app().openedUrls(), (std::vector<std::string>{
                                           "https://play.google.com/store/apps/details?id=com.snackstand.game",
                                           "market://details?id=com.snackstand.game"}));
  const std::pair<const char*, const char*> cases[] = {
      {"com.snack_stand-2.x~y", "com.snack_stand-2.x~y"},
      {"a b&id=evil#x", "a%20b%26id%3Devil%23x"},
      {"caf\xC3\xA9/", "caf%C3%A9%2F"},
  };
  for (const auto& [name, encoded] : cases) {
    s->PackageName = name;
    EXPECT_EQ(s->storePage().appLink, std::string("market://details?id=") + encoded);
    EXPECT_EQ(s->storePage().webAddress, std::string("https://play.google.com/store/apps/details?id=") + encoded);
  }
}

// Settings without a web address still rate: the phone link is all there is.
TEST_F(AdServiceTest, WithoutAWebLinkRateOpensThePhoneLink) {
  engine.scenes().loader().addSource(engine.assets().root() + "/ads.json", R"({"PackageName": "p",
    "storeAppLink": "market://details?id=", "BannerID": "b", "RewardedVideoId": "r", "InterstitialIds": ["i"]})");
  makeService()->RateUs();
  EXPECT_EQ(engine.app().openedUrls(), std::vector<std::string>{"market://details?id=p"});
  for (const std::string& line : lines()) EXPECT_NE(line.rfind("ERROR: ", 0), 0u) << line;
}

// A tap on a house banner or card opens the advertised store page in the browser, as a phone
// network opens the advertised app's page.
TEST_F(AdServiceTest, ATapOnAHouseAdOpensItsStorePage) {
  MobAdsNetwork* s = makeService();
  s->InitializeAds();
  runFor(2);
  screen().gameObject().findChild("Banner")->getComponent<Button>()->click();
  s->ShowInterstitial();
  screen().gameObject().findChild("FullScreen/Card")->getComponent<Button>()->click();
  const std::string page = "https://play.google.com/store/apps/details?id=com.snackstand.game";
  EXPECT_EQ(engine.app().openedUrls(), (std::vector<std::string>{page, page}));
}

TEST_F(AdServiceTest, AnEmptyPackageNameIsAnErrorAtStart) {
  engine.scenes().loader().addSource(engine.assets().root() + "/ads.json", R"({"PackageName": "",
    "storeAppLink": "market://details?id=", "BannerID": "b", "RewardedVideoId": "r", "InterstitialIds": ["i"]})");
  makeService();
  EXPECT_EQ(lastLine(), "ERROR: Enter a valid package name in inspector view!");
}

}  // namespace
}  // namespace snack
