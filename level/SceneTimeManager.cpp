/*
 * Loads the level's seconds from the session at start, spends them frame by frame, and moves the
 * shared game state to End once none are left.
 */
#include "level/SceneTimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/GamePlay.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_text.h"

namespace snack {

void SceneTimeManager::start() {
  if (gameObject().childCount() > 0) timeTextPlace = gameObject().child(0)->getComponent<Text>();
  if (!timeTextPlace) engine().log().error(gameObject().name() + ": the clock's first child has no Text");
  timeRemaining = float(GameSession::of(engine()).level.selectedTimeForThisLevel);
  ShowRemainingTime();
}

void SceneTimeManager::update() {
  GamePlay* game = GamePlay::instance(engine());
  if (!game || game->GameStates() != GameState::Playing) return;
  if (GameSession::of(engine()).guideHolds.clock) return;  // a newcomer reads the guide's hints
  // The text is written before the end check, so the frame that uses up the time also shows 0:00.
  timeRemaining -= engine().time().deltaTime();
  ShowRemainingTime();
  if (timeRemaining <= 0) game->setGameStates(GameState::End);
}

void SceneTimeManager::ShowRemainingTime() {
  // For example, 125.4 splits into 2 minutes and 5.4 seconds, shown as 2:05.
  minutes = std::floor(timeRemaining / 60);
  // The cap keeps 59.7 from showing as 0:60.
  seconds = std::min(std::fmod(timeRemaining, 60.0f), 59.0f);
  // A time just below zero, such as -0.01, floors to minute -1, which is how a negative time is
  // caught.
  if (minutes < 0) minutes = seconds = 0;
  if (!timeTextPlace) return;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", std::lround(minutes), std::lround(seconds));
  timeTextPlace->text = text;
}

}  // namespace snack
