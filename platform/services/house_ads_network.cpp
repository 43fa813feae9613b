/*
 * Simulates an ad service inside the game: load requests are recorded, given a random delay and
 * turned into a success or failure event. schedule() puts each event in pending_, and pump(),
 * which the ad screen calls from its update, takes out the due ones and runs them. initialize()
 * must be called and its start event delivered before a load can succeed, since scheduleLoad
 * checks started_. Creatives, links and sound paths come from one JSON file, read on the first
 * load that gets past the start and mode checks.
 */
#include "platform/services/house_ads_network.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/scene/assets.h"
#include "platform/services/app.h"
#include "platform/time/time.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"
#include "platform/services/house_ad_screen.h"
#include "platform/services/house_banner_ad.h"
#include "platform/services/house_interstitial_ad.h"
#include "platform/services/house_rewarded_ad.h"

namespace snack {
namespace {
// Keeps the network's draws apart from the game's while still following --seed.
constexpr uint64_t kSeedSalt = 0xAD5AD5AD5ull;

std::string textOf(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

HouseAdsNetwork::HouseAdsNetwork(ObjectHost& host, HouseAdsMode mode, uint64_t seed)
    : host_(host), mode_(mode), random_(seed ^ kSeedSalt) {}

HouseAdsNetwork::~HouseAdsNetwork() = default;

void HouseAdsNetwork::initialize(std::function<void()> onStarted) {
  ++initializeCalls_;
  if (mode_ == HouseAdsMode::Offline) return;  // no network: the start never completes
  // Events are delivered from the screen's update, so the screen has to exist before the start
  // event can arrive.
  screen();
  schedule(kStartSeconds, [this, onStarted = std::move(onStarted)] {
    // Set before the callback, so loads requested inside onStarted already pass the started_ check
    // in scheduleLoad.
    started_ = true;
    if (onStarted) onStarted();
  });
}

std::shared_ptr<BannerAd> HouseAdsNetwork::createBanner(const std::string& adUnitId, AdSize, AdPosition) {
  return std::make_shared<HouseBannerAd>(*this, adUnitId);
}

std::shared_ptr<InterstitialAd> HouseAdsNetwork::createInterstitial(const std::string& adUnitId) {
  return std::make_shared<HouseInterstitialAd>(*this, adUnitId);
}

std::shared_ptr<RewardedAd> HouseAdsNetwork::createRewarded(const std::string& adUnitId) {
  return std::make_shared<HouseRewardedAd>(*this, adUnitId);
}

void HouseAdsNetwork::scheduleLoad(const std::string& format, const std::string& adUnitId, const AdRequest& request,
                                   std::function<void(const HouseCreative&)> loaded,
                                   std::function<void(const std::string&)> failed) {
  requests_.push_back({format, adUnitId, request, host_.services().get<Time>().realtimeSinceStartup()});
  // Drawn before the outcome is known, so a failing load also uses up one draw, while a served
  // load takes a second one for its creative.
  const double seconds = random_.rangeFloat(kLoadMinSeconds, kLoadMaxSeconds);
  std::string why;
  // The outcome is settled now, not at delivery: a later setMode or start leaves a load already
  // queued unchanged.
  if (!started_)
    why = "The ad SDK has not started";
  else if (mode_ != HouseAdsMode::Fill)
    why = kFailMessage;
  else if (!loadCreatives(why))
    why = "house ads: " + why;
  if (!why.empty()) {
    schedule(seconds, [failed = std::move(failed), why] { failed(why); });
    return;
  }
  const HouseCreative& creative = creatives_[size_t(random_.range(0, int(creatives_.size())))];
  schedule(seconds, [loaded = std::move(loaded), creative] { loaded(creative); });
}

void HouseAdsNetwork::schedule(double seconds, std::function<void()> deliver) {
  pending_.push_back({host_.services().get<Time>().realtimeSinceStartup() + seconds, nextOrder_++, std::move(deliver)});
}

void HouseAdsNetwork::pump(double now) {
  // What is due now, in time order; what the deliveries schedule waits for a later pump.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Equal times fall back to the order of scheduling, because std::sort alone may swap them:
  // entries (at 3.2, order 5) and (at 3.2, order 4) run as 4, then 5.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  // Runs only after the loop over pending_ has ended, since a delivery may call schedule(), whose
  // push_back would invalidate the iterator.
  for (Pending& p : due) p.deliver();
}

HouseAdScreen& HouseAdsNetwork::screen() {
  if (HouseAdScreen* s = screen_.get()) return *s;
  GameObject* root = host_.createObject("HouseAds");
  host_.dontDestroyOnLoad(root);
  HouseAdScreen* s = root->addComponent<HouseAdScreen>();
  s->build(*this);
  screen_ = s;
  return *s;
}

HouseAdScreen* HouseAdsNetwork::existingScreen() const { return screen_.get(); }

void HouseAdsNetwork::playSound(const std::string& moment) {
  // sounds_ is filled by loadCreatives, so every moment stays silent until a load has caused the
  // file to be read.
  auto it = sounds_.find(moment);
  if (it == sounds_.end()) return;
  std::string error;
  const AudioClip* clip = host_.services().get<Assets>().clip(it->second, &error);
  if (!clip) {
    host_.services().get<Log>().error("house ads: " + error);
    sounds_.erase(it);  // one error per sound, not one per ad
    return;
  }
  host_.services().get<Audio>().playOneShot(*clip, 1.0f, "HouseAds", host_.services().get<Time>().realtimeSinceStartup());
}

void HouseAdsNetwork::openLink(const HouseCreative& creative) {
  if (!creative.link.empty()) host_.services().get<App>().openStorePage({"", creative.link});
}

bool HouseAdsNetwork::loadCreatives(std::string& error) {
  if (!creativesRead_) {
    // Set before reading, so a missing or broken file is not tried again: later loads get the
    // stored error, and the log gets it once.
    creativesRead_ = true;
    const std::string path = host_.services().get<Assets>().root() + "/ads.json";
    std::ifstream in(path);
    // The arguments turn exceptions off and allow comments in the file. Malformed text gives a
    // discarded value and an unopened file a null one; neither is an object, so the checks below
    // skip both.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false, true) : nlohmann::json();
    const nlohmann::json* list = nullptr;
    if (doc.is_object() && doc.contains("houseAds") && doc["houseAds"].is_object() &&
        doc["houseAds"].contains("creatives") && doc["houseAds"]["creatives"].is_array())
      list = &doc["houseAds"]["creatives"];
    if (doc.is_object() && doc.contains("houseAds") && doc["houseAds"].is_object() &&
        doc["houseAds"].contains("sounds") && doc["houseAds"]["sounds"].is_object())
      for (const auto& [moment, clip] : doc["houseAds"]["sounds"].items())
        if (clip.is_string()) sounds_[moment] = clip.get<std::string>();
    const std::string link = list ? textOf(doc["houseAds"], "link") : std::string();
    if (list)
      for (const nlohmann::json& c : *list) {
        if (!c.is_object()) continue;
        const std::string own = textOf(c, "link");
        creatives_.push_back(
            {textOf(c, "banner"), textOf(c, "card"), textOf(c, "title"), textOf(c, "line"), own.empty() ? link : own});
      }
    if (creatives_.empty()) {
      creativesError_ = path + ": no houseAds.creatives to show";
      host_.services().get<Log>().error("house ads: " + creativesError_);
    }
  }
  error = creativesError_;
  return !creatives_.empty();
}

}  // namespace snack
