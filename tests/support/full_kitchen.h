#pragma once
// A kitchen at its busiest, for tests of its layout: every maker's slots hold their items, the
// machines their drinks, and each serving place given a donut, as play would leave them.
#include <vector>

#include "kitchen/ColaMachine.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/JucierScript.h"
#include "level/GamePlay.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "session/GameState.h"

namespace snack::test {

template <class T>
std::vector<T*> componentsIn(GameObject& root) {
  std::vector<T*> out;
  root.getComponentsInChildren(out, true);
  return out;
}

// Fills kitchen's slots; the serving places each get a copy of the kitchen's donut template, as
// a done donut placed there would be. Puts the level in play, since makers make nothing before.
inline void fillEverySlot(Engine& engine, GameObject& kitchen, const std::vector<GameObject*>& servingPlaces) {
  GamePlay::instance(engine)->setGameStates(GameState::Playing);
  for (DonutGenerationScript* maker : componentsIn<DonutGenerationScript>(kitchen)) {
    maker->itemThatAreCurrentlyGenerate = float(maker->arrayOfItemPositions.size());
    for (size_t i = 0; i < maker->arrayOfItemPositions.size(); ++i) maker->GeneratAnItem();
  }
  for (ColaMachine* cola : componentsIn<ColaMachine>(kitchen)) {
    cola->ColaThatAreCurrentlyGenerate = float(cola->arrayOfColaPositions.size());
    cola->isStart = false;
    cola->onTouchDown();
  }
  for (JucierScript* blender : componentsIn<JucierScript>(kitchen)) {
    blender->juiceThatAreCurrentlyGenerate = float(blender->arrayOfJuicesPositions.size());
    blender->GeneratAJuice();
  }
  GameObject* donutTemplate = kitchen.findChild("Templates/DonutTemplate");
  for (GameObject* place : servingPlaces) {
    if (!donutTemplate) break;
    GameObject* donut = engine.instantiate(*donutTemplate);
    donut->setPosition(place->position());
    donut->setParent(place, true);
    donut->setLocalPosition({0, 0, 0});
    donut->setActive(true);
  }
}

}  // namespace snack::test
