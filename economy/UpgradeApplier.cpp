/*
 * Gives the upgrade appliers three steps: testing a stored flag, writing a price together with the
 * item's upgraded look, and activating a list of objects.
 */
#include "economy/UpgradeApplier.h"

#include "economy/UpgradedLook.h"
#include "kitchen/ProductDetails.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"

namespace snack::upgrade {

bool bought(const Store& store, const std::string& flag) { return store.getInt(flag, 0) == 1; }

void setPrice(const Ref<ProductDetails>& item, int price, const std::vector<Ref<GameObject>>& orderIcons) {
  ProductDetails* details = item.get();
  if (!details) return;
  details->ProductPrice = price;
  UpgradedLook* look = details->gameObject().getComponent<UpgradedLook>();
  // The price is already written here, so an item without an UpgradedLook still gets the new
  // price.
  if (!look) return;
  const std::vector<SpriteChange> changes = look->showUpgraded();
  for (const Ref<GameObject>& root : orderIcons) {
    if (!root) continue;
    std::vector<Image*> images;
    root->getComponentsInChildren(images, true);
    // Pairs are tried in order against the current sprite: with A to B followed by B to C, an icon
    // showing A ends at C.
    for (Image* image : images)
      for (const auto& [plain, upgraded] : changes)
        if (image->sprite == plain) image->sprite = upgraded;
  }
}

void activateAll(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& object : objects)
    if (object) object->setActive(true);
}

}  // namespace snack::upgrade
