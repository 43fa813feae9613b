/*
 * Builds one canvas with a banner and a full-screen ad, then reuses both by swapping sprites,
 * texts and callbacks. build() must run before anything is shown, since the other methods write
 * through the pointers it stores. update() gives the network its turn and then advances the ad on
 * screen. An ad starts in showFullScreen() and ends in closeFullScreen(), reached from the close
 * button; showing_ ties the two together.
 */
#include "platform/services/house_ad_screen.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/assets.h"
#include "platform/time/time.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"
#include "platform/services/house_ads_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {

// Above every canvas a scene may have; the canvas also draws in front of the overlay pass.
constexpr int kSortingOrder = 30000;
// Canvas reference pixels (1536 x 1024, origin at the centre, y up).
constexpr float kCanvasWidth = 1536, kCanvasHeight = 1024;
constexpr float kBannerHeight = 90;
constexpr float kCardWidth = 1040, kCardHeight = 720;
constexpr float kCloseSize = 112, kRingSize = 152;
// (480, 320), 40 in from the card's top right corner at (520, 360). The 112 wide button thus
// reaches 16 past the card's edges, and the ring leaves 20 around it.
const Vec3 kClosePosition{kCardWidth / 2 - 40, kCardHeight / 2 - 40, 0};
const Color kVeil{0, 0, 0, 0.72f};
const Color kCream{0xFF / 255.0f, 0xF8 / 255.0f, 0xEC / 255.0f, 1};

}  // namespace

void HouseAdScreen::build(HouseAdsNetwork& network) {
  network_ = &network;
  GameObject& root = gameObject();
  Canvas* canvas = root.addComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->inFrontOfOverlays = true;

  GameObject* banner = addImage(&root, "Banner", "", kCanvasWidth, kBannerHeight);
  // Half its height below the top edge: 512 - 45 = 467.
  banner->setLocalPosition({0, kCanvasHeight / 2 - kBannerHeight / 2, 0});
  banner_ = banner;
  bannerImage_ = banner->getComponent<Image>();
  bannerTitle_ = addText(banner, "Title", 130, 14, 1000, 44, 34);
  bannerLine_ = addText(banner, "Line", 130, -22, 1100, 32, 24);
  Text* tag = addText(banner, "AdTag", -636, 24, 44, 26, 18);
  tag->text = "Ad";
  // The listener is added once and reads onBannerClick_ at the click, so setBanner() changes the
  // action without touching the button.
  banner->addComponent<Button>()->addListener([this] {
    if (onBannerClick_) onBannerClick_();
  });
  banner->setActive(false);

  GameObject* full = host().createObject("FullScreen", &root);
  fullScreen_ = full;
  GameObject* veil = addImage(full, "Veil", "", kCanvasWidth, kCanvasHeight);
  veil->getComponent<Image>()->setColor(kVeil);
  GameObject* card = addImage(full, "Card", "", kCardWidth, kCardHeight);
  cardImage_ = card->getComponent<Image>();
  card->addComponent<Button>()->addListener([this] {
    if (onCardClick_) onCardClick_();
  });
  title_ = addText(full, "Title", 0, -170, 900, 70, 54);
  line_ = addText(full, "Line", 0, -238, 980, 44, 28);
  note_ = addText(full, "Note", 0, -310, 900, 44, 30);
  title_->setColor(kCream);
  line_->setColor(kCream);
  note_->setColor(kCream);
  GameObject* ring = addImage(full, "CountdownRing", "ads/countdown_ring.svg", kRingSize, kRingSize);
  ring->setLocalPosition(kClosePosition);
  ringImage_ = ring->getComponent<Image>();
  // The ring shares the close button's place and is larger, so it must not take the clicks meant
  // for the button.
  ringImage_->raycastTarget = false;
  ringImage_->fillMethod = FillMethod::Radial360;
  ringImage_->fillOrigin = 2;  // empties from the top, as a clock hand runs
  ring_ = ring;
  GameObject* close = addImage(full, "AdCloseButton", "ads/close_button.svg", kCloseSize, kCloseSize);
  close->setLocalPosition(kClosePosition);
  close->addComponent<Button>()->addListener([this] { closeFullScreen(); });
  closeButton_ = close;
  full->setActive(false);
}

GameObject* HouseAdScreen::addImage(GameObject* parent, const std::string& name, const std::string& sprite, float w,
                                    float h) {
  GameObject* obj = host().createObject(name, parent);
  Image* image = obj->addComponent<Image>();
  image->size = {w, h};
  setSprite(image, sprite);
  return obj;
}

Text* HouseAdScreen::addText(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                             float size) {
  GameObject* obj = host().createObject(name, parent);
  obj->setLocalPosition({x, y, 0});
  Text* text = obj->addComponent<Text>();
  text->size = {w, h};
  text->fontSize = size;
  text->bold = true;
  return text;
}

// A sprite that fails to load is logged and left null; the ad still goes up with its texts.
void HouseAdScreen::setSprite(Image* image, const std::string& path) {
  if (path.empty()) {
    image->sprite = nullptr;
    return;
  }
  std::string error;
  image->sprite = service<Assets>().sprite(path, &error);
  if (!image->sprite) service<Log>().error("house ads: " + error);
}

void HouseAdScreen::update() {
  // Real time, because the game's time scale may be 0 while an ad is up and the countdown must go
  // on.
  const double now = service<Time>().realtimeSinceStartup();
  if (network_) network_->pump(now);
  if (showing_) tickFullScreen(now);
}

void HouseAdScreen::setBanner(int owner, const HouseCreative* creative, std::function<void()> onClick) {
  if (!creative) {
    // Only the last owner to set a banner can hide it: once owner 2 has replaced owner 1, a late
    // null from owner 1 changes nothing.
    if (owner == bannerOwner_ && banner_) banner_->setActive(false);
    return;
  }
  bannerOwner_ = owner;
  onBannerClick_ = std::move(onClick);
  setSprite(bannerImage_.get(), creative->banner);
  bannerTitle_->text = creative->title;
  bannerLine_->text = creative->line;
  banner_->setActive(true);
}

bool HouseAdScreen::bannerShowing() const { return banner_ && banner_->activeSelf(); }

bool HouseAdScreen::showFullScreen(FullScreen kind, const HouseCreative& creative, std::function<void()> onReward,
                                   std::function<void()> onClosed, std::function<void()> onClick) {
  // Refused before any field changes, so the running ad keeps its callbacks and the new ones are
  // dropped.
  if (showing_) return false;
  showing_ = true;
  kind_ = kind;
  shownAt_ = service<Time>().realtimeSinceStartup();
  rewardPaid_ = false;
  onReward_ = std::move(onReward);
  onClosed_ = std::move(onClosed);
  onCardClick_ = std::move(onClick);
  setSprite(cardImage_.get(), creative.card);
  title_->text = creative.title;
  line_->text = creative.line;
  note_->text = kind == FullScreen::Rewarded ? "" : "Ad";
  ring_->setActive(kind == FullScreen::Rewarded);
  // A rewarded ad can be closed from the start, giving up the reward; an interstitial gets its
  // button after kCloseDelay.
  closeButton_->setActive(kind == FullScreen::Rewarded);
  fullScreen_->setActive(true);
  if (network_ && network_->pausesWhileFullScreen()) {
    // The scale is saved before it is set to 0. paused_ records that this ad did it, so closing
    // restores the scale even if the network's setting changes meanwhile.
    pausedTimeScale_ = service<Time>().timeScale();
    paused_ = true;
    service<Time>().setTimeScale(0);
  }
  if (network_) network_->playSound("open");
  // Ticks once at elapsed 0, so the first frame has a full ring and the right note instead of what
  // the last ad left.
  tickFullScreen(shownAt_);
  return true;
}

void HouseAdScreen::tickFullScreen(double now) {
  const double elapsed = now - shownAt_;
  if (kind_ == FullScreen::Interstitial) {
    if (elapsed >= kCloseDelay) closeButton_->setActive(true);
    return;
  }
  // Held at 0 once the time is up, so a late frame cannot give a negative fill.
  const double left = std::max(0.0, kRewardedLength - elapsed);
  ringImage_->fillAmount = float(left / kRewardedLength);
  if (left > 0) {
    // Rounded up: 4.2 seconds left reads 5, and the last second reads 1 rather than 0.
    note_->text = "Reward in " + std::to_string(int(std::ceil(left))) + " s";
    return;
  }
  // Ticks go on until the player closes the ad. The flag is set before onReward_ runs, so the
  // reward is paid once.
  if (rewardPaid_) return;
  rewardPaid_ = true;
  ring_->setActive(false);
  note_->text = "Reward earned!";
  if (network_) network_->playSound("reward");
  if (onReward_) onReward_();
}

void HouseAdScreen::closeFullScreen() {
  // A second click on the close button finds nothing showing, so onClosed_ runs once per ad.
  if (!showing_) return;
  showing_ = false;
  fullScreen_->setActive(false);
  // Restored before the closed handler runs, so an ad shown from there saves the game's own scale
  // and not 0.
  if (paused_) service<Time>().setTimeScale(pausedTimeScale_);
  paused_ = false;
  if (network_) network_->playSound("close");
  // Cleared before the call, so a closed handler may show the next ad at once.
  std::function<void()> closed = std::move(onClosed_);
  onClosed_ = nullptr;
  // Closing a rewarded ad early drops its reward callback uncalled; the closed handler still runs.
  onReward_ = nullptr;
  onCardClick_ = nullptr;
  if (closed) closed();
}

}  // namespace snack
