#pragma once
// The starting page's card for the product a level brings in: "New: Chocolate donut" over a copy
// of the customers' own order icon for it, so the player meets the product before its first
// customer orders it. A level that brings in nothing keeps the card hidden.
#include <string>

#include "platform/core/component.h"

namespace snack {

class Text;

class NewProductCard final : public Component {
 public:
  SNACK_COMPONENT(NewProductCard)
  void fields(FieldVisitor& v) override;

  // Shows the card for entry, its icon a copy of orderItem (an order-item template of a customer;
  // may be null: the label alone), and logs "The starting page brings in: <entry>"; hides it when
  // entry is "". A second call replaces the icon.
  void show(const std::string& entry, const GameObject* orderItem);

  Ref<Text> label;
  Ref<GameObject> iconHolder;  // the icon's copy goes under it, at its centre
  float iconScale = 1;         // order icons are drawn in world units; under a screen canvas, px
};

}  // namespace snack
