/*
 * Opens the second area's button when the stored unlock flag reads 1, and gives named access to
 * the level parameters held in the session. The accessors return references, so a value written
 * through one is what later readers such as LoadingScene::ShowAd see.
 */
#include "menus/MainSelectionScene.h"

#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/draw/animator.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace snack {

int& MainSelectionScene::numberOfCharacterApears(Engine& engine) {
  return GameSession::of(engine).level.numberOfCharacterApears;
}
int& MainSelectionScene::targetedScoreForThisLevel(Engine& engine) {
  return GameSession::of(engine).level.targetedScoreForThisLevel;
}
int& MainSelectionScene::selectedTimeForThisLevel(Engine& engine) {
  return GameSession::of(engine).level.selectedTimeForThisLevel;
}
int& MainSelectionScene::selectedLevelNumber(Engine& engine) { return GameSession::of(engine).level.selectedLevelNumber; }

void MainSelectionScene::fields(FieldVisitor& v) {
  v.field("LockedLevel", LockedLevel);
  v.field("unlockedBus2", unlockedBus2);
}

void MainSelectionScene::start() {
  // Read once at start, so an unlock stored while this screen is up does not change the button
  // until the screen starts again.
  if (engine().store().getInt("Area2Unlock", 0) != 1) return;
  GameObject* area = LockedLevel.get();
  if (!area) return;
  if (Image* image = area->getComponent<Image>()) image->sprite = unlockedBus2;
  if (Button* button = area->getComponent<Button>()) button->interactable = true;
  if (Animator* animator = area->getComponent<Animator>()) animator->setEnabled(true);
}

}  // namespace snack
