#pragma once
// The house ad network: the SDK of desktop and headless runs, serving the game's own ads.
//
// It behaves as a phone's ad network does as far as the game can tell: starting takes a moment,
// every load takes a short random time (from its own source seeded by the run's seed, so that
// ads never shift the game's draws) and ends in its loaded or failed event, a banner shows at the
// top once loaded, full-screen ads cover everything and pause the game. Events are raised from
// the frame's update of its screen object (house_ad_screen.h), so on the main thread.
//
// Modes (--ads): Fill serves every load; Fail fails every load with a message; Offline never
// starts, so the start callback never runs and nothing loads.
//
// The ads themselves (pictures and lines) are data: the "houseAds" object of <assets>/ads.json,
//   "houseAds": { "link": "https://...",
//                 "creatives": [ { "banner": "ads/x.svg", "card": "ads/y.svg",
//                                  "title": "...", "line": "...", "link": "https://..." } ],
//                 "sounds": { "open": "x.wav", "reward": "y.wav", "close": "z.wav" } }
// A tap on a banner or a card opens its creative's link (its own, else houseAds.link) as a store
// page's web address, as a phone network opens the advertised app's page; no link opens nothing.
// Every request the network receives is recorded (format, unit, keywords, extras) for tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/ads_sdk.h"
#include "platform/time/time.h"

namespace snack {

class ObjectHost;
class HouseAdScreen;

enum class HouseAdsMode { Fill, Fail, Offline };

// One picture-and-words ad of the house network.
struct HouseCreative {
  std::string banner;  // art path of the banner strip
  std::string card;    // art path of the full-screen card
  std::string title;
  std::string line;
  std::string link;  // web address a tap opens; may be empty
};

// A request as the network received it.
struct HouseAdRecord {
  std::string format;  // "banner", "interstitial" or "rewarded"
  std::string adUnitId;
  AdRequest request;
  double realTime = 0;  // when it arrived, seconds since start
};

class HouseAdsNetwork final : public AdsSdk {
 public:
  // Real seconds a start and a load take: a uniform draw between the two bounds.
  static constexpr float kStartSeconds = 0.4f;
  static constexpr float kLoadMinSeconds = 0.3f, kLoadMaxSeconds = 1.2f;
  // The failure message of every load in Fail mode.
  static constexpr const char* kFailMessage = "No fill: the house network is not serving ads";

  HouseAdsNetwork(ObjectHost& host, HouseAdsMode mode, uint64_t seed);
  ~HouseAdsNetwork() override;

  void setMediationConsent(bool consent) override { mediationConsent_ = consent; }
  void initialize(std::function<void()> onStarted) override;
  void setPauseWhileFullScreen(bool pause) override { pauseWhileFullScreen_ = pause; }
  std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

  HouseAdsMode mode() const { return mode_; }
  // Changes how later loads end (a network that goes down or comes back).
  void setMode(HouseAdsMode mode) { mode_ = mode; }
  bool mediationConsent() const { return mediationConsent_; }
  bool pausesWhileFullScreen() const { return pauseWhileFullScreen_; }
  int initializeCalls() const { return initializeCalls_; }
  bool started() const { return started_; }
  const std::vector<HouseAdRecord>& requests() const { return requests_; }

  // For the house ads: records a load and schedules its outcome, delivered by a later pump.
  // loaded receives the creative to show; failed the message.
  void scheduleLoad(const std::string& format, const std::string& adUnitId, const AdRequest& request,
                    std::function<void(const HouseCreative&)> loaded, std::function<void(const std::string&)> failed);
  // Runs later on the main thread, after at least seconds of real time.
  void schedule(double seconds, std::function<void()> deliver);
  // Delivers everything due by now; the screen calls it every frame.
  void pump(double now);
  // The screen object that draws the ads, made on first use and kept across scene loads.
  HouseAdScreen& screen();
  // The screen object if it exists still; null before the first use and after shutdown.
  HouseAdScreen* existingScreen() const;
  // Plays the house ads' sound for a moment ("open", "reward", "close"); none when not set.
  void playSound(const std::string& moment);
  ObjectHost& host() { return host_; }
  // A tap on an ad showing creative: opens its link through App::openStorePage, which says so
  // in a note. An empty link opens nothing.
  void openLink(const HouseCreative& creative);

 private:
  struct Pending {
    double at;
    uint64_t order;
    std::function<void()> deliver;
  };
  bool loadCreatives(std::string& error);

  ObjectHost& host_;
  HouseAdsMode mode_;
  Random random_;
  bool mediationConsent_ = false;
  bool pauseWhileFullScreen_ = false;
  bool started_ = false;
  int initializeCalls_ = 0;
  std::vector<HouseAdRecord> requests_;
  std::vector<HouseCreative> creatives_;
  std::map<std::string, std::string> sounds_;  // moment -> clip path below sounds/
  bool creativesRead_ = false;
  std::string creativesError_;
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
  Ref<HouseAdScreen> screen_;
};

}  // namespace snack
