/*
 * Plays a gesture as a small state machine: start() presses and picks LiftNext for a tap or Moving
 * for a drag, and each step() sends at most one event until lift() goes back to Idle. The start
 * and lift times outlive the gesture, since ready() measures its gaps from them.
 */
#include "autoplay/Finger.h"

#include <cmath>

#include "autoplay/TouchSink.h"
#include "platform/core/game_object.h"

namespace snack {

namespace {

// Frame ends are sums of float steps; this keeps a drag from needing one frame more than planned.
constexpr double kTimeSlack = 1e-6;

float distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

bool Finger::ready(double now) const {
  return idle() && now - started_ + kTimeSlack >= kMinGap && now - lifted_ + kTimeSlack >= kReaction;
}

void Finger::start(Gesture g, double now) {
  if (!ready(now) || g.path.empty()) return;
  gesture_ = std::move(g);
  started_ = now;
  grabChecked_ = false;
  sink_->down(gesture_.path.front());
  phase_ = gesture_.kind == Gesture::Kind::Tap ? Phase::LiftNext : Phase::Moving;
  if (onStart) onStart(gesture_, now);
}

void Finger::step(double now, const GameObject* touched) {
  if (phase_ == Phase::LiftNext) {
    sink_->up(gesture_.kind == Gesture::Kind::Tap ? gesture_.path.front() : gesture_.path.back());
    lift(now);
    return;
  }
  if (phase_ != Phase::Moving) return;
  if (!grabChecked_) {
    grabChecked_ = true;
    if (gesture_.grab && touched != gesture_.grab.get()) {  // it slipped: let go where it began
      sink_->up(gesture_.path.front());
      lift(now);
      return;
    }
  }
  // Progress follows the clock, not the number of steps: 0.1 s into a 0.4 s drag the finger is a
  // quarter along. A drag of zero seconds jumps straight to its end.
  const double t = gesture_.seconds > 0 ? (now - started_) / gesture_.seconds : 1;
  const float f = t + kTimeSlack >= 1 ? 1.0f : float(t);
  sink_->move(pointAt(f));
  if (f >= 1) phase_ = Phase::LiftNext;
}

void Finger::lift(double now) {
  phase_ = Phase::Idle;
  lifted_ = now;
}

float Finger::pathLength() const {
  float length = 0;
  for (size_t i = 1; i < gesture_.path.size(); ++i) length += distance(gesture_.path[i - 1], gesture_.path[i]);
  return length;
}

Vec2 Finger::pointAt(float fraction) const {
  const std::vector<Vec2>& path = gesture_.path;
  float left = fraction * pathLength();
  for (size_t i = 1; i < path.size(); ++i) {
    const float leg = distance(path[i - 1], path[i]);
    // Uses up whole legs until the rest fits in one: on legs of 30 and 10, fraction 0.875 is 35,
    // so 5 remain and the point is halfway along the second. Zero legs are passed over to avoid
    // dividing by zero.
    if (left <= leg && leg > 0) {
      const float f = left / leg;
      return {lerp(path[i - 1].x, path[i].x, f), lerp(path[i - 1].y, path[i].y, f)};
    }
    left -= leg;
  }
  return path.back();
}

}  // namespace snack
