#pragma once
// The level's instruction popup: a few pages shown one at a time.
//
// The page shown is the one at touchCount: opening the popup starts at the first page, each tap
// on the popup shows the next one, and the tap on the last page closes the popup. It is opened
// from the starting page and from the pause page (OpenInstructions); while it is open it covers
// the page below it.
#include <vector>

#include "platform/core/component.h"

namespace snack {

class Engine;

class InstructionPanel final : public Component {
 public:
  // The instruction popup of the current scene, set when its component is created.
  static Ref<GameObject>& instructionPanel(Engine& engine);

  SNACK_COMPONENT(InstructionPanel)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;

  // Shows the popup at its first page, as the topmost popup for the back key.
  void OpenInstructions();
  // A tap on the popup: counts it and moves to the next page, or closes after the last.
  void ShowInstructionTo();

  std::vector<Ref<GameObject>> arrayOfInstruction;  // the pages, in order
  int touchCount = 0;                               // taps on the popup since it opened

 private:
  void showPageOfTouchCount();
};

}  // namespace snack
