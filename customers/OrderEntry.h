#pragma once
// The name of an order entry on its order-item template: what a level's menu lists ("Donut",
// "Chocolate donut", the names of docs/products.md) and what a starting page shows when the level
// brings the product in. Matching a served item still goes by ProductID alone.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class OrderEntry final : public Component {
 public:
  SNACK_COMPONENT(OrderEntry)
  void fields(FieldVisitor& v) override;

  // The entry name of an order-item template; "" when it carries no OrderEntry.
  static std::string nameOf(const GameObject& item);
  // The items among items whose entry is on menu, in their order; every item when menu is empty.
  static std::vector<const GameObject*> onMenu(const std::vector<Ref<GameObject>>& items,
                                               const std::vector<std::string>& menu);
  // The item whose entry is named entry, or null.
  static const GameObject* named(const std::vector<Ref<GameObject>>& items, const std::string& entry);

  std::string entryName;
};

}  // namespace snack
