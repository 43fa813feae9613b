/*
 * Drives the three ad formats from SDK events. awake registers the instance and reads the
 * settings, InitializeAds asks the SDK to start, and OnStarted loads the formats that are switched
 * on; after that the event handlers keep the cycle going. A full-screen ad that closes or fails to
 * load has its handlers unbound and is followed by a new one, at once after closing and after a
 * delay on failure. The banner object stays in place instead, and statusOfBanner decides whether a
 * finished load shows or hides it.
 */
#include "ads/MobAdsNetwork.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/time/routine.h"

namespace snack {
namespace {

// The consent panel writes the answer under the same string, so a change here must be made there
// too.
constexpr const char* kConsentKey = "ConsentSet";

// RFC 3986: everything but the unreserved characters goes as %XX.
std::string percentEncoded(const std::string& text) {
  std::string out;
  // Bytes are taken as unsigned because a plain char above 0x7F may be negative and would print as
  // more than two hex digits. A space becomes %20, and a character of several bytes gets one
  // escape per byte.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      // Room for the percent sign, two digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// Puts the ad on the screen and tells the run's listeners.
template <class Ad>
void showAd(Engine& engine, Ad& ad, AdKind kind) {
  ad.show();
  GameSession::of(engine).events.publish(AdShown{kind});
}

}  // namespace

MobAdsNetwork* MobAdsNetwork::instance(Engine& engine) { return GameSession::of(engine).service<MobAdsNetwork>(); }

void MobAdsNetwork::fields(FieldVisitor& v) {
  v.field("settingsFile", settingsFile);
  v.field("bannerUsed", bannerUsed);
  v.field("intersitialUsed", intersitialUsed);
  v.field("rewardedAdUsed", rewardedAdUsed);
  v.action("InitializeAds", this, &MobAdsNetwork::InitializeAds);
  v.action("showBanner", this, &MobAdsNetwork::showBanner);
  v.action("HideBanner", this, &MobAdsNetwork::HideBanner);
  v.action("ShowInterstitial", this, &MobAdsNetwork::ShowInterstitial);
  v.action("RateUs", this, &MobAdsNetwork::RateUs);
}

void MobAdsNetwork::awake() {
  // A later scene that also holds a service keeps the first one.
  if (MobAdsNetwork* live = instance(engine()); live && live != this) {
    engine().destroy(&gameObject());
    return;
  }
  engine().dontDestroyOnLoad(&gameObject());
  statusOfBanner = BannerStatus::Show;
  // Reached only when no other service is live, so a duplicate neither registers itself nor reads
  // the settings.
  GameSession::of(engine()).provide<MobAdsNetwork>(*this);
  readSettings();
}

void MobAdsNetwork::start() {
  // A duplicate that awake has marked for destruction must not report on settings it did not read.
  if (instance(engine()) != this || initialized) return;
  if (PackageName.empty())
    engine().log().error("Enter a valid package name in inspector view!");
  else
    engine().log().info("Package Name IS :" + PackageName);
  if (InterstitialIds.empty())
    engine().log().error("no InterstitialIds in " + settingsFile + ": no interstitial will load");
}

void MobAdsNetwork::onDestroy() {
  // The end of a duplicate must leave the registered service and its ads as they are.
  if (instance(engine()) != this) return;
  dropAds();
  GameSession::of(engine()).withdraw<MobAdsNetwork>(*this);
}

void MobAdsNetwork::readSettings() {
  const std::string path = engine().assets().root() + "/" + settingsFile;
  std::string source;
  // Through the loader, so tests can hand it an in-memory file.
  const bool read = engine().scenes().loader().readSource(path, source);
  // The last two arguments make parse return a discarded value instead of throwing, and let the
  // file contain comments. An unreadable file and malformed text both end up as something that is
  // not an object, so one check below covers them and read picks the message.
  const nlohmann::json doc = read ? nlohmann::json::parse(source, nullptr, false, true) : nlohmann::json();
  if (!doc.is_object()) {
    engine().log().error("ad settings: " + path + (read ? " is not a JSON object" : " cannot be read"));
    return;
  }
  // A missing or non-string key is logged and leaves its member as it was. Reading goes on with
  // the next key, so one start can report several bad entries.
  auto text = [&](const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string())
      out = it->get<std::string>();
    else
      engine().log().error("ad settings: " + path + ": " + key + " must be a string");
  };
  text("BannerID", BannerID);
  text("RewardedVideoId", RewardedVideoId);
  text("PackageName", PackageName);
  text("storeAppLink", storeAppLink);
  // Optional: a build for phones only may leave it out.
  if (auto web = doc.find("storeWebLink"); web != doc.end() && web->is_string()) storeWebLink = web->get<std::string>();
  InterstitialIds.clear();
  auto ids = doc.find("InterstitialIds");
  // The list is taken whole or not at all: ["a", 5] is logged and leaves InterstitialIds empty. An
  // empty list passes this check, as all_of is true for no elements, and is reported by start.
  const bool listOk = ids != doc.end() && ids->is_array() &&
                      std::all_of(ids->begin(), ids->end(), [](const nlohmann::json& id) { return id.is_string(); });
  if (!listOk) {
    engine().log().error("ad settings: " + path + ": InterstitialIds must be a list of strings");
    return;
  }
  for (const nlohmann::json& id : *ids) InterstitialIds.push_back(id.get<std::string>());
}

void MobAdsNetwork::InitializeAds() {
  if (initialized || starting) return;
  starting = true;
  // Sent before initialize, so the consent flag is already set when the SDK begins to start.
  ConsentChanged();
  // The SDK may answer after this service has gone (end of the run).
  Ref<MobAdsNetwork> self = this;
  engine().ads().initialize([self] {
    if (MobAdsNetwork* service = self.get()) service->OnStarted();
  });
}

// Handed over at every change, not only at the start: a decline after the privacy notice's OK
// would otherwise leave the partner told yes for the rest of the run.
void MobAdsNetwork::ConsentChanged() {
  Store& store = engine().store();
  engine().ads().setMediationConsent(store.hasKey(kConsentKey) && store.getInt(kConsentKey, 0) == 1);
}

void MobAdsNetwork::OnStarted() {
  initialized = true;
  starting = false;
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  // LoadInterstitial(0) picks its unit without moving the counter, so the counter is brought in
  // line here. With three units the next loads are then 1, 2 and 0; left at -1, the first advance
  // would load unit 0 again.
  interstitialCounter = 0;
  engine().ads().setPauseWhileFullScreen(true);
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
  AdRequest request;
  request.keywords.push_back("game");
  // With no stored answer getInt falls back to 0, so the extra is added in that case too.
  if (engine().store().getInt(kConsentKey, 0) != 1) request.extras["npa"] = "1";
  return request;
}

// Banner

void MobAdsNetwork::loadBanner() {
  if (bannerView) bannerView->destroy();
  bannerView = engine().ads().createBanner(BannerID, AdSize::SmartBanner, AdPosition::Top);
  Log& log = engine().log();
  // Handlers are bound before loadAd, so that no answer to the load can come before someone
  // listens.
  bannerView->onAdLoaded.subscribe([this] { HandleAdLoaded(); });
  bannerView->onAdFailedToLoad.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); });
  bannerView->onAdOpening.subscribe([&log] { log.info("HandleAdOpened event received"); });
  bannerView->onAdClosed.subscribe([&log] { log.info("HandleAdClosed event received"); });
  bannerView->onAdLeavingApplication.subscribe([&log] { log.info("HandleAdLeftApplication event received"); });
  bannerView->loadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  if (!initialized) return;
  // Recorded before the branch: when there is no banner yet, loadBanner only starts a load, and
  // HandleAdLoaded reads this value to finish the job.
  statusOfBanner = BannerStatus::Show;
  if (bannerView)
    showAd(engine(), *bannerView, AdKind::Banner);
  else
    loadBanner();
}

void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (!initialized) return;
  if (bannerView)
    bannerView->hide();
  else
    loadBanner();
}

// Carries out the wish recorded last. bannerView is already set at this point, so showBanner and
// HideBanner act on it and do not begin another load.
void MobAdsNetwork::HandleAdLoaded() {
  engine().log().info("HandleAdLoaded event received");
  if (statusOfBanner == BannerStatus::Hide)
    HideBanner();
  else
    showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
  // No new load: the next show or hide finds this banner and only shows or hides it.
  engine().log().info("HandleFailedToReceiveAd event received with message: " + message);
}

// Interstitial rotation

void MobAdsNetwork::LoadInterstitial(int id) {
  if (InterstitialIds.empty()) return;  // nothing to rotate over
  // An index outside the list goes to the rotating overload. That one comes back with an index
  // inside the list, so the two cannot call each other without end.
  if (id < 0 || size_t(id) >= InterstitialIds.size()) {
    LoadInterstitial();
    return;
  }
  if (interstitial) interstitial->destroy();
  interstitial = engine().ads().createInterstitial(InterstitialIds[size_t(id)]);
  Log& log = engine().log();
  // RemoveInterstitialEvents unsubscribes by position in this list, whose elements are evaluated
  // from left to right. A handler added or moved here needs the same change there, along with the
  // expected count of 5.
  interstitialTokens_ = {
      interstitial->onAdLoaded.subscribe([this] { HandleInterstitialLoaded(); }),
      interstitial->onAdFailedToLoad.subscribe([this](const std::string& m) { HandleInterstitialFailedToLoad(m); }),
      interstitial->onAdOpening.subscribe([&log] { log.info("HandleInterstitialOpened event received"); }),
      interstitial->onAdClosed.subscribe([this] { HandleInterstitialClosed(); }),
      interstitial->onAdLeavingApplication.subscribe(
          [&log] { log.info("HandleInterstitialLeftApplication event received"); }),
  };
  interstitial->loadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  if (InterstitialIds.empty()) return;
  interstitialCounter += 1;
  // With three units, 2 advances to 3 and wraps to 0. The test for a negative value comes first
  // because the conversion to size_t would turn it into a huge number.
  if (interstitialCounter < 0 || size_t(interstitialCounter) >= InterstitialIds.size()) interstitialCounter = 0;
  LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
  // AdShown is published only when an ad was ready, so a request that finds none stays silent for
  // the listeners.
  if (interstitial && interstitial->isLoaded()) showAd(engine(), *interstitial, AdKind::Interstitial);
}

void MobAdsNetwork::HandleInterstitialLoaded() {
  interstitialRetryDelay = kFirstRetryDelay;
  engine().log().info("HandleInterstitialLoaded event received");
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
  engine().log().info("HandleInterstitialFailedToLoad event received with message: " + message);
  // Unbound first, so that a late event from the failed ad cannot start a second chain of loads.
  // The retry goes through the rotation: after unit 0 fails, unit 1 is tried.
  RemoveInterstitialEvents();
  startRoutine(RetryInterstitial(takeRetryDelay(interstitialRetryDelay)));
}

void MobAdsNetwork::HandleInterstitialClosed() {
  engine().log().info("HandleInterstitialClosed event received");
  RemoveInterstitialEvents();
  LoadInterstitial();  // the next unit, for the next loading screen
}

void MobAdsNetwork::RemoveInterstitialEvents() {
  // The tokens are cleared after unbinding, so a second call stops here; dropAds may well come
  // while a retry is waiting and the handlers are already gone.
  if (!interstitial || interstitialTokens_.size() != 5) return;
  interstitial->onAdLoaded.unsubscribe(interstitialTokens_[0]);
  interstitial->onAdFailedToLoad.unsubscribe(interstitialTokens_[1]);
  interstitial->onAdOpening.unsubscribe(interstitialTokens_[2]);
  interstitial->onAdClosed.unsubscribe(interstitialTokens_[3]);
  interstitial->onAdLeavingApplication.unsubscribe(interstitialTokens_[4]);
  interstitialTokens_.clear();
}

Routine MobAdsNetwork::RetryInterstitial(float seconds) {
  co_await waitRealtime(seconds);
  LoadInterstitial();
}

// Rewarded video

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  // The event handlers unbind the previous video before coming here, since this assignment gives
  // up the pointer to it and the list below overwrites its tokens.
  rewardedAd = engine().ads().createRewarded(RewardedVideoId);
  Log& log = engine().log();
  // The order must match the indexes in RemoveRewardedEvents, which also expects exactly six
  // tokens.
  rewardedTokens_ = {
      rewardedAd->onAdLoaded.subscribe([this] { HandleRewardedAdLoaded(); }),
      rewardedAd->onAdFailedToLoad.subscribe([this](const std::string& m) { HandleRewardedAdFailedToLoad(m); }),
      rewardedAd->onAdOpening.subscribe([&log] { log.info("RewardedAdOpening event received"); }),
      rewardedAd->onAdFailedToShow.subscribe([this](const std::string& m) { HandleRewardedAdFailedToShow(m); }),
      rewardedAd->onUserEarnedReward.subscribe([this](const AdReward&) { OnSuccess(); }),
      rewardedAd->onAdClosed.subscribe([this] { HandleRewardedAdClosed(); }),
  };
  rewardedAd->loadAd(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // There is no video before the SDK has started or while rewardedAdUsed is off. Fail then runs
  // directly, and the callbacks stored by an earlier request stay untouched.
  if (!rewardedAd) {
    if (Fail) Fail();
    return;
  }
  // Stored before the video is shown, because the outcome arrives through OnSuccess or
  // HandleRewardedAdFailedToShow, which know only these two members.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (rewardedAd->isLoaded()) {
    showAd(engine(), *rewardedAd, AdKind::Rewarded);
    return;
  }
  if (failAction) failAction();
  engine().log().info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RemoveRewardedEvents() {
  if (!rewardedAd || rewardedTokens_.size() != 6) return;
  rewardedAd->onAdLoaded.unsubscribe(rewardedTokens_[0]);
  rewardedAd->onAdFailedToLoad.unsubscribe(rewardedTokens_[1]);
  rewardedAd->onAdOpening.unsubscribe(rewardedTokens_[2]);
  rewardedAd->onAdFailedToShow.unsubscribe(rewardedTokens_[3]);
  rewardedAd->onUserEarnedReward.unsubscribe(rewardedTokens_[4]);
  rewardedAd->onAdClosed.unsubscribe(rewardedTokens_[5]);
  rewardedTokens_.clear();
}

void MobAdsNetwork::OnSuccess() {
  if (successAction) successAction();
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
  rewardedRetryDelay = kFirstRetryDelay;
  engine().log().info("RewardedAdLoaded event received");
}

// Loads a replacement without the retry delay, which is kept for failed loads; here the load had
// worked and only the showing failed.
void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
  RemoveRewardedEvents();
  if (failAction) failAction();
  CreateAndLoadRewardedAd();
  engine().log().info("RewardedAdFailedToShow event received with message: " + message);
}

// Reports nothing to the caller; it only swaps the used video for a new one so that a later
// request can find one loaded.
void MobAdsNetwork::HandleRewardedAdClosed() {
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  engine().log().info("RewardedAdClosed event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
  RemoveRewardedEvents();
  startRoutine(RetryRewardedAd(takeRetryDelay(rewardedRetryDelay)));
  engine().log().info("RewardedAdFailedToLoad event received with message: " + message);
}

Routine MobAdsNetwork::RetryRewardedAd(float seconds) {
  co_await waitRealtime(seconds);
  CreateAndLoadRewardedAd();
}

// Returns the old value and stores the next one in the caller's member. Failures in a row wait 1,
// 2, 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the maximum.
float MobAdsNetwork::takeRetryDelay(float& delay) {
  const float now = delay;
  delay = std::min(delay * 2, kMaxRetryDelay);
  return now;
}

// Rating

StorePage MobAdsNetwork::storePage() const {
  const std::string id = percentEncoded(PackageName);
  // Letters, digits, dots and underscores pass through the encoding unchanged, so an ordinary
  // package name is appended as written. An empty web link stays empty instead of turning into a
  // bare package name.
  return {storeAppLink + id, storeWebLink.empty() ? std::string() : storeWebLink + id};
}

void MobAdsNetwork::RateUs() { engine().app().openStorePage(storePage()); }

void MobAdsNetwork::dropAds() {
  // The full-screen handlers hold a bare pointer to this service, so they are unbound while the
  // ads still exist; after the resets below there would be nothing left to unsubscribe from.
  RemoveInterstitialEvents();
  RemoveRewardedEvents();
  if (bannerView) bannerView->destroy();
  if (interstitial) interstitial->destroy();
  bannerView.reset();
  interstitial.reset();
  rewardedAd.reset();
}

}  // namespace snack
