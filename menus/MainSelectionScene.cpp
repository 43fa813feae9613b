#include "menus/MainSelectionScene.h"

#include "platform/engine/engine.h"
#include "platform/draw/animator.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace snack {

int MainSelectionScene::numberOfCharacterApears = -1;
int MainSelectionScene::targetedScoreForThisLevel = -1;
int MainSelectionScene::selectedTimeForThisLevel = -1;
int MainSelectionScene::selectedLevelNumber = -1;

void MainSelectionScene::fields(FieldVisitor& v) {
  v.field("LockedLevel", LockedLevel);
  v.field("unlockedBus2", unlockedBus2);
}

void MainSelectionScene::start() {
  if (engine().store().getInt("Area2Unlock", 0) != 1) return;
  GameObject* area = LockedLevel.get();
  if (!area) return;
  if (Image* image = area->getComponent<Image>()) image->sprite = unlockedBus2;
  if (Button* button = area->getComponent<Button>()) button->interactable = true;
  if (Animator* animator = area->getComponent<Animator>()) animator->setEnabled(true);
}

}  // namespace snack
