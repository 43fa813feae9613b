/*
 * Reads the store afresh each frame and rewrites the label; an object without a Text is left
 * alone.
 */
#include "menus/CoinTotalText.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_text.h"

namespace snack {

void CoinTotalText::update() {
  if (Text* label = gameObject().getComponent<Text>()) label->text = std::to_string(engine().store().getInt("Coins", 0));
}

}  // namespace snack
