/*
 * Runs the shop popup with a coin page and a page of power-ups bought with coins, plus a rewarded
 * video that pays coins. A buy action goes through buyPowerUp, which changes coins and count in
 * one store update and then redraws both from the store. A video goes from ShowRewardedAd to
 * Rewarded or Failure through callbacks that may arrive after the panel is gone. Whether the video
 * button shows follows from the coin total, tested on opening, on a press and after a reward, but
 * not after a purchase.
 */
#include "economy/UpgradePanel.h"

#include "ads/MobAdsNetwork.h"
#include "level/CoinTotal.h"
#include "session/GameSession.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {

constexpr int kVideoOfferLimit = 5000;   // the video is offered while the total is at most this
// Being lower, this limit can hide the button after a reward although the next opening offers it
// again: a total of 4700 is above 4500 but not above 5000.
constexpr int kAfterRewardLimit = 4500;  // the same test right after a reward
constexpr int kVideoReward = 500;
// The order is shared: entry i is shown in arrayOfTextCount[i], and the Buy operations pick their
// key by fixed index, so reordering the keys means changing both.
constexpr const char* kCountKeys[] = {"3CustomerMorePower", "BurnStopperPower", "TimeStopperPower"};

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// The shown page's tab keeps its colours and takes no touch; the other one is faded.
void selectTab(const Ref<Button>& shown, const Ref<Button>& other) {
  constexpr float kOtherTabAlpha = 0.55f;
  for (const Ref<Button>& tab : {shown, other}) {
    if (!tab) continue;
    tab->interactable = tab != shown;
    if (Image* image = tab->gameObject().getComponent<Image>()) {
      // Reads the current colour and replaces only its alpha, so switching back and forth between
      // 1 and 0.55 never wears the colour down.
      Color c = image->color();
      c.a = tab == shown ? 1 : kOtherTabAlpha;
      image->setColor(c);
    }
  }
}

}  // namespace

void UpgradePanel::fields(FieldVisitor& v) {
  v.field("arrayOfButtonsToHide", arrayOfButtonsToHide);
  v.field("coinPanel", coinPanel);
  v.field("coinButton", coinButton);
  v.field("boostPanel", boostPanel);
  v.field("boostButton", boostButton);
  v.field("arrayOfTextCount", arrayOfTextCount);
  v.field("hideVideoAdButton", hideVideoAdButton);
  v.field("isStart", isStart);
  v.field("VideoAdPannel", VideoAdPannel);
  v.field("NoInternetPannel", NoInternetPannel);
  v.field("videoAdAccountId", videoAdAccountId);
  v.field("TotalCoins", TotalCoins);
  v.field("coins", coins);
  v.field("shopAudio", shopAudio);
  v.field("openSound", openSound);
  v.field("purchaseSound", purchaseSound);
  v.field("refusedSound", refusedSound);
  v.action("UpdateThePowerCount", this, &UpgradePanel::UpdateThePowerCount);
  v.action("ShowTheBuyingPanel", this, &UpgradePanel::ShowTheBuyingPanel);
  v.action("HideTheBuyingPanel", this, &UpgradePanel::HideTheBuyingPanel);
  v.action("showCoinPanel", this, &UpgradePanel::showCoinPanel);
  v.action("showBoostPanel", this, &UpgradePanel::showBoostPanel);
  v.action("Buy3CustomerBoost", this, &UpgradePanel::Buy3CustomerBoost);
  v.action("BuyBurnProofer", this, &UpgradePanel::BuyBurnProofer);
  v.action("BuyTimeStopper", this, &UpgradePanel::BuyTimeStopper);
  v.action("ShowRewardedAd", this, &UpgradePanel::ShowRewardedAd);
  v.action("Rewarded", this, &UpgradePanel::Rewarded);
  v.action("Failure", this, &UpgradePanel::Failure);
  v.action("YesBtn", this, &UpgradePanel::YesBtn);
  v.action("NoBtn", this, &UpgradePanel::NoBtn);
}

void UpgradePanel::awake() {
  isStart = true;
  hidePopups();
  UpdateThePowerCount();
}

// An opening other than ShowTheBuyingPanel (the panel switched on by the scene) offers the
// video by the same rule, so the button never shows a stale state.
void UpgradePanel::onEnable() {
  // Before awake has run, the counts are left to awake, which sets isStart and fills them in.
  if (isStart) UpdateThePowerCount();
  showCoinTotal();
  offerVideo(coinTotal(engine().store()), kVideoOfferLimit, nullptr);
}

void UpgradePanel::UpdateThePowerCount() {
  Store& store = engine().store();
  for (size_t i = 0; i < std::size(kCountKeys) && i < arrayOfTextCount.size(); ++i)
    if (Text* text = arrayOfTextCount[i].get()) text->text = std::to_string(store.getInt(kCountKeys[i], 0));
}

void UpgradePanel::ShowTheBuyingPanel() {
  gameObject().setActive(true);
  for (const Ref<GameObject>& control : arrayOfButtonsToHide) setActive(control, false);
  offerVideo(coinTotal(engine().store()), kVideoOfferLimit, "in else off in buying pannel");
  play(openSound);
  // Registers the way to close, so a back press handled by popups runs HideTheBuyingPanel and
  // brings the hidden controls back.
  GameSession::of(engine()).popups.opened(gameObject(), *this, [this] { HideTheBuyingPanel(); });
}

void UpgradePanel::HideTheBuyingPanel() {
  gameObject().setActive(false);
  for (const Ref<GameObject>& control : arrayOfButtonsToHide) setActive(control, true);
}

void UpgradePanel::showCoinPanel() {
  selectTab(coinButton, boostButton);
  setActive(coinPanel, true);
  setActive(boostPanel, false);
}

void UpgradePanel::showBoostPanel() {
  selectTab(boostButton, coinButton);
  setActive(coinPanel, false);
  setActive(boostPanel, true);
}

void UpgradePanel::Buy3CustomerBoost(int price) { buyPowerUp(kCountKeys[0], "Buy3CustomerBoost", price); }
void UpgradePanel::BuyBurnProofer(int price) { buyPowerUp(kCountKeys[1], "BuyBurnProofer", price); }
void UpgradePanel::BuyTimeStopper(int price) { buyPowerUp(kCountKeys[2], "BuyTimeStopper", price); }

// Buy buttons are named after their operation, anywhere in the panel.
GameObject* UpgradePanel::buyButton(std::string_view operation) const {
  std::vector<Button*> buttons;
  gameObject().getComponentsInChildren(buttons);
  // The first button whose object name equals the operation wins; with none, a refused purchase
  // passes without shake or sound.
  for (Button* button : buttons)
    if (button->gameObject().name() == operation) return &button->gameObject();
  return nullptr;
}

void UpgradePanel::buyPowerUp(const char* countKey, const char* operation, int price) {
  if (price < 0) {
    engine().log().error(std::string("UpgradePanel.") + operation + ": a price is never negative, got " +
                         std::to_string(price));
    return;
  }
  Store& store = engine().store();
  // The price and the power-up in one transaction: both land or neither.
  const bool bought = store.update([&] {
    // Coins go first: when they do not reach the price, returning false ends the update before the
    // count is touched. With 300 coins and a price of 400 the count stays as it was.
    if (!spendFromCoinTotal(store, price)) return false;
    store.addInt(countKey, 1);
    return true;
  });
  if (!bought) {
    GameObject* button = buyButton(operation);
    if (button && refusal_.start(engine(), *button)) play(refusedSound);
    return;
  }
  // Reached only after the update succeeded, so listeners hear of completed purchases alone.
  GameSession::of(engine()).events.publish(PurchaseMade{countKey, price});
  showCoinTotal();
  UpdateThePowerCount();
  play(purchaseSound);
}

void UpgradePanel::ShowRewardedAd() {
  coins = coinTotal(engine().store());
  // The total may have grown since the button was shown, so the offer is tested again before an ad
  // is requested.
  if (coins > kVideoOfferLimit) {
    setActive(hideVideoAdButton, false);
    engine().log().info("in else off");
    return;
  }
  MobAdsNetwork* ads = MobAdsNetwork::instance(engine());
  // Without an ad service the player gets the same popup as for an ad that failed.
  if (!ads) {
    Failure();
    return;
  }
  // The service outlives the scene; the shop may not.
  Ref<UpgradePanel> self(this);
  ads->ShowRewardedAd([self] { if (self) self->Rewarded(); }, [self] { if (self) self->Failure(); });
}

void UpgradePanel::Rewarded() {
  engine().log().info("The ad was successfully shown.");
  hidePopups();
  const int total = addToCoinTotal(engine().store(), kVideoReward);
  showCoinTotal();
  // Uses the total after the reward: 3900 becomes 4400 and the button stays, 4200 becomes 4700 and
  // it goes.
  offerVideo(total, kAfterRewardLimit, "in else off");
  play(purchaseSound);
}

void UpgradePanel::Failure() {
  engine().log().error("The ad failed to be shown.");
  setActive(VideoAdPannel, false);
  setActive(NoInternetPannel, true);
  openedPopup(NoInternetPannel);
}

// Only swaps the two popups; the ad itself is requested by ShowRewardedAd.
void UpgradePanel::YesBtn() {
  setActive(VideoAdPannel, true);
  setActive(NoInternetPannel, false);
  openedPopup(VideoAdPannel);
}

// The video and no-internet popups close as their No does.
void UpgradePanel::openedPopup(const Ref<GameObject>& popup) {
  // A popup under an inactive parent is not visible, so it is not registered and cannot take a
  // back press meant for something on screen.
  if (popup && popup->activeInHierarchy())
    GameSession::of(engine()).popups.opened(*popup, *this, [this] { NoBtn(); });
}

void UpgradePanel::NoBtn() { hidePopups(); }

void UpgradePanel::showCoinTotal() {
  if (TotalCoins) TotalCoins->text = std::to_string(coinTotal(engine().store()));
}

void UpgradePanel::offerVideo(int total, int limit, const char* line) {
  // The limit itself is still inside: 5000 coins against a limit of 5000 keeps the offer.
  const bool offered = total <= limit;
  setActive(hideVideoAdButton, offered);
  if (!offered && line) engine().log().info(line);
}

void UpgradePanel::hidePopups() {
  setActive(VideoAdPannel, false);
  setActive(NoInternetPannel, false);
}

void UpgradePanel::play(const AudioClip* clip) {
  if (shopAudio && clip) shopAudio->playOneShot(*clip);
}

}  // namespace snack
