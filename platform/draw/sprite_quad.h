#pragma once
// The quad of a sprite at a world placement, shared by everything that draws a sprite in the world.
//
// The quad is the asset's world size (design pixels / pixels per unit), or `size` when set, times
// the placement's scale, placed so that the asset's pivot sits on the placement's position, then
// rotated about it. flipX/flipY mirror the picture about the pivot, as a negative scale does.
#include <string>

#include "platform/draw/draw_list.h"
#include "platform/core/math.h"

namespace snack {

struct SpriteAsset;
class FieldVisitor;
class GameObject;

struct SpriteQuad {
  Vec2 center, size;  // size unflipped and non-negative
  float rotation = 0;
  bool flipX = false, flipY = false;
};

// The quad of sprite at world; sprite may be null (then the quad is `size`, centred).
SpriteQuad spriteQuadAt(const SpriteAsset* sprite, Vec2 size, bool flipX, bool flipY, const Placement& world);
// The world axis-aligned bounds of a quad, its rotation included.
Rect spriteQuadBounds(const SpriteQuad& quad);

// The data and the drawing of a sprite at its object's transform, for the components that draw one
// in the world (SpriteRenderer, SkeletonPart): they read the same fields and draw the same quad.
// Sorting: sortingLayer (a name from the project's sorting layers) first, sortingOrder within it,
// then scene order.
struct WorldSprite {
  const SpriteAsset* sprite = nullptr;  // may be null: nothing is drawn
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Vec2 size;  // world units at scale 1; (0, 0): the asset's own size

  // Visits the fields, the component's color among them (after the sprite).
  void spriteFields(FieldVisitor& v, Color& color);
  // The world axis-aligned bounds of the quad at o's transform; an empty rectangle at the
  // position without a sprite.
  Rect boundsAt(const GameObject& o) const;
  // Adds the quad's command at context.world, drawn by source; nothing without a sprite, with a
  // transparent color or for an empty quad.
  void appendQuad(DrawList& list, const DrawContext& context, Color color, Handle source) const;
};

}  // namespace snack
