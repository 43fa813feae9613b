/*
 * Forwards each button press to the ad service, looked up again on every press, and turns the
 * outcomes of a rewarded video into two counters with a text each. Without a service the banner
 * and interstitial buttons do nothing, while a rewarded request counts as a failure at once.
 */
#include "ads/AdsCallingScript.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {
// A reference that yields no text is skipped; the count behind it still advances.
void show(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}
}  // namespace

void AdsCallingScript::fields(FieldVisitor& v) {
  v.field("success", success);
  v.field("fails", fails);
  v.field("successCount", successCount);
  v.field("failCOunt", failCOunt);
  v.action("InitializeAds", this, &AdsCallingScript::InitializeAds);
  v.action("ShowIntersitial", this, &AdsCallingScript::ShowIntersitial);
  v.action("ShowBanner", this, &AdsCallingScript::ShowBanner);
  v.action("HideBanner", this, &AdsCallingScript::HideBanner);
  v.action("ShowRewardedAd", this, &AdsCallingScript::ShowRewardedAd);
  v.action("RewardSuccessfull", this, &AdsCallingScript::RewardSuccessfull);
  v.action("RewardFailed", this, &AdsCallingScript::RewardFailed);
}

void AdsCallingScript::InitializeAds() {
  if (MobAdsNetwork::instance(engine())) MobAdsNetwork::instance(engine())->InitializeAds();
  show(successCount, "0");
  show(failCOunt, "0");
}

void AdsCallingScript::ShowIntersitial() {
  if (MobAdsNetwork::instance(engine())) MobAdsNetwork::instance(engine())->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
  if (MobAdsNetwork::instance(engine())) MobAdsNetwork::instance(engine())->showBanner();
}

void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork::instance(engine())) MobAdsNetwork::instance(engine())->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
  // The panel may be gone by the time a video pays (a scene load while it plays).
  Ref<AdsCallingScript> self = this;
  // Wraps a counting method into the argument-free callback the service expects. The panel is
  // looked up through self when the callback runs, and a panel that has gone is simply not
  // counted.
  auto counted = [self](void (AdsCallingScript::*count)()) {
    return [self, count] {
      if (AdsCallingScript* panel = self.get()) (panel->*count)();
    };
  };
  if (MobAdsNetwork::instance(engine()))
    MobAdsNetwork::instance(engine())->ShowRewardedAd(counted(&AdsCallingScript::RewardSuccessfull),
                                            counted(&AdsCallingScript::RewardFailed));
  else
    RewardFailed();
}

// Adds one per call and rewrites the text from the number: a success of 2 becomes 3 and the text
// reads "3".
void AdsCallingScript::RewardSuccessfull() {
  success += 1;
  show(successCount, std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
  fails += 1;
  show(failCOunt, std::to_string(fails));
}

}  // namespace snack
