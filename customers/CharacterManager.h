#pragma once
// The customer queue of a level scene. For now only its seam: the singleton and the batch
// routine that the start button starts; the queue itself comes later. Until then a level with a
// CharacterManager sends no customers and runs until its countdown ends.
#include "platform/component.h"
#include "platform/routine.h"

namespace snack {

class CharacterManager final : public Component {
 public:
  // The queue of the loaded level scene; null when none is loaded.
  static CharacterManager* instance;

  const char* typeName() const override { return "CharacterManager"; }
  void awake() override;
  void onDestroy() override;

  // Sends a batch of waiting customers to free seats; always started on the queue component.
  Routine SendRangeOfCharacters();
};

}  // namespace snack
