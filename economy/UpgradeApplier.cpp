/*
 * Reads stored upgrade flags and pushes their effect onto scene objects; the helpers keep no
 * state, and those that take references skip empty ones.
 */
#include "economy/UpgradeApplier.h"

#include "economy/UpgradedLook.h"
#include "kitchen/ProductDetails.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"

namespace snack::upgrade {

// A flag that was never stored reads as 0 and so counts as not bought.
bool bought(const Store& store, const std::string& flag) { return store.getInt(flag, 0) == 1; }

void setPrice(const Ref<ProductDetails>& item, int price) {
  ProductDetails* details = item.get();
  if (!details) return;
  details->ProductPrice = price;
  if (UpgradedLook* look = details->gameObject().getComponent<UpgradedLook>()) look->showUpgraded();
}

void activateAll(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& object : objects)
    if (object) object->setActive(true);
}

}  // namespace snack::upgrade
