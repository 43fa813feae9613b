/*
 * Adds the player's pace and the grab check on top of the scripted finger, which sends the touches
 * and keeps the press and lift times.
 */
#include "autoplay/Hand.h"

#include "platform/core/game_object.h"
#include "platform/time/time.h"

namespace snack {

bool Hand::ready(double now) const {
  return idle() && now - finger_.pressedAt() + kTimeTolerance >= kMinGap * pace_ &&
         now - finger_.liftedAt() + kTimeTolerance >= kReaction * pace_;
}

void Hand::start(Gesture g, double now) {
  if (!ready(now) || g.path.empty()) return;
  gesture_ = std::move(g);
  // Stored in the gesture itself, so onStart and current() report the stretched time: 0.4 s at
  // pace 1.5 becomes 0.6 s.
  gesture_.seconds *= float(pace_);
  grabChecked_ = false;
  if (gesture_.kind == Gesture::Kind::Tap)
    finger_.tap(gesture_.path.front(), now);
  else
    finger_.drag(gesture_.path, gesture_.seconds, now);
  if (onStart) onStart(gesture_, now);
}

void Hand::step(double now, const GameObject* touched) {
  if (gesture_.kind == Gesture::Kind::Drag && !grabChecked_ && !finger_.idle()) {
    grabChecked_ = true;
    if (gesture_.grab && touched != gesture_.grab.get()) return finger_.letGo(now);
  }
  finger_.step(now);
}

}  // namespace snack
