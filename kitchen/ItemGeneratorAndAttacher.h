#pragma once
// An ingredient source (tomato slices, coconut powder, sprinkles). It polls the primary touch
// every frame: a touch that begins on its sprite creates a fresh ingredient centred under the
// finger, which follows it; on release the first base item in slot order whose collider
// rectangle overlaps the ingredient and which has a child named like it takes the portion (its
// values are added only the first time that child is shown), and the ingredient is destroyed in
// every case.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snack {

class Camera;
struct SpriteAsset;

class ItemGeneratorAndAttacher final : public Component {
 public:
  SNACK_COMPONENT(ItemGeneratorAndAttacher)
  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;

  void OnTouchBegin();
  void OnTouchMoved();
  void OnTouchEnded();

  const SpriteAsset* objectLook = nullptr;  // the created ingredient's look
  std::string nameToAttachWith;             // the ingredient's name, equal to the part child's
  std::string PartOff;                      // scene value; nothing depends on it
  std::string productNameChangeTo;          // suffix of a base item's name when the part is first added
  std::vector<Ref<GameObject>> arrayOfObjectsArea;  // plate slots, in search order
  Ref<Camera> myCamera;
  Vec3 location;  // last touch world point, at depth 0
  Ref<GameObject> selectedItem;
  bool stop = false;  // an ingredient is carried
  Vec3 previousPosition;

 private:
  void addToFirstBaseItemUnder(GameObject& ingredient);
};

}  // namespace snack
