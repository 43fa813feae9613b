/*
 * Works out where a sprite lies in the world, for drawing and for measuring alike. Both go through
 * spriteQuadAt: appendQuad gives it the draw context's placement and queues the resulting quad as
 * a command, while boundsAt builds a placement from the object's own transform and has
 * spriteQuadBounds box the quad in.
 */
#include "platform/draw/sprite_quad.h"

#include <cmath>

#include "platform/scene/assets.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"

namespace snack {

SpriteQuad spriteQuadAt(const SpriteAsset* sprite, Vec2 size, bool flipX, bool flipY, const Placement& world) {
  // One nonzero component is enough for size to replace the asset's size whole: (2, 0) gives a
  // quad of no height, which appendQuad then drops.
  const Vec2 base = size.x != 0 || size.y != 0 ? size : sprite ? sprite->worldSize() : Vec2{};
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The quad's centre relative to the pivot, mirrored by the flips, then scaled (sign included).
  Vec2 offset{(0.5f - pivot.x) * base.x, (0.5f - pivot.y) * base.y};
  if (flipX) offset.x = -offset.x;
  if (flipY) offset.y = -offset.y;
  SpriteQuad q;
  q.center = world.apply(offset);
  q.size = {std::fabs(base.x * world.scale.x), std::fabs(base.y * world.scale.y)};
  q.rotation = world.rotation;
  // The size has lost its sign in fabs, so a negative scale survives only here. It cancels a flip:
  // flipX with scale.x -1 gives false.
  q.flipX = flipX != (world.scale.x < 0);
  q.flipY = flipY != (world.scale.y < 0);
  return q;
}

Rect spriteQuadBounds(const SpriteQuad& q) {
  const float r = q.rotation * 3.14159265358979f / 180.0f;
  const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  // A 4 by 2 quad turned 90 degrees has c = 0 and s = 1, so half is (1, 2).
  const Vec2 half{(c * q.size.x + s * q.size.y) * 0.5f, (s * q.size.x + c * q.size.y) * 0.5f};
  return Rect{q.center - half, q.center + half};
}

void WorldSprite::spriteFields(FieldVisitor& v, Color& color) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("flipX", flipX);
  v.field("flipY", flipY);
  v.field("sortingLayer", sortingLayer);
  v.field("sortingOrder", sortingOrder);
  v.field("size", size);
}

Rect WorldSprite::boundsAt(const GameObject& o) const {
  const Vec3 s = o.lossyScale();
  const Placement world{o.position().xy(), o.rotation(), {s.x, s.y}};
  if (!sprite) return Rect{world.position, world.position};
  return spriteQuadBounds(spriteQuadAt(sprite, size, flipX, flipY, world));
}

void WorldSprite::appendQuad(DrawList& list, const DrawContext& context, Color color, Handle source) const {
  if (!sprite || color.a <= 0) return;
  const SpriteQuad q = spriteQuadAt(sprite, size, flipX, flipY, context.world);
  if (q.size.x <= 0 || q.size.y <= 0) return;
  DrawCommand& cmd = list.add(DrawPass::World, sortingLayerIndex(*context.host, sortingLayer), sortingOrder, source);
  cmd.sprite = sprite;
  cmd.center = q.center;
  cmd.size = q.size;
  cmd.rotation = q.rotation;
  cmd.flipX = q.flipX;
  cmd.flipY = q.flipY;
  cmd.color = color;
}

}  // namespace snack
