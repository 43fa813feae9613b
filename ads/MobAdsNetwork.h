#pragma once
// The ad service: a singleton that persists for the whole run.
//
// For now it only records the banner wish; the advertising SDK comes later. As with the SDK, a
// show asked for before the service has started is ignored, while a hide is recorded, so that the
// first banner to load follows the last hide.
#include "platform/core/component.h"

namespace snack {

class MobAdsNetwork final : public Component {
 public:
  // The one live service; null until the first one is created.
  static MobAdsNetwork* instance;

  const char* typeName() const override { return "MobAdsNetwork"; }
  void awake() override;
  void onDestroy() override;

  void showBanner();
  void HideBanner();

  bool bannerWanted = true;  // the banner should be visible (Show once the service is the instance)
  bool initialized = false;  // the SDK has reported that it started
};

}  // namespace snack
