#pragma once
// An interstitial of the house network: a full-screen card that pauses the game and offers its
// close button after HouseAdScreen::kCloseDelay seconds of real time. Shown once per load.
#include <memory>
#include <string>

#include "platform/services/ads_sdk.h"
#include "platform/services/house_ads_network.h"

namespace snack {

class HouseInterstitialAd final : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitialAd> {
 public:
  HouseInterstitialAd(HouseAdsNetwork& network, std::string adUnitId);

  void loadAd(const AdRequest& request) override;
  bool isLoaded() const override { return loaded_ && !destroyed_; }
  void show() override;
  void destroy() override { destroyed_ = true; }

 private:
  HouseAdsNetwork& network_;
  std::string adUnitId_;
  bool loaded_ = false, destroyed_ = false;
  HouseCreative creative_;
};

}  // namespace snack
