#pragma once
// The bot's hand: it plays gestures through the shared scripted finger (platform/input/finger.h)
// at a human pace.
//
// One gesture runs at a time, and a gesture starts no sooner than kMinGap real seconds after the
// one before it started, nor before kReaction has passed since the finger lifted: what the last
// gesture did must show first. A slower player's pace stretches both, and every drag, by its
// factor. A drag that must pick something up checks, on its first step, that
// the press took it; when it slipped, the finger lets go where it began.
#include <functional>

#include "autoplay/Gesture.h"
#include "platform/input/finger.h"

namespace snack {

class TouchSink;

class Hand {
 public:
  static constexpr double kMinGap = 0.25;   // real seconds between the starts of two gestures
  static constexpr double kReaction = 0.1;  // real seconds from a lift to the next press

  explicit Hand(TouchSink& sink) : finger_(sink) {}
  // Sends the next gestures' touches to sink instead; only while idle.
  void setSink(TouchSink& sink) { finger_.setSink(sink); }

  // No gesture under way.
  bool idle() const { return finger_.idle(); }
  // The player's pace: kMinGap, kReaction and each drag's seconds are times factor (1 or more).
  void setPace(double factor) { pace_ = factor; }
  // A new gesture may start now: idle, the last one started kMinGap ago or more and lifted
  // kReaction ago or more (both times the pace).
  bool ready(double now) const;
  // Presses for g now, its drag stretched by the pace; ignored unless ready(now).
  void start(Gesture g, double now);
  // The next event of the gesture under way, once per frame. touched is the object the touch
  // picked up this frame, for the grab check of a drag.
  void step(double now, const GameObject* touched);
  // The gesture under way, or the last one.
  const Gesture& current() const { return gesture_; }

  // Called when a gesture starts, with its start time; tests record the pace through it.
  std::function<void(const Gesture&, double now)> onStart;

 private:
  Finger finger_;
  Gesture gesture_;
  bool grabChecked_ = false;
  double pace_ = 1;
};

}  // namespace snack
