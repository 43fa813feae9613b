#pragma once
// The ad test panel: a button per operation of the ad service, and counts of the rewarded
// outcomes it has seen.
#include "platform/core/component.h"

namespace snack {

class Text;

class AdsCallingScript final : public Component {
 public:
  SNACK_COMPONENT(AdsCallingScript)
  void fields(FieldVisitor& v) override;

  // Starts the service; both texts then show "0", while the counts keep their values.
  void InitializeAds();
  void ShowIntersitial();
  void ShowBanner();
  void HideBanner();
  // Asks for a rewarded video, counting its outcome into success or fails.
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();

  int success = 0;
  int fails = 0;
  Ref<Text> successCount;
  Ref<Text> failCOunt;
};

}  // namespace snack
