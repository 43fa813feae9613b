#pragma once
// The level's state machine: the starting page, the end of the level and its result.
//
// Every change of the level state goes through setGameStates: Start starts StartingState, End
// runs EndingState, which scores the level at most once (a second end, from the countdown after
// the customer queue or the other way round, changes nothing).
#include "session/GameState.h"
#include "platform/core/component.h"
#include "platform/time/routine.h"

namespace snack {

class Engine;

class MainScript;

class GamePlay final : public Component {
 public:
  // The GamePlay of the loaded level scene; null when none is loaded.
  static GamePlay* instance(Engine& engine);

  SNACK_COMPONENT(GamePlay)
  void awake() override;
  void onDestroy() override;

  // The property GameStates: reading returns the state; setting stores it, then Start starts
  // StartingState and End runs EndingState.
  GameState GameStates() const { return gameStates; }
  void setGameStates(GameState state);

  // Scores and closes the level; only the first call of a level does anything.
  void EndingState();
  // 0 to 3 stars for a score against targetedScoreForThisLevel (the star rule).
  int calculateStarForThisLevel(int scoreEarned);

  Routine StartingState();
  // The starting page's "Customers : N" line; the +3 customers power-up raises it.
  void showCustomerCount(int customers);
  // The starting page's power-up tiles show the counts owned ("3CustomerMorePower", ...).
  void showPowerUpCounts();
  Routine WinningState();
  Routine LosingState();
  // Lights the first `stars` stars of the row, one after another, after the page has grown.
  Routine ShowStarsOneByOne(Ref<GameObject> starRow, int stars);

 private:
  // The starting page's card for the product the level brings in (hidden when it brings in none).
  void showNewProduct(GameObject& page);
  // Writes the stars, the completion key and what they open; counts the win for the rate prompt.
  void saveWin(const MainScript& main, int stars);

  GameState gameStates = GameState::Start;
  bool levelScored_ = false;
};

}  // namespace snack
