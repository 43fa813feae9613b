#pragma once
// The game's session: everything that lives for a run of the game, owned by the engine.
//
// It holds what the folders of the game share across scenes (the level parameters, the way through
// the loading screen, the menus' memory, the directions for the next orders, what the guide holds
// back, the event stream, the popups open over the screen), and the components that other folders
// reach while they live (the level's state, the customer queue, the sound effects, the fader, the
// ad service), each registered by its component when it is created. Each folder takes the narrow
// part it needs; where the game's rules name a static (`MainScript.instance`,
// `MainSelectionScene.numberOfCharacterApears`), that name is a thin accessor over this. Two
// engines have two sessions and share nothing.
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/engine/engine.h"
#include "session/GameEvents.h"
#include "session/GuideHolds.h"
#include "session/LevelParameters.h"
#include "session/MenuState.h"
#include "session/OrderDirections.h"
#include "session/PopupStack.h"
#include "session/SceneRoute.h"

namespace snack {

class GameSession final : public RunState {
 public:
  explicit GameSession(Engine&) {}
  // The session of engine's run, made on first ask.
  static GameSession& of(Engine& engine) { return engine.runState<GameSession>(); }

  LevelParameters level;
  SceneRoute route;
  MenuState menu;
  OrderDirections orders;
  GuideHolds guideHolds;
  GameEvents events;
  // The popups open over the screen, for the back key.
  PopupStack popups;
  // The level's instruction popup, set when its component is created.
  Ref<GameObject> instructionPanel;
  // Coins of collected bundles still counting up into the level's coin counter; the level's end
  // counts them in at once before it scores, so no collected coin is lost to the clock.
  int coinsOnTheWay = 0;

  // The live component registered as a T (a class or an interface it implements), else null.
  template <class T>
  T* service() const;
  // Registers component as the T of the run; the latest registration wins.
  template <class T>
  void provide(Component& component) {
    services_[std::type_index(typeid(T))] = &component;
  }
  // Forgets component as the T, unless another has been registered since.
  template <class T>
  void withdraw(const Component& component);

 private:
  std::unordered_map<std::type_index, Ref<Component>> services_;
};

template <class T>
T* GameSession::service() const {
  const auto it = services_.find(std::type_index(typeid(T)));
  const Component* c = it == services_.end() ? nullptr : it->second.get();
  return c ? c->template as<T>() : nullptr;
}

template <class T>
void GameSession::withdraw(const Component& component) {
  const auto it = services_.find(std::type_index(typeid(T)));
  if (it != services_.end() && it->second.get() == &component) services_.erase(it);
}

}  // namespace snack
