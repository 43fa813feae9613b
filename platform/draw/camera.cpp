/*
 * Converts points between the screen and an orthographic view of the world, and keeps the camera
 * listed in Screen while it is enabled. Both conversions go through viewRect() and the screen's
 * viewport as fractions from 0 to 1, so they stay inverses in x and y.
 */
#include "platform/draw/camera.h"

#include <vector>

#include "platform/draw/screen.h"
#include "platform/scene/project_settings.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"

namespace snack {

void Camera::fields(FieldVisitor& v) {
  v.field("orthographicSize", orthographicSize);
  v.field("aspect", aspect);
  v.field("backgroundColor", backgroundColor);
}

void Camera::awake() {
  const DesignSettings& design = service<ProjectSettings>().design();
  if (orthographicSize <= 0) orthographicSize = design.orthographicSize;
  if (aspect <= 0) aspect = design.aspect();
}

void Camera::onEnable() { service<Screen>().addCamera(this); }

void Camera::onDisable() { service<Screen>().removeCamera(this); }

Camera* Camera::main(ObjectHost& host) {
  Camera* first = nullptr;
  for (Camera* c : host.services().get<Screen>().cameras()) {
    // A tagged camera ends the search at once; the first one seen is used only when the whole list
    // has no tag.
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Rect Camera::viewRect() const {
  const Vec3 p = gameObject().position();
  const float h = orthographicSize, w = orthographicSize * aspect;
  return Rect{{p.x - w, p.y - h}, {p.x + w, p.y + h}};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
  const Screen& s = service<Screen>();
  const Rect& vp = s.viewport();
  const Rect view = viewRect();
  const float u = (screen.x - vp.min.x) / (vp.max.x - vp.min.x);
  const float v = (screen.y - vp.min.y) / (vp.max.y - vp.min.y);
  // Screen y grows downwards and world y upwards, hence the swapped view limits. With size 5 and
  // aspect 2 at the origin, a point a quarter in from the left and top maps to x -5, y 2.5.
  return {lerp(view.min.x, view.max.x, u), lerp(view.max.y, view.min.y, v), gameObject().position().z + screen.z};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  const Rect& vp = service<Screen>().viewport();
  const Rect view = viewRect();
  const float u = (world.x - view.min.x) / (view.max.x - view.min.x);
  const float v = (view.max.y - world.y) / (view.max.y - view.min.y);
  return {lerp(vp.min.x, vp.max.x, u), lerp(vp.min.y, vp.max.y, v)};
}

}  // namespace snack
