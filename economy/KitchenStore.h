#pragma once
// What both kitchen upgrade shops share: the popup that sells one area's permanent upgrades.
//
// Each upgrade is bought once: its buy button takes the price from the coin total and stores the
// upgrade's flag as 1; the appliers read the flags when a level of the area starts. A bought
// upgrade's button is not interactable and its first child (the price) is hidden, which uncovers
// the "Bought" mark drawn beneath it; the look is never turned back. The popup's own coin text
// follows every purchase; the coin display of the screen behind is written when the shop closes.
//
// BurgerStore and DonutStore differ only in their list of upgrades; the buy operations are
// declared from that list, each named after its button ("BuyPatty") and taking the price.
#include <span>
#include <vector>

#include "platform/ui/refusal_shake.h"
#include "platform/core/component.h"

namespace snack {

class AudioSource;
class Text;
struct AudioClip;

class KitchenStore : public Component {
 public:
  // One upgrade: its buy operation and the flag it stores, at its index in arrayOfButton.
  struct Upgrade {
    const char* operation;
    const char* flag;
  };

  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;

  // Marks every bought upgrade's button: not interactable, first child hidden. Buttons of
  // upgrades not bought are left as they are.
  void changePopUpLook();
  // Opens the shop over the screen behind, hiding that screen's controls; the back key closes it.
  void ShowStore();
  // Closes the shop, shows the controls behind again and writes the coin total into coinBar.
  void HideStore();
  // Buys the upgrade at index for price; refused when the coin total is below the price (its
  // button shakes with refusedSound) or the upgrade's flag is not 0. A negative price is a scene
  // fault, named in the log.
  void buyUpgrade(size_t index, int price);

  // This shop's upgrades, in the order of its buttons.
  virtual std::span<const Upgrade> upgrades() const = 0;

  bool isStart = false;
  std::vector<Ref<GameObject>> arrayOfButton;         // buy buttons; first child: the price
  std::vector<Ref<GameObject>> arrayOfButtonsToHide;  // controls of the screen behind
  Ref<Text> coinBar;                                  // the coin display of the screen behind
  Ref<Text> TotalCoins;                               // the coin total inside the popup
  Ref<AudioSource> shopAudio;  // plays openSound when the shop opens, purchaseSound on a purchase
  const AudioClip* openSound = nullptr;
  const AudioClip* purchaseSound = nullptr;
  const AudioClip* refusedSound = nullptr;  // a buy the coins do not reach

 private:
  void showCoinTotal();
  void play(const AudioClip* clip);

  RefusalShake refusal_;
};

}  // namespace snack
