/*
 * Schedules customers along one lane so that their stretches do not overlap. A request either
 * begins at once, as a tween recorded in underWay_, or queues in waiting_. The tween's completion
 * removes the record and runs the arrival callback, and update then begins whatever has become
 * clear. Both lists are purged of vanished customers before they are tested, since a dead walk
 * would go on blocking its stretch.
 */
#include "customers/Walkway.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/engine.h"

namespace snack {

namespace {

constexpr float kJumpHeight = 0.1f;
constexpr int kJumps = 5;

}  // namespace

bool Walkway::overlap(const Walk& a, const Walk& b) {
  const float aLow = std::min(a.from, a.to.x) - kReach, aHigh = std::max(a.from, a.to.x) + kReach;
  const float bLow = std::min(b.from, b.to.x) - kReach, bHigh = std::max(b.from, b.to.x) + kReach;
  // The comparison is strict, so stretches that merely touch are clear of each other. A walk from
  // 7.68 to 0 holds -1 to 8.68 and one from -7.68 to -2 holds -8.68 to -1: both may go.
  return aLow < bHigh && bLow < aHigh;
}

bool Walkway::clear(const Walk& walk, size_t earlier) const {
  for (const Walk& other : underWay_)
    if (overlap(walk, other)) return false;
  for (size_t i = 0; i < earlier && i < waiting_.size(); ++i)
    if (overlap(walk, waiting_[i])) return false;
  return true;
}

Tween& Walkway::hop(Engine& engine, GameObject& customer, Vec3 to) {
  return engine.tweens().jump(customer, to, kJumpHeight, kJumps, kCustomerWalkTime);
}

void Walkway::walk(Engine& engine, GameObject& customer, Vec3 to, std::function<void()> arrived) {
  forgetGone();
  Walk w{&customer, customer.position().x, to, std::move(arrived), 0};
  // Passing the whole queue length makes a new walk yield to every waiting one it overlaps, so it
  // cannot overtake them.
  if (clear(w, waiting_.size()))
    begin(engine, std::move(w));
  else
    waiting_.push_back(std::move(w));
}

void Walkway::begin(Engine& engine, Walk walk) {
  Tween& tween = hop(engine, *walk.customer, walk.to);
  walk.tween = tween.id();
  // The lane may have gone with its queue before a walk ends.
  tween.onComplete([this, alive = std::weak_ptr<bool>(alive_), id = walk.tween] {
    if (alive.expired()) return;
    const auto it = std::find_if(underWay_.begin(), underWay_.end(), [id](const Walk& w) { return w.tween == id; });
    if (it == underWay_.end()) return;
    // The callback is moved out and the record erased before it runs: arrived may ask for another
    // walk, which changes underWay_ and would invalidate the iterator, and the finished stretch
    // must no longer count against it.
    std::function<void()> arrived = std::move(it->arrived);
    underWay_.erase(it);
    if (arrived) arrived();
  });
  underWay_.push_back(std::move(walk));
}

// A walk under way leaves the lane when its tween completes; one whose customer has gone ends
// without completing, so it is dropped here.
void Walkway::forgetGone() {
  auto gone = [](const Walk& w) { return !w.customer; };
  std::erase_if(underWay_, gone);
  std::erase_if(waiting_, gone);
}

void Walkway::update(Engine& engine) {
  forgetGone();
  // The index stays put after a removal, because the next walk slides into its place. A walk begun
  // here is in underWay_ at once, so it already holds back the later ones in this same pass.
  for (size_t i = 0; i < waiting_.size();) {
    if (!clear(waiting_[i], i)) {
      ++i;
      continue;
    }
    Walk w = std::move(waiting_[i]);
    waiting_.erase(waiting_.begin() + std::ptrdiff_t(i));
    begin(engine, std::move(w));
  }
}

bool Walkway::walking(const GameObject& customer) const {
  auto is = [&customer](const Walk& w) { return w.customer.get() == &customer; };
  return std::any_of(underWay_.begin(), underWay_.end(), is) || std::any_of(waiting_.begin(), waiting_.end(), is);
}

}  // namespace snack
