#pragma once
// The cola machine. A touch while the level is Playing puts an unfinished cup into every free
// slot in use, each with its pouring effect, and starts a run; at its end every slot in use that
// holds its one cup gets that cup finished: tagged "Cooked", draggable with growth 0.5, showing
// "ColaLayer". A cup left from an earlier run is finished again and keeps its one drag component.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class ParticleSystem;

class ColaMachine final : public Component {
 public:
  SNACK_COMPONENT(ColaMachine)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onTouchDown() override;

  // End of a run: finishes the cups.
  void GeneratACola();

  float ColaGenerationTime = 0;  // seconds of a run
  float remainingTime = 0;
  float ColaThatAreCurrentlyGenerate = 1;  // slots in use
  std::string NameOfCola;
  Ref<GameObject> templateObject;  // the cup, inactive in the scene
  std::vector<Ref<GameObject>> arrayOfColaPositions;
  std::vector<Ref<ParticleSystem>> arrayOfColaPS;  // one pouring effect per slot, same order
  bool isStart = false;

 private:
  ParticleSystem* pouringEffect(size_t slot) const;
};

}  // namespace snack
