#pragma once
// The quad of a sprite at a world placement, shared by everything that draws a sprite in the world.
//
// The quad is the asset's world size (design pixels / pixels per unit), or `size` when set, times
// the placement's scale, placed so that the asset's pivot sits on the placement's position, then
// rotated about it. flipX/flipY mirror the picture about the pivot, as a negative scale does.
#include "platform/draw_list.h"
#include "platform/math.h"

namespace snack {

struct SpriteAsset;

struct SpriteQuad {
  Vec2 center, size;  // size unflipped and non-negative
  float rotation = 0;
  bool flipX = false, flipY = false;
};

// The quad of sprite at world; sprite may be null (then the quad is `size`, centred).
SpriteQuad spriteQuadAt(const SpriteAsset* sprite, Vec2 size, bool flipX, bool flipY, const Placement& world);
// The world axis-aligned bounds of a quad, its rotation included.
Rect spriteQuadBounds(const SpriteQuad& quad);

}  // namespace snack
