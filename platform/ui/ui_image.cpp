/*
 * Turns an image's settings into at most one draw command, and names those settings for a field
 * visitor. Drawing leaves before adding a command when nothing would show: no canvas, an empty
 * fill, a tint without alpha or a box without area. Touches are decided apart from drawing, on the
 * image's own alpha rather than the tinted one.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/assets.h"
#include "platform/core/game_object.h"

namespace snack {
namespace {

constexpr EnumWord<FillMethod> kFillMethods[] = {{FillMethod::None, "None"},
                                                 {FillMethod::Horizontal, "Horizontal"},
                                                 {FillMethod::Vertical, "Vertical"},
                                                 {FillMethod::Radial360, "Radial360"}};

// The largest box of the sprite's aspect inside box.
Vec2 fitAspect(Vec2 box, const SpriteAsset& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || box.x <= 0 || box.y <= 0) return box;
  // The tighter axis sets the scale for both: a 200x100 sprite in a 100x100 box gives min(0.5, 1)
  // = 0.5, so 100x50.
  const float k = std::min(box.x / sprite.width, box.y / sprite.height);
  return {sprite.width * k, sprite.height * k};
}

}  // namespace

void Image::fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color_);
  v.field("size", size);
  wordField(v, "fillMethod", fillMethod, kFillMethods);
  v.field("fillAmount", fillAmount);
  v.field("fillOrigin", fillOrigin);
  v.field("fillClockwise", fillClockwise);
  v.field("raycastTarget", raycastTarget);
  v.field("preserveAspect", preserveAspect);
}

bool Image::catchesTouches() const { return isActiveAndEnabled() && raycastTarget && color_.a > 0; }

void Image::appendTo(DrawList& list, const DrawContext& context) {
  if (!context.canvas) return;
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // Without a fill method the amount is not tested, so a plain image with fillAmount 0 still gets
  // its command.
  if (fillMethod != FillMethod::None && amount <= 0) return;
  const Color tint = context.tinted(color_);
  if (tint.a <= 0) return;
  const Vec2 box = preserveAspect && sprite ? fitAspect(size, *sprite) : size;
  const Placement& at = context.ui;
  // The box keeps only the size of a negative scale and the flips below carry its sign: width 100
  // at scale -2 gives 200 with flipX set.
  const Vec2 drawn{std::fabs(box.x * at.scale.x), std::fabs(box.y * at.scale.y)};
  if (drawn.x <= 0 || drawn.y <= 0) return;

  DrawCommand& cmd = context.addUi(list, gameObject().handle(), drawn);
  cmd.sprite = sprite;
  cmd.flipX = at.scale.x < 0;
  cmd.flipY = at.scale.y < 0;
  cmd.color = tint;
  cmd.fill = fillMethod;
  cmd.fillAmount = amount;
  cmd.fillOrigin = fillOrigin;
  cmd.fillClockwise = fillClockwise;
}

}  // namespace snack
