/*
 * Plays taps and drags as down, move and up calls on a sink, paced by the caller's clock. The
 * phase tells step() what is due: Moving sends a move and, on arrival, becomes LiftNext, which
 * sends the lift and returns to Idle.
 */
#include "platform/input/finger.h"

#include <cmath>

#include "platform/input/touch_sink.h"
#include "platform/time/time.h"

namespace snack {

namespace {
float distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

void Finger::tap(Vec2 at, double now) {
  path_ = {at};
  seconds_ = 0;
  begin(now);
  phase_ = Phase::LiftNext;
}

void Finger::drag(std::vector<Vec2> path, float seconds, double now) {
  if (path.empty()) return;
  path_ = std::move(path);
  seconds_ = seconds;
  begin(now);
  phase_ = Phase::Moving;
}

void Finger::begin(double now) {
  now_ = now;
  finish();
  pressedAt_ = now;
  position_ = path_.front();
  sink_->down(position_);
}

void Finger::step(double now) {
  now_ = now;
  if (phase_ == Phase::LiftNext) return endGesture(path_.back());
  if (phase_ != Phase::Moving) return;
  const double t = seconds_ > 0 ? (now - pressedAt_) / seconds_ : 1;
  // The tolerance counts a step that falls a hair short of the end as the arrival. A drag of 0.5 s
  // pressed at 10 is halfway at 10.25.
  const float f = t + kTimeTolerance >= 1 ? 1.0f : float(t);
  position_ = pointAt(f);
  sink_->move(position_);
  if (f >= 1) phase_ = Phase::LiftNext;
}

void Finger::finish() {
  if (phase_ == Phase::Idle) return;
  if (phase_ == Phase::Moving) sink_->move(path_.back());
  endGesture(path_.back());
}

void Finger::letGo(double now) {
  now_ = now;
  if (phase_ != Phase::Idle) endGesture(path_.front());
}

void Finger::endGesture(Vec2 at) {
  position_ = at;
  sink_->up(at);
  phase_ = Phase::Idle;
  // finish() takes no time, so the lift is stamped with the last clock value the finger was given.
  liftedAt_ = now_;
}

void Finger::press(Vec2 at) {
  finish();
  position_ = at;
  sink_->down(at);
}

void Finger::moveTo(Vec2 at) {
  position_ = at;
  sink_->move(at);
}

void Finger::lift() {
  finish();
  sink_->up(position_);
}

float Finger::pathLength() const {
  float length = 0;
  for (size_t i = 1; i < path_.size(); ++i) length += distance(path_[i - 1], path_[i]);
  return length;
}

Vec2 Finger::pointAt(float fraction) const {
  if (path_.size() == 2) return {lerp(path_[0].x, path_[1].x, fraction), lerp(path_[0].y, path_[1].y, fraction)};
  // On the path (0, 0), (3, 0), (3, 4) a fraction of 0.5 leaves 3.5 to walk; the first leg uses 3,
  // and 0.5 of the second leg's 4 gives (3, 0.5).
  float left = fraction * pathLength();
  for (size_t i = 1; i < path_.size(); ++i) {
    const float leg = distance(path_[i - 1], path_[i]);
    // Repeated points make a leg of length 0, which must not become a divisor.
    if (left <= leg && leg > 0) {
      const float f = left / leg;
      return {lerp(path_[i - 1].x, path_[i].x, f), lerp(path_[i - 1].y, path_[i].y, f)};
    }
    left -= leg;
  }
  return path_.back();
}

}  // namespace snack
