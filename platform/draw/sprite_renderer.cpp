/*
 * Draws through the shared WorldSprite code and ranks the live sprites of a subtree for touch
 * picking.
 */
#include "platform/draw/sprite_renderer.h"

#include <limits>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/core/game_object.h"

namespace snack {

Rect SpriteRenderer::bounds() const { return boundsAt(gameObject()); }

void SpriteRenderer::appendTo(DrawList& list, const DrawContext& context) {
  appendQuad(list, context, color_, gameObject().handle());
}

std::pair<int, int> SpriteRenderer::topRankIn(const GameObject& obj) {
  // Pairs compare by layer first, so (1, -5) beats (0, 100); the starting layer -1 loses to any
  // real layer index.
  std::pair<int, int> best{-1, std::numeric_limits<int>::min()};
  static thread_local std::vector<SpriteRenderer*> found;
  found.clear();
  obj.getComponentsInChildren(found);
  for (SpriteRenderer* r : found)
    if (r->isActiveAndEnabled() && r->sprite)
      best = std::max(best, {sortingLayerIndex(r->host(), r->sortingLayer), r->sortingOrder});
  return best;
}

}  // namespace snack
