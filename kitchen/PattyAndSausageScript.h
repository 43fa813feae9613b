#pragma once
// A patty or sausage frying in a pan slot. Released done over a fitting base item (the first
// child of a plate slot), it becomes part of it: the first plate slot in list order whose base
// item's collider rectangle overlaps the item's sprite rectangle and which has an inactive child
// named like the item takes it; the base item turns "Cooked" and the item is destroyed.
#include <vector>

#include "kitchen/FryableItem.h"

namespace snack {

class PattyAndSausageScript final : public FryableItem {
 public:
  SNACK_COMPONENT(PattyAndSausageScript)
  void fields(FieldVisitor& v) override;

  std::vector<Ref<GameObject>> arrayOfObjectsArea;  // plate slots, in search order

 protected:
  void placeOnRelease() override;
};

}  // namespace snack
