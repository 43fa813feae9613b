#pragma once
// A sprite drawn in the world at its object's transform.
//
// The quad is the asset's world size (design pixels / pixels per unit), or `size` when set, times
// the object's lossy scale, placed so that the asset's pivot sits on the object's position, then
// rotated about it. flipX/flipY mirror the picture about the pivot, as a negative scale does.
// Sorting: sortingLayer (a name from the project's sorting layers) first, sortingOrder within it,
// then scene order.
#include <string>
#include <utility>

#include "platform/core/colored.h"
#include "platform/core/component.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/sprite_holder.h"
#include "platform/draw/sprite_quad.h"

namespace snack {

class SpriteRenderer final : public Component, public Colored, public Drawable, public SpriteHolder, public WorldSprite {
 public:
  SNACK_COMPONENT(SpriteRenderer)
  void fields(FieldVisitor& v) override { spriteFields(v, color_); }
  const SpriteAsset*& heldSprite() override { return sprite; }
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  void appendTo(DrawList& list, const DrawContext& context) override;

  // The world axis-aligned bounds of the quad; an empty rectangle at the position without a sprite.
  Rect bounds() const;
  // The (sorting layer index, order) of the frontmost live sprite on obj or below it, so that a
  // touch picks what is drawn on top; the lowest rank when nothing there draws.
  static std::pair<int, int> topRankIn(const GameObject& obj);

 private:
  Color color_;
};

}  // namespace snack
