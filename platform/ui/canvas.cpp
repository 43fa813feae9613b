/*
 * Fills in the part of the draw context that a canvas controls for its subtree, and finds the
 * canvas that governs an object.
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
  for (const GameObject* o = &obj; o; o = o->parent())
    if (const Canvas* canvas = o->getComponent<Canvas>()) return canvas;
  return nullptr;
}

void Canvas::enterScope(ObjectHost& host, DrawContext& ctx, bool live) const {
  if (!live) {
    // With no canvas here, buttons below set no look and the touch walk skips the objects, so this
    // also cuts off a switched-off canvas nested under a live one.
    ctx.canvas = nullptr;
    return;
  }
  ctx.canvas = this;
  // A canvas nested in a pressed or disabled button starts with a plain look.
  ctx.look = ButtonLook::Normal;
  ctx.lookOffset = {};
  if (renderMode == RenderMode::ScreenSpace) {
    ctx.uiPass = inFrontOfOverlays ? DrawPass::Front : DrawPass::Screen;
    ctx.uiLayer = sortingOrder;
    ctx.uiOrder = 0;
    ctx.ui = Placement{};  // the canvas centre, whatever the canvas object's own transform
  } else {
    ctx.uiPass = DrawPass::World;
    ctx.uiLayer = sortingLayerIndex(host, sortingLayer);
    ctx.uiOrder = sortingOrder;
    ctx.ui = ctx.world;
  }
}

}  // namespace snack
