/*
 * Turns load results and show or hide calls into one banner strip on the shared ad screen. Each
 * change of state goes through refresh(), which hands the screen either the creative or null under
 * this banner's id. After destroy(), new loads, refreshes and late events do nothing.
 */
#include "platform/services/house_banner_ad.h"

#include "platform/services/house_ad_screen.h"

namespace snack {
namespace {
int nextBannerId = 0;
}  // namespace

HouseBannerAd::HouseBannerAd(HouseAdsNetwork& network, std::string adUnitId)
    : network_(network), adUnitId_(std::move(adUnitId)), id_(++nextBannerId) {}

HouseBannerAd::~HouseBannerAd() { destroy(); }

void HouseBannerAd::loadAd(const AdRequest& request) {
  if (destroyed_) return;
  // A weak pointer lets the queued load outlast the banner without keeping it alive; its events
  // are then dropped.
  std::weak_ptr<HouseBannerAd> self = weak_from_this();
  network_.scheduleLoad(
      "banner", adUnitId_, request,
      [self](const HouseCreative& creative) {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        ad->loaded_ = true;
        ad->creative_ = creative;
        ad->refresh();
        ad->onAdLoaded.raise();
      },
      [self](const std::string& message) {
        auto ad = self.lock();
        if (ad && !ad->destroyed_) ad->onAdFailedToLoad.raise(message);
      });
}

void HouseBannerAd::show() {
  hidden_ = false;
  refresh();
}

void HouseBannerAd::hide() {
  hidden_ = true;
  refresh();
}

void HouseBannerAd::destroy() {
  // Read first, because isShowing() turns false once destroyed_ is set. That also makes a second
  // destroy(), such as the destructor's, leave the screen alone.
  const bool wasShowing = isShowing();
  destroyed_ = true;
  // existingScreen: a banner dropped at shutdown must not build a screen again.
  if (HouseAdScreen* screen = network_.existingScreen(); wasShowing && screen) screen->setBanner(id_, nullptr);
}

void HouseBannerAd::refresh() {
  if (destroyed_ || !loaded_) return;
  std::weak_ptr<HouseBannerAd> self = weak_from_this();
  auto clicked = [self] {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    ad->network_.openLink(ad->creative_);
    ad->onAdOpening.raise();
    ad->onAdLeavingApplication.raise();
    ad->onAdClosed.raise();  // back at once: the page opens in the browser, the game plays on
  };
  network_.screen().setBanner(id_, hidden_ ? nullptr : &creative_, clicked);
}

}  // namespace snack
