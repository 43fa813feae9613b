#pragma once
// One part of a character drawn from several sprites on bones.
//
// The bones are plain child objects that an animator moves; each part is a sprite drawn at its
// object's transform exactly as a SpriteRenderer draws (same fields, same quad), so a part can be
// swapped for a SpriteRenderer in a prefab without changing its data. The game moves a whole
// character between sorting layers (behind the counter while walking, in front when seated) with
// setSortingLayer on the character's root.
#include <string>

#include "platform/core/colored.h"
#include "platform/core/component.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/sprite_holder.h"
#include "platform/draw/sprite_quad.h"

namespace snack {

// sortingOrder is the part's place within the character (arm behind body: lower).
class SkeletonPart final : public Component, public Colored, public Drawable, public SpriteHolder, public WorldSprite {
 public:
  SNACK_COMPONENT(SkeletonPart)
  void fields(FieldVisitor& v) override { spriteFields(v, color_); }
  const SpriteAsset*& heldSprite() override { return sprite; }
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  void appendTo(DrawList& list, const DrawContext& context) override;

  // The world axis-aligned bounds of the part; an empty rectangle at the position without a sprite.
  Rect bounds() const;

 private:
  Color color_;
};

// Sets sortingLayer on every SkeletonPart in root's subtree, root included. Inactive objects and
// disabled parts are included too: a part the animator shows later (an angry face) must come up
// on the same layer as the rest of the character.
void setSortingLayer(GameObject& root, const std::string& layer);

}  // namespace snack
