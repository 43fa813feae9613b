#include "platform/canvas.h"

namespace snack {

void Canvas::fields(FieldVisitor& v) {
  // Scene files spell the mode as a word.
  std::string mode = renderMode == RenderMode::WorldSpace ? "WorldSpace" : "ScreenSpace";
  v.field("renderMode", mode);
  if (mode == "WorldSpace") renderMode = RenderMode::WorldSpace;
  if (mode == "ScreenSpace") renderMode = RenderMode::ScreenSpace;
  v.field("sortingOrder", sortingOrder);
  v.field("sortingLayer", sortingLayer);
}

}  // namespace snack
