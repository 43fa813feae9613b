#pragma once
// The drag rule for items that do not cook (base items, drinks): picked up, the item grows by
// scalingFactor on each axis and follows the finger with the grabbed point under it; released,
// it springs back to where it was picked up. It leaves that place only when a customer or the
// dustbin consumes it.
//
// The spring-back waits for the next frame: through the rest of the release frame, and so
// through that frame's trigger pass, the item stays where the finger let go, so a customer's
// trigger area sees a release over it.
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace snack {

class Camera;

class ObjectMover final : public Component {
 public:
  const char* typeName() const override { return "ObjectMover"; }
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onTouchDown() override;
  void onTouchDrag() override;
  void onTouchUp() override;

  float scalingFactor = 0;  // added to each axis of the local scale while carried
  Ref<Camera> myCamera;
  Vec3 originalScale{1, 1, 1};
  Vec3 previousPosition;  // world position at the last pick-up
  Vec3 offset;            // item position minus the touch's world point at pick-up
  Vec3 curScreenPoint;
  Vec3 curPosition;

 private:
  void followTheFinger();
  void springBack();

  bool springBackPending_ = false;
  uint64_t releasedInFrame_ = 0;
};

}  // namespace snack
