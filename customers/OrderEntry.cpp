/*
 * Ties order-item templates to the names that level menus use. Both lookups read the name through
 * nameOf, pass over null references and return pointers to the scene's own objects, not copies.
 */
#include "customers/OrderEntry.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace snack {

void OrderEntry::fields(FieldVisitor& v) { v.field("entryName", entryName); }

std::string OrderEntry::nameOf(const GameObject& item) {
  const OrderEntry* entry = item.getComponent<OrderEntry>();
  return entry ? entry->entryName : std::string();
}

std::vector<const GameObject*> OrderEntry::onMenu(const std::vector<Ref<GameObject>>& items,
                                                  const std::vector<std::string>& menu) {
  std::vector<const GameObject*> out;
  for (const Ref<GameObject>& item : items) {
    if (!item) continue;
    // An item without an OrderEntry has the name "", so a filled menu leaves it out unless the
    // menu itself lists "".
    if (menu.empty() || std::find(menu.begin(), menu.end(), nameOf(*item)) != menu.end()) out.push_back(item.get());
  }
  return out;
}

const GameObject* OrderEntry::named(const std::vector<Ref<GameObject>>& items, const std::string& entry) {
  // Without this check an empty name would match the first item that carries no OrderEntry.
  if (entry.empty()) return nullptr;
  for (const Ref<GameObject>& item : items)
    if (item && nameOf(*item) == entry) return item.get();
  return nullptr;
}

}  // namespace snack
