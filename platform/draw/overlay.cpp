/*
 * Queues full-screen draws with their final opacity folded into the colour.
 */
#include "platform/draw/overlay.h"

namespace snack {

void Overlay::draw(const SpriteAsset* texture, Color color, float alpha, int depth) {
  color.a *= alpha;
  queued_.push_back(Draw{texture, color, depth});
}

}  // namespace snack
