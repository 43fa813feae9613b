#pragma once
// The house network's ads on screen: a banner strip at the top and one full-screen card at a time.
//
// One persistent object, "HouseAds", with a screen canvas drawn in front of everything, fader
// cover included (a phone's SDK draws its ads over the whole app), holds them:
//   HouseAds/Banner                         the strip, 1536 x 90 canvas px at the top edge
// A tap on the strip or the card is a click-through: the ad reports that the player opened it
// and left the app (nothing really opens; the house ads advertise the game itself).
//   HouseAds/FullScreen/Veil                dims and blocks the game beneath
//   HouseAds/FullScreen/Card, Title, Line, Note
//   HouseAds/FullScreen/CountdownRing       rewarded: a ring that empties over the video's length
//   HouseAds/FullScreen/AdCloseButton       interstitial: after kCloseDelay s; rewarded: at once
// They are ordinary engine objects, so replays and the bot press "AdCloseButton" like any button.
// Its update also delivers the network's due events (HouseAdsNetwork::pump), on the main thread.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace snack {

class GameObject;
class HouseAdsNetwork;
class Image;
class Text;
struct HouseCreative;

class HouseAdScreen final : public Component {
 public:
  enum class FullScreen { Interstitial, Rewarded };
  // Real seconds before an interstitial offers its close button.
  static constexpr float kCloseDelay = 2;
  // Real seconds a rewarded video plays before it pays.
  static constexpr float kRewardedLength = 5;

  SNACK_COMPONENT(HouseAdScreen)
  void update() override;

  // Builds the ad objects under this component's object; called once, by the network.
  void build(HouseAdsNetwork& network);

  // Shows the strip with creative for owner (a banner's id), onClick run when the player taps it;
  // a null creative takes owner's strip away.
  void setBanner(int owner, const HouseCreative* creative, std::function<void()> onClick = {});
  bool bannerShowing() const;
  // Covers the screen with creative until the player closes it. onReward runs when a rewarded
  // video has played to its end; onClosed after the card has gone; onClick when the player taps
  // the card. False (nothing shown) while another full-screen ad is up.
  bool showFullScreen(FullScreen kind, const HouseCreative& creative, std::function<void()> onReward,
                      std::function<void()> onClosed, std::function<void()> onClick = {});
  bool fullScreenShowing() const { return showing_; }
  // Closes the full-screen ad, as its close button does.
  void closeFullScreen();

 private:
  GameObject* addImage(GameObject* parent, const std::string& name, const std::string& sprite, float w, float h);
  Text* addText(GameObject* parent, const std::string& name, float x, float y, float w, float h, float size);
  void setSprite(Image* image, const std::string& path);
  void tickFullScreen(double now);

  HouseAdsNetwork* network_ = nullptr;
  Ref<GameObject> banner_, fullScreen_, closeButton_, ring_;
  Ref<Image> bannerImage_, cardImage_, ringImage_;
  Ref<Text> bannerTitle_, bannerLine_, title_, line_, note_;
  int bannerOwner_ = 0;
  bool showing_ = false;
  FullScreen kind_ = FullScreen::Interstitial;
  double shownAt_ = 0;
  bool rewardPaid_ = false;
  float pausedTimeScale_ = 1;
  bool paused_ = false;
  std::function<void()> onReward_, onClosed_, onCardClick_, onBannerClick_;
};

}  // namespace snack
