#pragma once
// A banner of the house network: the strip at the top of the screen once loaded, unless hidden.
#include <memory>
#include <string>

#include "platform/services/ads_sdk.h"
#include "platform/services/house_ads_network.h"

namespace snack {

class HouseBannerAd final : public BannerAd, public std::enable_shared_from_this<HouseBannerAd> {
 public:
  HouseBannerAd(HouseAdsNetwork& network, std::string adUnitId);
  ~HouseBannerAd() override;

  void loadAd(const AdRequest& request) override;
  void show() override;
  void hide() override;
  void destroy() override;

  bool isLoaded() const { return loaded_; }
  // On screen now: loaded, not hidden, not destroyed.
  bool isShowing() const { return loaded_ && !hidden_ && !destroyed_; }

 private:
  void refresh();

  HouseAdsNetwork& network_;
  std::string adUnitId_;
  int id_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
  HouseCreative creative_;
};

}  // namespace snack
