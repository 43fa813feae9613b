#pragma once
// The blender (the milkshake maker of the donut shop). It starts mixing when it is created, on a
// touch, and whenever one of its drinks is destroyed (DrinkMachineCaller); at the end of a run
// every free slot in use gets a ready ("Cooked") drink. A request while a run is in progress is
// ignored: that run fills every free slot at its end anyway.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class Animator;

class JucierScript final : public Component {
 public:
  SNACK_COMPONENT(JucierScript)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onTouchDown() override;

  // Starts a run unless one is in progress. No sound and no test of the level state.
  void StartMixing();
  // End of a run: a drink into every free slot in use.
  void GeneratAJuice();

  float blenderJuiceGenerationTime = 0;  // seconds of a run
  float remainingTime = 0;
  float juiceThatAreCurrentlyGenerate = 1;  // slots in use
  std::string NameOfJucie;
  Ref<Animator> animator;
  Ref<GameObject> templateObject;  // the drink, inactive in the scene
  Ref<GameObject> grinderSound;    // its activity is the running sound; only switched off here
  std::vector<Ref<GameObject>> arrayOfJuicesPositions;
  bool isStart = false;
};

}  // namespace snack
