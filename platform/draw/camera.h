#pragma once
// The orthographic camera.
//
// orthographicSize is half the view height in world units; aspect is width / height. The view is
// centred on the camera object's x, y. Screen points go through the letterboxed viewport
// (screen.h), so a touch maps to the same world point whatever the window's shape.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snack {

class Camera final : public Component {
 public:
  SNACK_COMPONENT(Camera)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // 0 (unset in the scene) takes the project's design: its orthographic size, its width / height.
  float orthographicSize = 0;
  float aspect = 0;
  Color backgroundColor{0.1f, 0.08f, 0.07f, 1};

  // The camera tagged "MainCamera", or else the first camera created; may be null.
  static Camera* main(ObjectHost& host);

  Vec3 screenToWorld(Vec3 screen) const;  // z of the result is the camera's z + screen.z
  Vec2 worldToScreen(Vec2 world) const;
  // The world rectangle the camera sees.
  Rect viewRect() const;
};

}  // namespace snack
