/*
 * Hands the canvas settings to a field visitor, the render mode as a word, and finds an object's
 * canvas by climbing its parents.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"

namespace snack {

void Canvas::fields(FieldVisitor& v) {
  static constexpr EnumWord<RenderMode> kModes[] = {{RenderMode::ScreenSpace, "ScreenSpace"},
                                                    {RenderMode::WorldSpace, "WorldSpace"}};
  wordField(v, "renderMode", renderMode, kModes);
  v.field("sortingOrder", sortingOrder);
  v.field("sortingLayer", sortingLayer);
  v.field("inFrontOfOverlays", inFrontOfOverlays);
}

const Canvas* Canvas::nearest(const GameObject& obj) {
  // Starts at obj itself, so its own canvas wins over an ancestor's.
  for (const GameObject* o = &obj; o; o = o->parent())
    if (const Canvas* canvas = o->getComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace snack
