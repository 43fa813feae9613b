#include "platform/ui/canvas.h"

namespace snack {

void Canvas::fields(FieldVisitor& v) {
  static constexpr EnumWord<RenderMode> kModes[] = {{RenderMode::ScreenSpace, "ScreenSpace"},
                                                    {RenderMode::WorldSpace, "WorldSpace"}};
  wordField(v, "renderMode", renderMode, kModes);
  v.field("sortingOrder", sortingOrder);
  v.field("sortingLayer", sortingLayer);
  v.field("inFrontOfOverlays", inFrontOfOverlays);
}

}  // namespace snack
