/*
 * Sets button locks by object name or pointer, the name form leaving the null check to the pointer
 * form, and ties the video button to the coin total.
 */
#include "menus/MenuButtons.h"

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"

namespace snack {

void MenuButtons::setInteractable(Engine& engine, std::string_view name, bool interactable) {
  setInteractable(engine.find(name), interactable);
}

void MenuButtons::setInteractable(GameObject* object, bool interactable) {
  if (object)
    if (Button* button = object->getComponent<Button>()) button->interactable = interactable;
}

// Reads the store at each call, so showVideoButton must run again after the coins change.
bool MenuButtons::videoOffered(Engine& engine) { return engine.store().getInt("Coins", 0) <= kVideoCoinLimit; }

void MenuButtons::showVideoButton(Engine& engine, GameObject* videoButton) {
  if (videoButton) videoButton->setActive(videoOffered(engine));
}

}  // namespace snack
