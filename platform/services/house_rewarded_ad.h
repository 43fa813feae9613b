#pragma once
// A rewarded video of the house network: a full-screen card with a countdown ring of
// HouseAdScreen::kRewardedLength seconds of real time around its close button. It pays when the
// ring has run out; closed earlier, it pays nothing. Shown once per load.
#include <memory>
#include <string>

#include "platform/services/ads_sdk.h"
#include "platform/services/house_ads_network.h"

namespace snack {

class HouseRewardedAd final : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd> {
 public:
  // What a watched video pays, as the network reports it; the game decides what it is worth.
  static constexpr const char* kRewardType = "coins";

  HouseRewardedAd(HouseAdsNetwork& network, std::string adUnitId);

  void loadAd(const AdRequest& request) override;
  bool isLoaded() const override { return loaded_; }
  void show() override;

 private:
  HouseAdsNetwork& network_;
  std::string adUnitId_;
  bool loaded_ = false;
  HouseCreative creative_;
};

}  // namespace snack
