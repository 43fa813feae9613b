/*
 * Pages through a level's instructions, with touchCount as the only record of which page is up.
 * Opening resets it and registers the popup with the session's popups; each tap advances it until
 * the pages run out and the object is deactivated.
 */
#include "economy/InstructionPanel.h"

#include "session/GameSession.h"
#include "platform/core/game_object.h"

namespace snack {

Ref<GameObject>& InstructionPanel::instructionPanel(Engine& engine) { return GameSession::of(engine).instructionPanel; }

void InstructionPanel::fields(FieldVisitor& v) {
  v.field("arrayOfInstruction", arrayOfInstruction);
  v.field("touchCount", touchCount);
  v.action("ShowInstructionTo", this, &InstructionPanel::ShowInstructionTo);
  v.action("OpenInstructions", this, &InstructionPanel::OpenInstructions);
}

void InstructionPanel::awake() { instructionPanel(engine()) = &gameObject(); }

void InstructionPanel::onEnable() { showPageOfTouchCount(); }

void InstructionPanel::OpenInstructions() {
  // Reset before activation, because onEnable shows whichever page touchCount names.
  touchCount = 0;
  gameObject().setActive(true);
  // Needed when the popup is already active, where activating it again need not run onEnable.
  showPageOfTouchCount();
  GameSession::of(engine()).popups.opened(gameObject(), *this, [this] { gameObject().setActive(false); });
}

void InstructionPanel::ShowInstructionTo() {
  touchCount += 1;
  // With three pages, taps one and two show pages 1 and 2, counted from 0, and the third closes.
  // With no pages the first tap closes.
  if (touchCount >= int(arrayOfInstruction.size()))
    gameObject().setActive(false);
  else
    showPageOfTouchCount();
}

void InstructionPanel::showPageOfTouchCount() {
  for (size_t i = 0; i < arrayOfInstruction.size(); ++i)
    if (GameObject* page = arrayOfInstruction[i].get()) page->setActive(int(i) == touchCount);
}

}  // namespace snack
