/*
 * Turns a sprite component into world geometry: bounds() and appendTo() both take their quad from
 * spriteQuadAt(), so the measured area matches what is drawn.
 */
#include "platform/sprite_renderer.h"

#include <limits>
#include <vector>

#include "platform/assets.h"
#include "platform/game_object.h"
#include "platform/sprite_quad.h"

namespace snack {

void SpriteRenderer::fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color_);
  v.field("flipX", flipX);
  v.field("flipY", flipY);
  v.field("sortingLayer", sortingLayer);
  v.field("sortingOrder", sortingOrder);
  v.field("size", size);
}

Rect SpriteRenderer::bounds() const {
  const GameObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  const Placement world{o.position().xy(), o.rotation(), {s.x, s.y}};
  // Without a sprite the bounds shrink to a zero-size rectangle at the object's position, even if
  // size is set.
  if (!sprite) return Rect{world.position, world.position};
  return spriteQuadBounds(spriteQuadAt(sprite, size, flipX, flipY, world));
}

std::pair<int, int> SpriteRenderer::topRankIn(const GameObject& obj) {
  // Pairs compare layer first, then order, so (2, 0) ranks above (1, 50). This starting value is
  // returned when no active renderer with a sprite is found.
  std::pair<int, int> best{-1, std::numeric_limits<int>::min()};
  // Reused between calls to avoid allocating each time, hence the clear() before filling.
  static thread_local std::vector<SpriteRenderer*> found;
  found.clear();
  obj.getComponentsInChildren(found);
  for (SpriteRenderer* r : found)
    if (r->isActiveAndEnabled() && r->sprite)
      best = std::max(best, {sortingLayerIndex(r->engine(), r->sortingLayer), r->sortingOrder});
  return best;
}

void SpriteRenderer::appendTo(DrawList& list, const DrawContext& context) {
  if (!sprite || color_.a <= 0) return;
  const SpriteQuad q = spriteQuadAt(sprite, size, flipX, flipY, context.world);
  // A quad scaled to nothing adds no command.
  if (q.size.x <= 0 || q.size.y <= 0) return;
  DrawCommand& cmd =
      list.add(DrawPass::World, sortingLayerIndex(*context.engine, sortingLayer), sortingOrder, gameObject().handle());
  cmd.sprite = sprite;
  cmd.center = q.center;
  cmd.size = q.size;
  cmd.rotation = q.rotation;
  cmd.flipX = q.flipX;
  cmd.flipY = q.flipY;
  cmd.color = color_;
}

}  // namespace snack
