#pragma once

namespace snack {

// The level's state; every change goes through GamePlay::setGameStates.
enum class GameState : int { Start = 0, Playing = 1, Pause = 2, End = 3 };

}  // namespace snack
