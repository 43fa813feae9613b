#pragma once
// The bot's one finger: it plays gestures into a TouchSink at a human pace.
//
// A tap presses on one frame and lifts on the next. A drag presses on the first point, moves a
// step every frame along the path so that it reaches the end after the gesture's seconds, and
// lifts there on the frame after it arrived, so the trigger pass sees the carried thing over its
// goal before the release. At most one event goes out per frame, one gesture runs at a time, and
// a gesture starts no sooner than kMinGap real seconds after the one before it started, nor
// before kReaction has passed since the finger lifted: what the last gesture did must show first.
#include <functional>

#include "autoplay/Gesture.h"

namespace snack {

class TouchSink;

class Finger {
 public:
  static constexpr double kMinGap = 0.25;   // real seconds between the starts of two gestures
  static constexpr double kReaction = 0.1;  // real seconds from a lift to the next press

  explicit Finger(TouchSink& sink) : sink_(&sink) {}
  // Sends the next gestures' touches to sink instead; only while idle.
  void setSink(TouchSink& sink) {
    if (idle()) sink_ = &sink;
  }

  // No gesture under way.
  bool idle() const { return phase_ == Phase::Idle; }
  // A new gesture may start now: idle, the last one started kMinGap ago or more and lifted
  // kReaction ago or more.
  bool ready(double now) const;
  // Presses for g now; ignored unless ready(now).
  void start(Gesture g, double now);
  // The next event of the gesture under way, once per frame. touched is the object the touch
  // picked up this frame, for the grab check of a drag.
  void step(double now, const GameObject* touched);
  // The gesture under way, or the last one.
  const Gesture& current() const { return gesture_; }

  // Called when a gesture starts, with its start time; tests record the pace through it.
  std::function<void(const Gesture&, double now)> onStart;

 private:
  enum class Phase { Idle, LiftNext, Moving };
  void lift(double now);
  Vec2 pointAt(float fraction) const;
  float pathLength() const;

  TouchSink* sink_;
  Phase phase_ = Phase::Idle;
  Gesture gesture_;
  double started_ = -1e9;
  double lifted_ = -1e9;
  bool grabChecked_ = false;
};

}  // namespace snack
