/*
 * Animates objects and colours over time. The creating calls only fill a slot and list it as
 * active; the target is first touched in step, which reads the start value, advances the time and
 * writes the interpolated value. Completions run after all tweens of the step have been written,
 * and only then are ended slots cleared and put up for reuse. Killing merely changes a tween's
 * state, so it can be done while step walks the list. A tween whose target has gone is dropped
 * without its completion.
 */
#include "platform/time/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/core/colored.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/time/time.h"

namespace snack {
namespace {

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

Color lerpColor(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Height of the hops at fraction e of the path: a parabola from 0 to 1 and back per hop.
float hop(float e, int numJumps) {
  // No jumps means no height, which leaves a plain move. With 2 jumps, e = 0.25 gives x = 0.5 and
  // height 1, the top of the first hop; e = 0.5 gives x = 1, f = 0 and height 0, the landing
  // between the two.
  if (numJumps <= 0) return 0;
  const float x = e * float(numJumps);
  const float f = x - std::floor(x);
  return 4 * f * (1 - f);
}

// Object and component targets were stored from a GameObject* or a Component*, so the casts back hold.
GameObject* objectOf(const RefBase& r) { return static_cast<GameObject*>(r.object()); }

Colored* coloredOf(const RefBase& r) {
  const auto* c = static_cast<Component*>(r.object());
  return c ? c->as<Colored>() : nullptr;
}

}  // namespace

// Maps 0 to 0 and 1 to 1 for the listed curves; t is expected within that range.
float ease(Ease curve, float t) {
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // Overshoots before settling: t = 0.5 gives about 1.09, so code using the result must not
      // assume it stays within 0 to 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

Tween& Tween::setEase(Ease curve) {
  ease_ = curve;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

// The slot stays in active_ until recycleEnded clears it. A tween that has already finished is
// left alone.
void Tween::kill() {
  if (state_ == State::Running) state_ = State::Killed;
}

Tweens::Tweens() {
  active_.reserve(128);
  free_.reserve(128);
  finished_.reserve(128);
}

Tween& Tweens::create(Tween::Kind kind, const Object* target, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Tween& t = slots_[slot];
  // A reused slot is wiped first, so nothing set on its previous tween carries over.
  t = Tween{};
  t.state_ = Tween::State::Running;
  t.kind_ = kind;
  // Ids come from a counter, not from the slot, so an id kept from an ended tween does not match
  // the new one in its slot.
  t.id_ = nextId_++;
  t.target_.pointAt(target);
  // A negative duration becomes 0; such a tween reaches its end value in its first step.
  t.duration_ = std::max(duration, 0.0f);
  active_.push_back(slot);
  return t;
}

Tween& Tweens::scale(GameObject& target, Vec3 to, float duration) {
  Tween& t = create(Tween::Kind::Scale, &target, duration);
  t.to_ = to;
  return t;
}

Tween& Tweens::move(GameObject& target, Vec3 to, float duration) {
  Tween& t = create(Tween::Kind::Move, &target, duration);
  t.to_ = to;
  return t;
}

Tween& Tweens::jump(GameObject& target, Vec3 endWorldPosition, float jumpHeight, int numJumps, float duration) {
  Tween& t = create(Tween::Kind::Jump, &target, duration);
  t.to_ = endWorldPosition;
  t.jumpHeight_ = jumpHeight;
  t.numJumps_ = numJumps;
  return t;
}

Tween& Tweens::shake(GameObject& target, float angle, int swings, float duration) {
  Tween& t = create(Tween::Kind::Shake, &target, duration);
  t.shakeAngle_ = angle;
  t.swings_ = swings;
  // Linear keeps the swings evenly spaced in time; a setEase chained on afterwards still replaces
  // it.
  t.ease_ = Ease::Linear;
  return t;
}

Tween& Tweens::color(Colored& target, Color to, float duration) {
  // Colored is a separate interface, so the component behind it has to be found by a cross cast;
  // target_ keeps track of that component.
  auto* component = dynamic_cast<Component*>(&target);
  assert(component && "a colour tween's target must be a component");
  Tween& t = create(Tween::Kind::Color, component, duration);
  t.toColor_ = to;
  return t;
}

Tween& Tweens::fade(Colored& target, float alpha, float duration) {
  // The colour passed here is a placeholder: only its alpha is set now, and begin fills in the
  // rest from the target.
  Tween& t = color(target, Color{}, duration);
  t.kind_ = Tween::Kind::Fade;
  t.toColor_.a = alpha;
  return t;
}

// The kind tells which type target_ was stored as, and so which cast is valid. An object waiting
// to be destroyed counts as gone already, and a component follows its object.
bool Tweens::targetLive(const Tween& t) {
  if (t.kind_ == Tween::Kind::Color || t.kind_ == Tween::Kind::Fade) {
    auto* c = static_cast<Component*>(t.target_.object());
    return c && !c->gameObject().destroyPending();
  }
  GameObject* o = objectOf(t.target_);
  return o && !o->destroyPending();
}

// Start values are read at the first step, not at creation, so changes made to the target in
// between are taken into account.
void Tweens::begin(Tween& t) {
  t.started_ = true;
  switch (t.kind_) {
    case Tween::Kind::Scale:
      t.from_ = objectOf(t.target_)->localScale();
      break;
    case Tween::Kind::Move:
    case Tween::Kind::Jump:
      t.from_ = objectOf(t.target_)->position();
      break;
    case Tween::Kind::Shake:
      // A shake needs one number only, the resting angle, and keeps it in from_.z.
      t.from_.z = objectOf(t.target_)->localRotation();
      break;
    case Tween::Kind::Fade: {
      const float alpha = t.toColor_.a;
      // Red, green and blue are fixed at the target's colour of this moment, and only alpha
      // differs between start and end. Changes made to those channels elsewhere during the fade
      // are overwritten by the next step.
      t.toColor_ = coloredOf(t.target_)->color();
      t.toColor_.a = alpha;
      [[fallthrough]];
    }
    case Tween::Kind::Color:
      t.fromColor_ = coloredOf(t.target_)->color();
      break;
  }
}

// progress is the clamped time fraction; at 1 the end value is written as given, not computed.
void Tweens::apply(Tween& t, float progress) {
  const bool end = progress >= 1;
  const float e = ease(t.ease_, progress);
  switch (t.kind_) {
    case Tween::Kind::Scale:
      objectOf(t.target_)->setLocalScale(end ? t.to_ : lerp3(t.from_, t.to_, e));
      break;
    case Tween::Kind::Move:
      objectOf(t.target_)->setPosition(end ? t.to_ : lerp3(t.from_, t.to_, e));
      break;
    case Tween::Kind::Jump: {
      Vec3 p = end ? t.to_ : lerp3(t.from_, t.to_, e);
      // The hop is added on top of the eased path: with height 2, one jump and a linear ease,
      // halfway lies 2 above the straight line.
      if (!end) p.y += t.jumpHeight_ * hop(e, t.numJumps_);
      objectOf(t.target_)->setPosition(p);
      break;
    }
    case Tween::Kind::Shake: {
      // The swing fades out by the factor 1 - e. With angle 10 and 2 swings, e = 0.125 gives a
      // sine of 1 and an offset of 10 * 0.875 = 8.75. The end restores the resting angle.
      const float swing = std::sin(e * float(t.swings_) * 2 * std::numbers::pi_v<float>);
      objectOf(t.target_)->setLocalRotation(end ? t.from_.z : t.from_.z + t.shakeAngle_ * swing * (1 - e));
      break;
    }
    case Tween::Kind::Color:
    case Tween::Kind::Fade:
      coloredOf(t.target_)->setColor(end ? t.toColor_ : lerpColor(t.fromColor_, t.toColor_, e));
      break;
  }
}

void Tweens::step(float dt) {
  // Tweens created by a completion (or a setColor) during this step start with the next one.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = slots_[active_[i]];
    if (t.state_ != Tween::State::Running) continue;
    if (!targetLive(t)) {
      t.state_ = Tween::State::Killed;
      continue;
    }
    // begin comes before the time is added, so the first step already moves the target by dt.
    if (!t.started_) begin(t);
    t.elapsed_ += dt;
    // The tolerance lets rounded frame steps reach the duration. It also makes a duration of 0
    // take the first branch, so the division is not reached with zero.
    const float progress =
        t.elapsed_ + kTimeTolerance >= t.duration_ ? 1.0f : float(t.elapsed_ / double(t.duration_));
    apply(t, progress);
    if (progress >= 1) {
      t.state_ = Tween::State::Finished;
      finished_.push_back(active_[i]);
    }
  }
  // Slots are recycled only after the completions, so none of them is reused under a caller.
  for (size_t i = 0; i < finished_.size(); ++i) {
    Tween& t = slots_[finished_[i]];
    // The target is tested again, because a completion run earlier in this loop may have destroyed
    // it.
    if (!t.onComplete_ || !targetLive(t)) continue;
    // The action is moved out before the call, so it stays alive while it runs even if it sets a
    // new completion on its own tween.
    std::function<void()> action = std::move(t.onComplete_);
    t.onComplete_ = nullptr;
    action();
  }
  finished_.clear();
  recycleEnded();
}

// Compacts active_ in place and keeps its order: with slots 4, 7, 2 and 7 ended, active_ becomes
// 4, 2 and 7 goes to free_. Tweens created by completions are kept too.
void Tweens::recycleEnded() {
  size_t kept = 0;
  for (uint32_t slot : active_) {
    Tween& t = slots_[slot];
    if (t.state_ == Tween::State::Running) {
      active_[kept++] = slot;
      continue;
    }
    // Clearing at once, not at reuse, releases whatever an unused completion had captured.
    t = Tween{};
    free_.push_back(slot);
  }
  active_.resize(kept);
}

// A finished tween no longer matches, even while its slot is still listed, so isRunning is already
// false inside the tween's own completion.
Tween* Tweens::findRunning(TweenId id) const {
  for (uint32_t slot : active_) {
    const Tween& t = slots_[slot];
    if (t.id_ == id && t.state_ == Tween::State::Running) return const_cast<Tween*>(&t);
  }
  return nullptr;
}

void Tweens::kill(TweenId id) {
  if (Tween* t = findRunning(id)) t->kill();
}

bool Tweens::isRunning(TweenId id) const { return findRunning(id) != nullptr; }

size_t Tweens::count() const {
  // active_ may still list killed or finished tweens until the step ends, so its size would count
  // too many.
  return size_t(std::count_if(active_.begin(), active_.end(),
                              [this](uint32_t s) { return slots_[s].state_ == Tween::State::Running; }));
}

}  // namespace snack
