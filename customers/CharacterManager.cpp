#include "customers/CharacterManager.h"

namespace snack {

CharacterManager* CharacterManager::instance = nullptr;

void CharacterManager::awake() { instance = this; }

void CharacterManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

Routine CharacterManager::SendRangeOfCharacters() { co_return; }

}  // namespace snack
