#pragma once
// One scripted finger on the touch screen: what replays and the autoplay bot press with.
//
// A tap presses on one step and lifts on the next. A drag presses on its path's first point, moves
// one step at a time along the path so that it arrives after the drag's seconds, and lifts there on
// the step after it arrived, so the trigger pass sees the carried thing over its goal before the
// release. The caller calls step() once per frame with its clock (real seconds), so at most one
// event of a gesture goes out per frame. Raw press(), moveTo() and lift() let a script place the
// finger by hand; a new press first finishes the gesture under way.
#include <vector>

#include "platform/core/math.h"

namespace snack {

class TouchSink;

class Finger {
 public:
  explicit Finger(TouchSink& sink) : sink_(&sink) {}
  // Sends later touches to sink instead; only while idle.
  void setSink(TouchSink& sink) {
    if (idle()) sink_ = &sink;
  }

  // No tap or drag under way.
  bool idle() const { return phase_ == Phase::Idle; }
  // Where the finger last touched, in screen pixels.
  Vec2 position() const { return position_; }
  // The clock time of the last gesture's press and of the last lift that ended a gesture.
  double pressedAt() const { return pressedAt_; }
  double liftedAt() const { return liftedAt_; }

  // Presses at `at` now and lifts on the next step.
  void tap(Vec2 at, double now);
  // Presses at path.front() now, then moves along the path for `seconds` (0: straight to its end)
  // and lifts at its end. An empty path does nothing.
  void drag(std::vector<Vec2> path, float seconds, double now);
  // The next event of the tap or drag under way.
  void step(double now);
  // Ends the tap or drag under way at once: a move to its end if it was moving, then the lift.
  void finish();
  // Ends the gesture under way now by lifting where it was pressed (a drag whose grab slipped).
  void letGo(double now);

  // Raw touches: a press (after finishing the gesture under way), a move, a lift where the finger is
  // (after finishing the gesture under way).
  void press(Vec2 at);
  void moveTo(Vec2 at);
  void lift();

 private:
  enum class Phase { Idle, LiftNext, Moving };
  void begin(double now);
  void endGesture(Vec2 at);
  Vec2 pointAt(float fraction) const;
  float pathLength() const;

  TouchSink* sink_;
  Phase phase_ = Phase::Idle;
  std::vector<Vec2> path_;
  float seconds_ = 0;
  Vec2 position_;
  double pressedAt_ = -1e9;
  double liftedAt_ = -1e9;
  double now_ = 0;
};

}  // namespace snack
