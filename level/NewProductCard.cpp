/*
 * Fills and reveals the starting page's card in one call: the text and icon are replaced before
 * the card is switched on.
 */
#include "level/NewProductCard.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_text.h"

namespace snack {

void NewProductCard::fields(FieldVisitor& v) {
  v.field("label", label);
  v.field("iconHolder", iconHolder);
  v.field("iconScale", iconScale);
}

void NewProductCard::show(const std::string& entry, const GameObject* orderItem) {
  GameObject& card = gameObject();
  if (entry.empty()) {
    card.setActive(false);
    return;
  }
  if (label) label->text = "New: " + entry;
  if (GameObject* holder = iconHolder.get()) {
    // Runs from the last child down, so a child leaving the holder cannot shift the indices still
    // to visit: with two children it takes 1, then 0.
    for (size_t i = holder->childCount(); i-- > 0;) engine().destroy(holder->child(i));
    if (orderItem) {
      GameObject* icon = engine().instantiate(*orderItem, holder);
      icon->setLocalPosition({0, 0, 0});
      icon->setLocalScale({iconScale, iconScale, 1});
      icon->setActive(true);
    }
  }
  card.setActive(true);
  engine().log().info("The starting page brings in: " + entry);
}

}  // namespace snack
