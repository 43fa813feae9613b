/*
 * Adds up the stars stored for the level badges under one object, shows the total with the next
 * gift's threshold, and gives power-ups for thresholds newly reached. start does all of it in one
 * pass, and giveGifts compares the gifts earned with the count stored under giftKey. The popup
 * opens only once the store has accepted the gift.
 */
#include "menus/RestaurantStars.h"

#include <algorithm>

#include "menus/LevelSelectionButton.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {

constexpr int kMostStarsALevel = 3;

std::vector<LevelSelectionButton*> badgesUnder(const Ref<GameObject>& levels) {
  std::vector<LevelSelectionButton*> badges;
  if (levels) levels->getComponentsInChildren(badges, true);
  return badges;
}

}  // namespace

void RestaurantStars::fields(FieldVisitor& v) {
  v.field("levels", levels);
  v.field("totalText", totalText);
  v.field("nextGiftText", nextGiftText);
  v.field("giftKey", giftKey);
  v.field("starsPerGift", starsPerGift);
  v.field("giftPowerUps", giftPowerUps);
  v.field("restaurantName", restaurantName);
  v.field("giftPopup", giftPopup);
  v.field("giftMessage", giftMessage);
  v.field("giftAmounts", giftAmounts);
  v.field("giftAudio", giftAudio);
  v.field("giftSound", giftSound);
  v.action("CloseGift", this, &RestaurantStars::CloseGift);
}

int RestaurantStars::starTotal() const {
  // The clamp keeps the total within mostStars, which counts the same badges: a stored 7 adds 3
  // and a stored -1 adds 0.
  int total = 0;
  for (const LevelSelectionButton* badge : badgesUnder(levels))
    total += std::clamp(engine().store().getInt(badge->starKey(), 0), 0, kMostStarsALevel);
  return total;
}

int RestaurantStars::mostStars() const { return kMostStarsALevel * int(badgesUnder(levels).size()); }

void RestaurantStars::start() {
  const int stars = starTotal();
  const int most = mostStars();
  if (totalText) totalText->text = std::to_string(stars) + " / " + std::to_string(most);
  // Guards the division here and the one in giveGifts.
  if (starsPerGift <= 0) {
    engine().log().error(gameObject().name() + ": starsPerGift must be above 0; no gifts are given");
    return;
  }
  // Integer division counts the thresholds passed: with 5 stars a gift, 14 stars give (2 + 1) * 5
  // = 15, while 15 stars give 20. With 8 badges the most is 24, so a next gift at 25 leaves the
  // text blank.
  const int nextGift = (stars / starsPerGift + 1) * starsPerGift;
  if (nextGiftText) nextGiftText->text = nextGift <= most ? "Gift at " + std::to_string(nextGift) + " stars" : "";
  giveGifts(stars);
}

void RestaurantStars::giveGifts(int stars) {
  if (giftKey.empty()) return;
  Store& store = engine().store();
  const int earned = stars / starsPerGift;
  // The count of gifts given is read and written in the same transaction as the power-ups, so
  // two screens (or two processes) never give the same gift twice.
  int gifts = 0;
  const bool stored = store.update([&] {
    // With 3 earned and 1 already given, gifts is 2: each listed power-up rises by 2 and the
    // stored count becomes 3, so the same stars give nothing next time. A total that has dropped
    // makes gifts negative, and the stored count is not lowered.
    gifts = earned - store.getInt(giftKey, 0);
    if (gifts <= 0) return false;
    for (const std::string& key : giftPowerUps) store.addInt(key, gifts);
    return store.setInt(giftKey, earned);
  });
  if (!stored || gifts <= 0) return;  // nothing earned, or not stored (the store said why)
  engine().log().info(restaurantName + ": " + std::to_string(stars) + " stars, " + std::to_string(gifts) +
                      (gifts == 1 ? " gift" : " gifts") + " of power-ups");

  // Names the highest threshold reached, not the star total: 17 stars at 5 a gift read as 15.
  if (giftMessage)
    giftMessage->text = std::to_string(earned * starsPerGift) + " stars in the " + restaurantName + "!";
  for (Ref<Text>& amount : giftAmounts)
    if (amount) amount->text = "+" + std::to_string(gifts);
  if (GameObject* popup = giftPopup.get()) popup->setActive(true);
  if (giftAudio && giftSound) giftAudio->playOneShot(*giftSound);
}

void RestaurantStars::CloseGift() {
  if (GameObject* popup = giftPopup.get()) popup->setActive(false);
}

}  // namespace snack
