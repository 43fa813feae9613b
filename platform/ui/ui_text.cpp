/*
 * Lists a label's data fields and turns the label into one Text draw command for each appendTo
 * call that has something to show. The box follows both axes of the canvas placement, while glyphs
 * and outline follow the vertical one alone, after their unscaled sizes are capped. Without a
 * canvas, text, alpha or scale, the draw list is left untouched.
 */
#include "platform/ui/ui_text.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/game_object.h"

namespace snack {
namespace {

constexpr EnumWord<TextAlign> kAlignments[] = {
    {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};

}  // namespace

void Text::fields(FieldVisitor& v) {
  v.field("text", text);
  v.field("fontSize", fontSize);
  v.field("color", color_);
  wordField(v, "alignment", alignment, kAlignments);
  v.field("size", size);
  v.field("bold", bold);
  v.field("outlineColor", outlineColor);
  v.field("outlineWidth", outlineWidth);
}

// The cap comes before the canvas scale: a size of 3000 at scale 0.5 is drawn at 2048 * 0.5 =
// 1024. Font and outline share the flag, so a label logs one error at most.
float Text::cappedSize(float size) {
  if (size <= kMaxFontSize) return size;
  if (!reportedSize_) {
    reportedSize_ = true;
    const std::string limit = std::to_string(int(kMaxFontSize));
    service<Log>().error("Text on '" + gameObject().name() + "': size " + std::to_string(size) +
                         " is above the limit of " + limit + "; drawn at " + limit);
  }
  return kMaxFontSize;
}

void Text::appendTo(DrawList& list, const DrawContext& context) {
  if (!context.canvas || text.empty()) return;
  const Color tint = context.tinted(color_);
  if (tint.a <= 0) return;
  const Placement& at = context.ui;
  // Glyphs follow the vertical scale; the box follows both.
  const float k = std::fabs(at.scale.y);
  const Vec2 box{std::fabs(size.x * at.scale.x), std::fabs(size.y * at.scale.y)};
  if (k <= 0 || box.x <= 0) return;

  DrawCommand& cmd = context.addUi(list, gameObject().handle(), box);
  cmd.kind = DrawCommand::Kind::Text;
  cmd.color = tint;
  cmd.fontSize = cappedSize(fontSize) * k;
  cmd.align = alignment;
  cmd.bold = bold;
  cmd.outlineColor = outlineColor;
  cmd.outlineColor.a *= tint.a;  // a fading label fades its outline with it
  cmd.outlineWidth = cappedSize(outlineWidth) * k;
  list.setText(cmd, text);
}

}  // namespace snack
