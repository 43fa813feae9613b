#pragma once
// The ad service: a singleton that persists for the whole run.
//
// For now it only records what it is asked; the advertising SDK comes later. As with the SDK, a
// show asked for before the service has started is ignored, while a hide is recorded, so that the
// first banner to load follows the last hide.
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace snack {

class MobAdsNetwork final : public Component {
 public:
  // The one live service; null until the first one is created.
  static MobAdsNetwork* instance;

  const char* typeName() const override { return "MobAdsNetwork"; }
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onDestroy() override;

  void showBanner();
  void HideBanner();
  // Asks the SDK to start, once consent is settled. No SDK is wired in yet: the request is
  // counted, and the service stays not started.
  void InitializeAds();
  // Shows the interstitial if one is loaded; none ever is without an SDK. Requests are counted.
  void ShowInterstitial();
  // Opens the game's page in the store through the app service.
  void RateUs();
  // Asks for a rewarded video: success runs once the player has watched it to the end, fail when
  // no video can be shown. Until the advertising SDK is connected no video can be, so fail runs
  // at once.
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);

  std::string PackageName;   // the game's package name in the store; set in the scene
  bool bannerWanted = true;  // the banner should be visible (Show once the service is the instance)
  bool initialized = false;  // the SDK has reported that it started
  int startRequests = 0;         // InitializeAds calls
  int interstitialRequests = 0;  // ShowInterstitial calls
};

}  // namespace snack
