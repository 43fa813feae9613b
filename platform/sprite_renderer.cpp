#include "platform/sprite_renderer.h"

#include <cmath>

#include "platform/assets.h"
#include "platform/game_object.h"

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

SpriteRenderer::Quad SpriteRenderer::quadAt(const Placement& world) const {
  const Vec2 base = size.x != 0 || size.y != 0 ? size : sprite ? sprite->worldSize() : Vec2{};
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The quad's centre relative to the pivot, mirrored by the flips, then scaled (sign included).
  Vec2 offset{(0.5f - pivot.x) * base.x, (0.5f - pivot.y) * base.y};
  if (flipX) offset.x = -offset.x;
  if (flipY) offset.y = -offset.y;
  Quad q;
  q.center = world.apply(offset);
  q.size = {std::fabs(base.x * world.scale.x), std::fabs(base.y * world.scale.y)};
  q.rotation = world.rotation;
  q.flipX = flipX != (world.scale.x < 0);
  q.flipY = flipY != (world.scale.y < 0);
  return q;
}

Rect SpriteRenderer::bounds() const {
  const GameObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  const Placement world{o.position().xy(), o.rotation(), {s.x, s.y}};
  if (!sprite) return Rect{world.position, world.position};
  const Quad q = quadAt(world);
  const float r = q.rotation * 3.14159265358979f / 180.0f;
  const float c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  const Vec2 half{(c * q.size.x + sn * q.size.y) * 0.5f, (sn * q.size.x + c * q.size.y) * 0.5f};
  return Rect{q.center - half, q.center + half};
}

void SpriteRenderer::appendTo(DrawList& list, const DrawContext& context) {
  if (!sprite || color_.a <= 0) return;
  const Quad q = quadAt(context.world);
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
