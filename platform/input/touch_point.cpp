/*
 * Finds the scene object a replay target names and works out the screen point at which to touch
 * it. findTouchTarget leaves names and paths to the SceneManager and searches the scene trees
 * itself for component types. touchPointOf tries its sources in turn, live collider, live sprite,
 * UI placement, plain position. World points are converted through the main camera, while canvas
 * pixels go through Screen and need no camera.
 */
#include "platform/input/touch_point.h"

#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

namespace {

GameObject* findCarrier(GameObject& obj, std::string_view type) {
  // An inactive or dying object hides its whole subtree, so an active child under it is not found
  // either.
  if (!obj.activeSelf() || obj.destroyPending()) return nullptr;
  for (const auto& c : obj.components())
    if (type == c->typeName()) return &obj;
  for (size_t i = 0; i < obj.childCount(); ++i)
    if (GameObject* hit = findCarrier(*obj.child(i), type)) return hit;
  return nullptr;
}

template <class T>
T* liveComponent(const GameObject& obj) {
  for (const auto& c : obj.components())
    if (auto* t = c->template as<T>(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

// Finds the drawing walk's view of one object: its UI placement, when it lies under a canvas.
class UiPointWalk final : public DrawWalk {
 public:
  explicit UiPointWalk(const GameObject& target) : target_(target) {}
  void visit(const DrawContext& ctx) override {
    // For an object outside a canvas found stays false, and touchPointOf falls back to the
    // object's position.
    if (ctx.object != &target_ || !ctx.canvas) return;
    found = true;
    pass = ctx.uiPass;
    point = ctx.uiToPass(ctx.ui.position);
  }
  bool found = false;
  DrawPass pass = DrawPass::World;
  Vec2 point;  // canvas pixels for the screen pass, world units for the world pass

 private:
  const GameObject& target_;
};

std::optional<Vec2> worldToScreen(ObjectHost& host, const GameObject& obj, Vec2 world, std::string* why) {
  if (const Camera* camera = Camera::main(host)) return camera->worldToScreen(world);
  if (why) *why = "no camera to see " + obj.name() + " through";
  return std::nullopt;
}

}  // namespace

GameObject* findTouchTarget(ObjectHost& host, std::string_view target) {
  if (!target.starts_with(':')) return host.services().get<SceneManager>().find(target);
  // ":BoxCollider" becomes "BoxCollider", which must equal a typeName() exactly; whether that
  // component is enabled is not checked.
  const std::string_view type = target.substr(1);
  for (Scene* scene : {&host.services().get<SceneManager>().active(), &host.services().get<SceneManager>().persistent()})
    for (size_t i = 0; i < scene->rootCount(); ++i)
      if (GameObject* hit = findCarrier(*scene->root(i), type)) return hit;
  return nullptr;
}

std::optional<Vec2> touchPointOf(ObjectHost& host, const GameObject& obj, std::string* why) {
  if (const Collider* collider = liveComponent<Collider>(obj))
    return worldToScreen(host, obj, collider->bounds().center(), why);
  // A renderer with no sprite set is passed over, so its object can still be placed by the UI walk
  // or by its position.
  if (const SpriteRenderer* sprite = liveComponent<SpriteRenderer>(obj); sprite && sprite->sprite)
    return worldToScreen(host, obj, sprite->bounds().center(), why);
  UiPointWalk walk(obj);
  walkDrawnObjects(host, walk);
  if (walk.found && inCanvasPixels(walk.pass)) return host.services().get<Screen>().canvasToScreen(walk.point);
  if (walk.found) return worldToScreen(host, obj, walk.point, why);
  return worldToScreen(host, obj, obj.position().xy(), why);
}

}  // namespace snack
