#pragma once
// A donut frying in an oil slot. Released done with its centre on a free serving place (the first
// in list order whose sprite rectangle contains the donut's position and which has no child), it
// moves there for good: it never fries again, forgets its other places, and returns to that place
// after every later carry that no customer or dustbin ended.
#include <vector>

#include "kitchen/FryableItem.h"

namespace snack {

class DonutScript final : public FryableItem {
 public:
  SNACK_COMPONENT(DonutScript)
  void fields(FieldVisitor& v) override;

  std::vector<Ref<GameObject>> arrayOfPlaces;  // serving places, each with a sprite

 protected:
  void placeOnRelease() override;
};

}  // namespace snack
