#pragma once
// A UI label: text laid out in a box centred on its object, drawn by the back end's font.
//
// fontSize and size are in the element's local units (reference pixels under a screen canvas).
// Texts never catch touches.
#include <string>

#include "platform/core/colored.h"
#include "platform/core/component.h"
#include "platform/draw/draw_list.h"

namespace snack {

class Text final : public Component, public Colored, public Drawable {
 public:
  SNACK_COMPONENT(Text)
  void fields(FieldVisitor& v) override;
  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  void appendTo(DrawList& list, const DrawContext& context) override;

  // Glyphs are rendered at their drawn size, so a font size from data is capped (twice the
  // design canvas's height); above it the text is drawn at the cap with one error line.
  static constexpr float kMaxFontSize = 2048;

  std::string text;
  float fontSize = 32;
  TextAlign alignment = TextAlign::Center;
  Vec2 size{200, 50};
  bool bold = false;
  Color outlineColor{0x4A / 255.0f, 0x2C / 255.0f, 0x17 / 255.0f, 1};
  float outlineWidth = 0;  // 0: no outline

 private:
  Color color_{0x4A / 255.0f, 0x2C / 255.0f, 0x17 / 255.0f, 1};
  bool reportedSize_ = false;
  // size, or kMaxFontSize with one error line when it is larger.
  float cappedSize(float size);
};

}  // namespace snack
