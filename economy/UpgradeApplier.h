#pragma once
// What both upgrade appliers do with one row of their table: read the flag, and write a price,
// a slot count or a time into the scene's kitchen. Flags count only when they read exactly 1.
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace snack {

class GameObject;
class ProductDetails;
class Store;

namespace upgrade {

// True when the upgrade flag reads exactly 1.
bool bought(const Store& store, const std::string& flag);
// A price upgrade: the item's price, and its upgraded look when it has one, also on every order
// icon under orderIcons that shows the item (the customers' bubbles show what the kitchen makes).
void setPrice(const Ref<ProductDetails>& item, int price, const std::vector<Ref<GameObject>>& orderIcons);
// Activates every object of the list (extra plates, trays, pans).
void activateAll(const std::vector<Ref<GameObject>>& objects);

}  // namespace upgrade
}  // namespace snack
