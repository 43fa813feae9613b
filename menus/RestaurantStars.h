#pragma once
// A level map's star total and the gifts it earns: the stars of every badge of the restaurant
// added up ("23 / 60"), and for every starsPerGift of them a gift of power-ups (one of each
// giftPowerUps key). A gift is given when the map opens and finds more stars than the gifts
// given so far account for: the count of gifts given (giftKey) is read and the power-ups and the
// new count written in one transaction, so a gift is never given twice nor half given, and its
// popup shows that once.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class AudioSource;
class Text;
struct AudioClip;

class RestaurantStars final : public Component {
 public:
  SNACK_COMPONENT(RestaurantStars)
  void fields(FieldVisitor& v) override;
  // Adds up the stars, shows the total and the next gift, and gives the gifts earned.
  void start() override;

  // The stars stored for the badges below levels (each 0 to 3) and the most they can hold.
  int starTotal() const;
  int mostStars() const;
  // Closes the gift's popup (its button).
  void CloseGift();

  Ref<GameObject> levels;       // the object the map's badges are under
  Ref<Text> totalText;          // "23 / 60"
  Ref<Text> nextGiftText;       // "Gift at 30 stars"; may be null
  std::string giftKey;          // how many gifts this restaurant has given, e.g. "3_StarGifts"
  int starsPerGift = 15;
  std::vector<std::string> giftPowerUps;  // count keys, each +1 a gift
  std::string restaurantName;   // for the popup: "15 stars in the Donut Shop!"
  Ref<GameObject> giftPopup;    // shown when gifts are given; hidden as built
  Ref<Text> giftMessage;
  std::vector<Ref<Text>> giftAmounts;  // "+1" under each power-up's picture, in giftPowerUps order
  Ref<AudioSource> giftAudio;   // may be null
  const AudioClip* giftSound = nullptr;

 private:
  void giveGifts(int stars);
};

}  // namespace snack
