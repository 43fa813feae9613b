/*
 * Runs a popup shop in which an index ties together three things: an entry of upgrades(), the buy
 * action declared for it and its button in arrayOfButton. A press reaches buyUpgrade, which
 * settles coins and flag in one store update and only then publishes the purchase and refreshes
 * the popup. The stored flags decide what counts as bought; the button looks are derived from them
 * again on each opening and after each purchase.
 */
#include "economy/KitchenStore.h"

#include <string>

#include "level/CoinTotal.h"
#include "session/GameSession.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {

void setActiveAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects)
    if (object) object->setActive(active);
}

}  // namespace

void KitchenStore::fields(FieldVisitor& v) {
  v.field("isStart", isStart);
  v.field("arrayOfButton", arrayOfButton);
  v.field("arrayOfButtonsToHide", arrayOfButtonsToHide);
  v.field("coinBar", coinBar);
  v.field("TotalCoins", TotalCoins);
  v.field("shopAudio", shopAudio);
  v.field("openSound", openSound);
  v.field("purchaseSound", purchaseSound);
  v.field("refusedSound", refusedSound);
  v.action("changePopUpLook", this, &KitchenStore::changePopUpLook);
  v.action("ShowStore", this, &KitchenStore::ShowStore);
  v.action("HideStore", this, &KitchenStore::HideStore);
  // upgrades() must already give its full list when fields runs, since one action is declared per
  // entry. Each lambda keeps its own copy of i, so the third entry's action calls buyUpgrade(2,
  // price).
  const std::span<const Upgrade> list = upgrades();
  for (size_t i = 0; i < list.size(); ++i)
    v.action(list[i].operation, ActionArg::Kind::Int, [this, i](const ActionArg& a) { buyUpgrade(i, a.intValue); });
}

void KitchenStore::awake() {
  isStart = true;
  changePopUpLook();
}

// The first activation comes before awake; every later opening refreshes the look here.
void KitchenStore::onEnable() {
  if (isStart) changePopUpLook();
  showCoinTotal();
}

void KitchenStore::changePopUpLook() {
  const std::span<const Upgrade> list = upgrades();
  Store& store = engine().store();
  // Stops at the shorter list, so an upgrade without a button slot is skipped; an empty slot is
  // skipped too.
  for (size_t i = 0; i < list.size() && i < arrayOfButton.size(); ++i) {
    GameObject* button = arrayOfButton[i].get();
    if (!button || store.getInt(list[i].flag, 0) != 1) continue;
    if (Button* b = button->getComponent<Button>()) b->interactable = false;
    if (button->childCount() > 0) button->child(0)->setActive(false);
  }
}

void KitchenStore::ShowStore() {
  gameObject().setActive(true);
  setActiveAll(arrayOfButtonsToHide, false);
  play(openSound);
  GameSession::of(engine()).popups.opened(gameObject(), *this, [this] { HideStore(); });
}

void KitchenStore::HideStore() {
  gameObject().setActive(false);
  setActiveAll(arrayOfButtonsToHide, true);
  if (coinBar) coinBar->text = std::to_string(coinTotal(engine().store()));
}

void KitchenStore::buyUpgrade(size_t index, int price) {
  const std::span<const Upgrade> list = upgrades();
  if (index >= list.size()) return;
  if (price < 0) {
    engine().log().error(std::string(typeName()) + "." + list[index].operation + ": a price is never negative, got " +
                         std::to_string(price));
    return;
  }
  Store& store = engine().store();
  // The check, the price and the upgrade in one transaction: another game process on the store
  // cannot buy it in between.
  bool owned = false;
  const bool bought = store.update([&] {
    // Any value but 0 counts as owned here, and the && below then stops before coins are spent.
    // The result is kept outside the lambda because bought is false both for an owned upgrade and
    // for a total that is too low.
    owned = store.getInt(list[index].flag, 0) != 0;
    return !owned && spendFromCoinTotal(store, price) && store.setInt(list[index].flag, 1);
  });
  if (owned) return;
  if (!bought) {
    GameObject* button = index < arrayOfButton.size() ? arrayOfButton[index].get() : nullptr;
    // The sound is tied to a shake that starts, so a press for which start returns false stays
    // silent.
    if (button && refusal_.start(engine(), *button)) play(refusedSound);
    return;
  }
  GameSession::of(engine()).events.publish(PurchaseMade{list[index].flag, price});
  changePopUpLook();
  showCoinTotal();
  play(purchaseSound);
}

void KitchenStore::play(const AudioClip* clip) {
  if (shopAudio && clip) shopAudio->playOneShot(*clip);
}

void KitchenStore::showCoinTotal() {
  if (TotalCoins) TotalCoins->text = std::to_string(coinTotal(engine().store()));
}

}  // namespace snack
