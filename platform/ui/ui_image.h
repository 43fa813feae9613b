#pragma once
// A UI picture: a sprite (or a plain rectangle of its colour) in a box centred on its object.
//
// size is in the element's local units: reference pixels under a screen canvas, world units under
// a world canvas at scale 1. A fill shows only part of the picture (progress and patience bars).
// With raycastTarget set the image catches touches while shown (a panel, a dimming layer); an
// image faded to alpha 0 catches nothing.
#include "platform/core/colored.h"
#include "platform/core/component.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/sprite_holder.h"

namespace snack {

struct SpriteAsset;

class Image final : public Component, public Colored, public Drawable, public SpriteHolder {
 public:
  SNACK_COMPONENT(Image)
  void fields(FieldVisitor& v) override;
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  void appendTo(DrawList& list, const DrawContext& context) override;

  const SpriteAsset* sprite = nullptr;  // may be null: a plain rectangle of the colour
  const SpriteAsset*& heldSprite() override { return sprite; }
  Vec2 size{100, 100};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1, clamped when drawn
  int fillOrigin = 0;    // see DrawCommand::fillOrigin
  bool fillClockwise = true;
  bool raycastTarget = true;
  bool preserveAspect = false;  // draw the sprite at its own aspect, fitted inside size

  // Takes touches now: live, a raycast target, and not fully transparent.
  bool catchesTouches() const;

 private:
  Color color_;
};

}  // namespace snack
