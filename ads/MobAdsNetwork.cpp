#include "ads/MobAdsNetwork.h"

#include "platform/core/engine.h"

namespace snack {

MobAdsNetwork* MobAdsNetwork::instance = nullptr;

void MobAdsNetwork::fields(FieldVisitor& v) {
  v.field("PackageName", PackageName);
  v.action("RateUs", this, &MobAdsNetwork::RateUs);
}

void MobAdsNetwork::awake() {
  // A later scene that also holds a service keeps the first one.
  if (instance && instance != this) {
    engine().destroy(&gameObject());
    return;
  }
  engine().dontDestroyOnLoad(&gameObject());
  bannerWanted = true;
  instance = this;
}

void MobAdsNetwork::onDestroy() {
  if (instance == this) instance = nullptr;
}

void MobAdsNetwork::showBanner() {
  if (!initialized) return;
  bannerWanted = true;
}

void MobAdsNetwork::HideBanner() { bannerWanted = false; }

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  ++startRequests;
}

void MobAdsNetwork::ShowInterstitial() { ++interstitialRequests; }

void MobAdsNetwork::RateUs() { engine().app().openUrl("market://details?id=" + PackageName); }

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
  (void)success;
  if (fail) fail();
}

}  // namespace snack
