#pragma once
// The power-up shop: a popup with a coin page and a power-up page shown as tabs. The power-up
// page sells three extra customers, the burn proofer and the time stopper for coins; the coin
// page offers 500 coins for a rewarded video while the coin total is 5000 or less.
//
// The video button opens a "watch a video?" popup; its yes button asks the ad service for a
// rewarded video. A watched video adds 500 coins; a video that cannot be shown closes the popup,
// gives nothing and shows the no-internet popup, which its own button closes. The back key closes
// the topmost of the shop and these popups, as their close and No buttons do. The ad service may
// answer after the shop has gone with its scene: the answer is then dropped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/refusal_shake.h"
#include "platform/core/component.h"

namespace snack {

class AudioSource;
class Button;
class Text;
struct AudioClip;

class UpgradePanel final : public Component {
 public:
  SNACK_COMPONENT(UpgradePanel)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;

  // Writes the three owned counts into arrayOfTextCount.
  void UpdateThePowerCount();
  // Opens the shop over the screen behind; the video button shows while the total is 5000 or less.
  void ShowTheBuyingPanel();
  // Closes the shop and shows the controls behind again.
  void HideTheBuyingPanel();
  void showCoinPanel();
  void showBoostPanel();
  // Each buys one power-up for price; refused silently when the coin total is below it.
  void Buy3CustomerBoost(int price);
  void BuyBurnProofer(int price);
  void BuyTimeStopper(int price);
  // Asks for a rewarded video, unless the coin total is above 5000 (the button then hides).
  void ShowRewardedAd();
  // The video was watched: 500 coins.
  void Rewarded();
  // No video could be shown: no coins; the no-internet popup tells the player.
  void Failure();
  void YesBtn();
  void NoBtn();

  std::vector<Ref<GameObject>> arrayOfButtonsToHide;  // controls of the screen behind
  Ref<GameObject> coinPanel;
  Ref<Button> coinButton;
  Ref<GameObject> boostPanel;
  Ref<Button> boostButton;
  std::vector<Ref<Text>> arrayOfTextCount;  // three customers, burn proofer, time stopper
  Ref<GameObject> hideVideoAdButton;
  bool isStart = false;
  Ref<GameObject> VideoAdPannel;
  Ref<GameObject> NoInternetPannel;
  std::string videoAdAccountId;  // the account with the video-ad service; not read here
  Ref<Text> TotalCoins;
  int coins = 0;  // the coin total read by the last video request
  Ref<AudioSource> shopAudio;  // plays openSound on opening, purchaseSound on a purchase or a reward
  const AudioClip* openSound = nullptr;
  const AudioClip* purchaseSound = nullptr;
  const AudioClip* refusedSound = nullptr;  // a buy the coins do not reach; its button shakes

 private:
  void buyPowerUp(const char* countKey, const char* operation, int price);
  GameObject* buyButton(std::string_view operation) const;
  void showCoinTotal();
  // Shows the video button while total is at most limit; otherwise hides it and logs line (if any).
  void offerVideo(int total, int limit, const char* line);
  void hidePopups();
  // Puts a shown video or no-internet popup on top for the back key.
  void openedPopup(const Ref<GameObject>& popup);
  void play(const AudioClip* clip);

  RefusalShake refusal_;
};

}  // namespace snack
