#pragma once
// The level countdown on the HUD's clock object.
//
// It counts selectedTimeForThisLevel down by the scaled frame time while the level is Playing,
// shows it as minutes and seconds in the text of its object's first child, and ends the level
// when the time is used up. It holds still in every other state (starting page, pause, end), and
// while the guided first order holds it (until the guided order is served).
#include "platform/core/component.h"

namespace snack {

class Text;

class SceneTimeManager final : public Component {
 public:
  SNACK_COMPONENT(SceneTimeManager)
  void start() override;
  void update() override;

  // Writes timeRemaining as "m:ss": seconds capped at 59, both rounded half away from zero; a
  // negative time shows 0:00.
  void ShowRemainingTime();

  Ref<Text> timeTextPlace;  // the first child's text, taken at scene start
  float timeRemaining = 0;
  float minutes = 0;
  float seconds = 0;
};

}  // namespace snack
