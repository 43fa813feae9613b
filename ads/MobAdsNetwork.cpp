#include "ads/MobAdsNetwork.h"

#include "platform/core/engine.h"

namespace snack {

MobAdsNetwork* MobAdsNetwork::instance = nullptr;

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

}  // namespace snack
