#pragma once
// The general timed maker: the donut maker over the oil slots, the patty and sausage friers over
// the pan slots, the placing buttons over the plate slots. A touch starts a run; at its end one
// copy of the template goes into the first free slot among the first itemThatAreCurrentlyGenerate
// slots. The copy is placed, parented and scaled before it is activated, so a fryable copy takes
// its slot as its return position.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class Animator;

class DonutGenerationScript final : public Component {
 public:
  SNACK_COMPONENT(DonutGenerationScript)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onTouchDown() override;

  // End of a run: one copy into the first free slot in use, or "No place for new item".
  void GeneratAnItem();

  float itemGenerationTime = 0;  // seconds of a run
  float remainingTime = 0;
  float itemThatAreCurrentlyGenerate = 1;  // slots in use: index i while i < this
  std::string GeneratedItemName;           // for patties and sausages, the part-child name on buns
  Ref<Animator> animator;                  // optional
  Ref<GameObject> templateObject;          // inactive in the scene
  std::vector<Ref<GameObject>> arrayOfItemPositions;
  bool isStart = false;
};

}  // namespace snack
