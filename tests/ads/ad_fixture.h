#pragma once
// An engine with the built assets (ads.json and the ads' art) and the house ad network, and an ad
// service in it, for the ad tests. Frames are the headless 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "game/registration.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/house_ad_screen.h"
#include "platform/services/house_ads_network.h"
#include "platform/store/store.h"
#include "tests/support/game_engine.h"

namespace snack::test {

class AdFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  AdFixture() : engine(builtAssets()) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }

  HouseAdsNetwork& sdk() { return static_cast<HouseAdsNetwork&>(engine.ads()); }
  HouseAdScreen& screen() { return sdk().screen(); }

  MobAdsNetwork* makeService() {
    MobAdsNetwork* s = engine.createObject("AdService")->addComponent<MobAdsNetwork>();
    frames(1);  // its start check
    return s;
  }
  // Starts the SDK and runs until every first load has ended.
  MobAdsNetwork* startedService() {
    MobAdsNetwork* s = makeService();
    s->InitializeAds();
    runFor(2);
    return s;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void runFor(float seconds) { frames(int(std::lround(seconds * 60))); }
  // Runs until the SDK has reported its start (its first loads are then under way).
  void runUntilStarted(MobAdsNetwork* s) {
    for (int i = 0; i < 600 && !s->initialized; ++i) frames(1);
    ASSERT_TRUE(s->initialized);
  }

  // The ad units of the requests of one format, in the order they arrived.
  std::vector<std::string> units(const std::string& format) {
    std::vector<std::string> out;
    for (const HouseAdRecord& r : sdk().requests())
      if (r.format == format) out.push_back(r.adUnitId);
    return out;
  }
  const std::vector<std::string>& lines() { return engine.log().lines(); }
  bool logged(const std::string& line) { return std::count(lines().begin(), lines().end(), line) > 0; }
  const std::string& lastLine() { return lines().back(); }
  GameObject* closeButton() { return screen().gameObject().findChild("FullScreen/AdCloseButton"); }

  Engine engine;
};

}  // namespace snack::test
