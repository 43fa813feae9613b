#pragma once
// The ad service: one singleton for the whole run, over the advertising SDK (platform AdsSdk).
//
// It starts the SDK once the player's consent is settled (the callers see to that), then keeps one
// banner, one interstitial and one rewarded video loaded, shows them where the scenes ask, reports
// rewarded outcomes to the caller and puts the consent answer into every request and, as soon as
// it changes, into the partner's consent flag. A show asked for before the SDK has started is
// ignored, while a hide is recorded, so the first banner to load follows the last hide.
//
// Where it departs from a plain reload-on-failure loop, on purpose:
//   - a failed interstitial or rewarded load is tried again after a growing real-time delay
//     (kFirstRetryDelay doubling up to kMaxRetryDelay, back to the first after a success), so an
//     offline phone does not spin;
//   - InitializeAds while the SDK is still starting does nothing, so the start runs once;
//   - an empty InterstitialIds loads nothing and never advances;
//   - the package name is percent-encoded into the store link.
//
// Settings (ad units, package name, store links) come from one data file, <assets>/ads.json
// (settingsFile), read when the service becomes the instance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/app.h"

namespace snack {

class Engine;

class Routine;

class MobAdsNetwork final : public Component {
 public:
  enum class BannerStatus { Show = 0, Hide = 1 };

  // Real seconds before the first retry of a failed full-screen load, and the longest wait.
  static constexpr float kFirstRetryDelay = 1;
  static constexpr float kMaxRetryDelay = 60;

  // The one live service; null until the first one is created.
  static MobAdsNetwork* instance(Engine& engine);

  SNACK_COMPONENT(MobAdsNetwork)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Starts the SDK with the partner's consent flag from "ConsentSet"; nothing once it has started
  // or while it is starting.
  void InitializeAds();
  // Hands the answer stored in "ConsentSet" to the partner's consent flag at once (consent only
  // when it reads 1); whoever changes the answer calls it, before or after the SDK has started.
  void ConsentChanged();
  // A request with the keyword "game", and "npa" = "1" unless "ConsentSet" reads 1.
  AdRequest CreateAdRequest() const;
  // Replaces the banner with a new one at the top of the screen and loads it.
  void loadBanner();
  // Shows the banner (loading one when there is none); ignored before the SDK has started.
  void showBanner();
  // Records the wish to hide it, then hides the banner (loading a hidden one when there is none).
  void HideBanner();
  // Loads the interstitial of InterstitialIds[id]; past the end, the next in rotation instead.
  void LoadInterstitial(int id);
  // Advances the rotation by one unit, cyclically, and loads that one.
  void LoadInterstitial();
  // Shows the interstitial if one is loaded; otherwise nothing.
  void ShowInterstitial();
  // Replaces the rewarded video with a new one and loads it.
  void CreateAndLoadRewardedAd();
  // Shows the rewarded video. Fail runs at once when none exists or it is not loaded, or later when
  // showing fails; Success when the player has earned the reward. Closed early: neither.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  // Unbinds the six rewarded handlers from the current rewarded video.
  void RemoveRewardedEvents();
  // Opens the store's page of PackageName (App::openStorePage: the app link on a phone, the web
  // address elsewhere) with a short note that it is opening.
  void RateUs();
  // The page RateUs opens: storeAppLink and storeWebLink, each followed by the percent-encoded
  // PackageName; without a storeWebLink only the app link.
  StorePage storePage() const;

  std::shared_ptr<BannerAd> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardedAd;
  BannerStatus statusOfBanner = BannerStatus::Show;
  std::string settingsFile = "ads.json";  // below the asset root
  std::string BannerID;
  std::string RewardedVideoId;
  std::vector<std::string> InterstitialIds;
  int interstitialCounter = -1;  // position in InterstitialIds of the unit last advanced to
  std::string PackageName;
  std::string storeAppLink;  // the store's app-details link, up to the package name
  std::string storeWebLink;  // the same page's web address, up to the package name; may be empty
  bool initialized = false;  // the SDK has reported that it started
  bool starting = false;     // InitializeAds has asked the SDK to start, and it has not answered yet
  bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
  std::function<void()> successAction, failAction;
  // The wait before the next retry of each format; grows while loads keep failing.
  float interstitialRetryDelay = kFirstRetryDelay;
  float rewardedRetryDelay = kFirstRetryDelay;

 private:
  // Tokens of the handlers bound to the current ad of a format, in subscription order.
  using Tokens = std::vector<int>;

  void readSettings();
  void OnStarted();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialClosed();
  void RemoveInterstitialEvents();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdFailedToShow(const std::string& message);
  void OnSuccess();
  void HandleRewardedAdClosed();
  // The delay to wait now, and the next one doubled up to kMaxRetryDelay.
  static float takeRetryDelay(float& delay);
  Routine RetryInterstitial(float seconds);
  Routine RetryRewardedAd(float seconds);
  void dropAds();

  Tokens interstitialTokens_, rewardedTokens_;
};

}  // namespace snack
