#pragma once
// The advertising SDK boundary: what the game's ad service needs of an ad network, and nothing
// more, so that a phone's SDK can sit behind it without the service changing (docs/android.md).
//
// Threads. An SDK may raise its events on any thread of its own; an implementation hands them to
// the engine's main thread before it calls a handler, so handlers run between frames' components
// like any other game code and need no locks. The house network (house_ads_network.h) raises
// them from a frame's update.
//
// Lifetime. The caller owns the ad objects it creates (shared pointers). Dropping the last
// reference ends the ad: an SDK never raises an event on an ad that is gone, so a handler bound
// to a dropped ad can never run.
//
// Events. Each event keeps its handlers in subscription order; subscribe returns a token that
// unsubscribe takes back. A handler may unsubscribe (itself or others) while the event is raised:
// the ones removed do not run afterwards.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace snack {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  // Adds a handler after the ones already there; the token to remove it with.
  Token subscribe(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  // Removes the handler of that token; an unknown token changes nothing.
  void unsubscribe(Token token) {
    for (auto& entry : handlers_)
      if (entry.first == token) entry.second = nullptr;
  }
  // Calls every handler, in subscription order.
  void raise(Args... args) {
    // Indexed, and a copy of each handler, so a handler may subscribe or unsubscribe meanwhile.
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (Handler h = handlers_[i].second) h(args...);
    std::erase_if(handlers_, [](const auto& entry) { return !entry.second; });
  }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

// What one ad request asks for: keywords and extra key-value pairs for the network.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

// The SDK's full-width banner whose height adapts to the device.
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// A banner: shows itself when it has loaded, unless hidden.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // Starts a load; it ends in onAdLoaded or onAdFailedToLoad.
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Takes the banner off the screen for good; it raises nothing afterwards.
  virtual void destroy() = 0;

  AdEvent<> onAdLoaded;
  AdEvent<const std::string&> onAdFailedToLoad;  // the network's message
  AdEvent<> onAdOpening;                         // the player opened the ad
  AdEvent<> onAdClosed;                          // and came back
  AdEvent<> onAdLeavingApplication;              // the ad opened another app
};

// A full-screen ad shown at a natural break.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows a loaded ad; an ad that is not loaded is not shown and raises nothing.
  virtual void show() = 0;
  virtual void destroy() = 0;

  AdEvent<> onAdLoaded;
  AdEvent<const std::string&> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<> onAdClosed;  // after the player dismissed it
  AdEvent<> onAdLeavingApplication;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// A full-screen video that pays a reward when watched to its end.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows a loaded ad; otherwise raises onAdFailedToShow.
  virtual void show() = 0;

  AdEvent<> onAdLoaded;
  AdEvent<const std::string&> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<const std::string&> onAdFailedToShow;
  AdEvent<const AdReward&> onUserEarnedReward;
  AdEvent<> onAdClosed;  // after the player dismissed it, reward earned or not
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  // The mediation partner's GDPR consent flag: set it before the start, and again whenever the
  // player's answer changes, which the partner takes from its next request on.
  virtual void setMediationConsent(bool consent) = 0;
  // Starts the SDK; onStarted runs on the main thread once it has started (never, offline).
  virtual void initialize(std::function<void()> onStarted) = 0;
  // While a full-screen ad is shown the game is paused (time scale 0) and resumes after.
  virtual void setPauseWhileFullScreen(bool pause) = 0;
  virtual std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
};

}  // namespace snack
