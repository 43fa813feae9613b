/*
 * Runs a rewarded ad from load to payout: the network's queue delivers the creative, the shared
 * screen plays it, and the screen's callbacks come back as reward and closed events. Unlike the
 * interstitial, a show() that cannot go ahead raises onAdFailedToShow.
 */
#include "platform/services/house_rewarded_ad.h"

#include "platform/services/house_ad_screen.h"

namespace snack {

HouseRewardedAd::HouseRewardedAd(HouseAdsNetwork& network, std::string adUnitId)
    : network_(network), adUnitId_(std::move(adUnitId)) {}

void HouseRewardedAd::loadAd(const AdRequest& request) {
  loaded_ = false;
  std::weak_ptr<HouseRewardedAd> self = weak_from_this();
  network_.scheduleLoad(
      "rewarded", adUnitId_, request,
      [self](const HouseCreative& creative) {
        auto ad = self.lock();
        if (!ad) return;
        ad->loaded_ = true;
        ad->creative_ = creative;
        ad->onAdLoaded.raise();
      },
      [self](const std::string& message) {
        if (auto ad = self.lock()) ad->onAdFailedToLoad.raise(message);
      });
}

void HouseRewardedAd::show() {
  // A handler may drop the caller's last reference to this ad while an event is raised.
  const std::shared_ptr<HouseRewardedAd> keep = shared_from_this();
  if (!loaded_) {
    onAdFailedToShow.raise("The rewarded ad is not loaded");
    return;
  }
  std::weak_ptr<HouseRewardedAd> self = weak_from_this();
  // The screen calls this only when the countdown has run out; an early close reaches closed
  // alone. The amount reported is always 1.
  auto reward = [self] {
    if (auto ad = self.lock()) ad->onUserEarnedReward.raise(AdReward{kRewardType, 1});
  };
  auto closed = [self] {
    if (auto ad = self.lock()) ad->onAdClosed.raise();
  };
  // No click callback is passed, so a tap on the card raises no event here. A refusal keeps
  // loaded_ true, and show() can be tried again.
  if (!network_.screen().showFullScreen(HouseAdScreen::FullScreen::Rewarded, creative_, reward, closed)) {
    onAdFailedToShow.raise("Another full-screen ad is showing");
    return;
  }
  loaded_ = false;
  onAdOpening.raise();
}

}  // namespace snack
