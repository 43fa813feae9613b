/*
 * Runs a full-screen ad through load, show and close, with one show for each successful load.
 * loadAd() queues a request whose result sets loaded_ and creative_; show() passes the creative to
 * the shared screen, whose callbacks come back as this ad's events.
 */
#include "platform/services/house_interstitial_ad.h"

#include "platform/services/house_ad_screen.h"

namespace snack {

HouseInterstitialAd::HouseInterstitialAd(HouseAdsNetwork& network, std::string adUnitId)
    : network_(network), adUnitId_(std::move(adUnitId)) {}

void HouseInterstitialAd::loadAd(const AdRequest& request) {
  if (destroyed_) return;
  // A new load gives up the ad already held, so a failed reload leaves nothing to show.
  loaded_ = false;
  std::weak_ptr<HouseInterstitialAd> self = weak_from_this();
  network_.scheduleLoad(
      "interstitial", adUnitId_, request,
      [self](const HouseCreative& creative) {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        ad->loaded_ = true;
        ad->creative_ = creative;
        ad->onAdLoaded.raise();
      },
      [self](const std::string& message) {
        auto ad = self.lock();
        if (ad && !ad->destroyed_) ad->onAdFailedToLoad.raise(message);
      });
}

void HouseInterstitialAd::show() {
  // A handler may drop the caller's last reference to this ad while an event is raised.
  const std::shared_ptr<HouseInterstitialAd> keep = shared_from_this();
  if (!isLoaded()) return;
  std::weak_ptr<HouseInterstitialAd> self = weak_from_this();
  auto closed = [self] {
    if (auto ad = self.lock()) ad->onAdClosed.raise();
  };
  auto clicked = [self] {
    auto ad = self.lock();
    if (!ad) return;
    ad->network_.openLink(ad->creative_);
    ad->onAdLeavingApplication.raise();
  };
  // When another full-screen ad is up, loaded_ stays true and show() can be tried again later.
  if (!network_.screen().showFullScreen(HouseAdScreen::FullScreen::Interstitial, creative_, {}, closed, clicked))
    return;
  loaded_ = false;  // one show per load
  onAdOpening.raise();
}

}  // namespace snack
