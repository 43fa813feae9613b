#pragma once
// Tweens: scale, move, jump, shake and colour animations with a completion action (engine step 6).
//
//   engine().tweens().scale(*page, {1, 1, 1}, 0.5f).onComplete([this] { showTexts(); });
//
// A tween is start values, an elapsed time and a target. It counts game time (the scaled
// deltaTime), so a time scale of 0 freezes it. Its first step is the first Tweens::step after its
// creation; that step reads the start values from the target (so changes made later in the
// creating frame are the start) and already counts that step's time. A tween of d seconds and a
// wait(d) begun in the same frame therefore end with the tween one frame ahead: the routine,
// resumed after it, sees the tween done. The eased fraction is clamped to [0, 1] in time and the
// last step writes the end value exactly. Duration 0 (or less) ends on the first step.
//
// The target is kept as a handle and looked up every step. A target destroyed (or marked for the
// end-of-frame destroy) ends the tween quietly: no completion. A completion runs exactly once,
// from the runner after all of that step's values are applied; it may create tweens (they start
// with the next step), kill tweens, or destroy the target.
//
// A Tween& returned by a creator is valid until the end of the step in which the tween ends (at
// least until the next step); after that its slot may hold another tween. Keep a TweenId to refer
// to a tween for longer.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace snack {

class Colored;
class Component;
class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// The eased value of t in [0, 1]; every curve maps 0 to 0 and 1 to exactly 1.
float ease(Ease curve, float t);

using TweenId = uint64_t;  // 0 is never a tween

class Tween {
 public:
  // The curve from start to end values; OutQuad unless set.
  Tween& setEase(Ease curve);
  // Runs once, after the end value has been applied, unless the tween is killed or its target
  // is gone first. Replaces any earlier action.
  Tween& onComplete(std::function<void()> action);
  // Stops the tween where it is, without its completion.
  void kill();
  TweenId id() const { return id_; }
  bool isRunning() const { return state_ == State::Running; }

 private:
  friend class Tweens;
  enum class Kind { Scale, Move, Jump, Shake, Color, Fade };
  enum class State { Free, Running, Finished, Killed };

  State state_ = State::Free;
  Kind kind_ = Kind::Scale;
  Ease ease_ = Ease::OutQuad;
  TweenId id_ = 0;
  RefBase target_;  // a GameObject, or for Color/Fade the Component that is Colored
  bool started_ = false;
  float duration_ = 0;
  double elapsed_ = 0;  // summed in double, like routine waits
  Vec3 from_, to_;
  Color fromColor_, toColor_;
  float jumpHeight_ = 0;
  int numJumps_ = 0;
  float shakeAngle_ = 0;
  int swings_ = 0;
  std::function<void()> onComplete_;
};

class Tweens {
 public:
  Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Tweens the local scale of target to `to`.
  Tween& scale(GameObject& target, Vec3 to, float duration);
  // Tweens the world position of target to `to`.
  Tween& move(GameObject& target, Vec3 to, float duration);
  // Moves the world position of target to endWorldPosition along the eased line, plus numJumps
  // parabolic hops of height jumpHeight on y (0 jumps: a plain move); it lands exactly at the end.
  Tween& jump(GameObject& target, Vec3 endWorldPosition, float jumpHeight, int numJumps, float duration);
  // Swings the local rotation of target `swings` times to either side of where it stands, from
  // angle degrees dying away to none, and ends exactly where it started (a head shaken "no").
  // Linear in time unless another curve is set.
  Tween& shake(GameObject& target, float angle, int swings, float duration);
  // Tweens the colour of target, a component that implements Colored, to `to`.
  Tween& color(Colored& target, Color to, float duration);
  // Tweens only the alpha of target's colour to alpha.
  Tween& fade(Colored& target, float alpha, float duration);

  // Advances every running tween by dt seconds of game time, then runs the completions.
  void step(float dt);
  // Kills the tween with this id if it still runs.
  void kill(TweenId id);
  bool isRunning(TweenId id) const;
  // Tweens running now.
  size_t count() const;

 private:
  Tween& create(Tween::Kind kind, const Object* target, float duration);
  Tween* findRunning(TweenId id) const;
  static bool targetLive(const Tween& t);
  static void begin(Tween& t);
  static void apply(Tween& t, float progress);
  void recycleEnded();

  std::deque<Tween> slots_;       // a deque: creating never moves existing tweens
  std::vector<uint32_t> active_;  // slots in creation order, running or ended in this step
  std::vector<uint32_t> free_;
  std::vector<uint32_t> finished_;  // scratch of step()
  TweenId nextId_ = 1;
};

}  // namespace snack
