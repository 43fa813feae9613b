#pragma once
// The lane the customers walk along, at the seats' height, between the doors at the edges of the
// view and the seats.
//
// Walkers keep their distance. A walk takes a stretch of the lane, from where the customer stands
// to where it goes, widened by a body and a little more on each side, and begins only when no
// walk under way, and none asked for earlier and still waiting, holds a stretch that overlaps it.
// A customer walking in waits hidden behind its door post, one walking out waits beside its seat.
// The earliest waiting walk waits only for walks under way, and every walk ends, so every walk
// begins; one that begins at once takes kCustomerWalkTime, as a walk always did.
//
// Every customer comes in by the door nearer its seat and leaves by the door nearer where it sat,
// so the two halves of the row never share a stretch.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/time/tween.h"

namespace snack {

class Engine;

// A walk, in from the door to a seat or out again, hops along for this long when it begins at once.
inline constexpr float kCustomerWalkTime = 2.0f;

class Walkway {
 public:
  // Half the lane's length: the doors stand just outside the view, at -kDoorX and kDoorX.
  static constexpr float kDoorX = 7.68f;
  // How far a walker's stretch reaches beyond its path on each side: half a customer's body
  // (1.8 wide) and a step between two walkers.
  static constexpr float kReach = 1.0f;

  // The door nearer x.
  static float doorNear(float x) { return x < 0 ? -kDoorX : kDoorX; }

  // customer walks along the lane to the world point `to` (a seat, or a door at its own height);
  // arrived runs once it has landed, not when the customer is gone first. The walk begins now if
  // its stretch is clear, else in update.
  void walk(Engine& engine, GameObject& customer, Vec3 to, std::function<void()> arrived);
  // The hopping walk itself, kCustomerWalkTime long, with no regard for others on the lane.
  static Tween& hop(Engine& engine, GameObject& customer, Vec3 to);
  // Forgets walks whose customer has gone, then begins the waiting walks whose stretch has cleared,
  // in the order they were asked for. Called every frame.
  void update(Engine& engine);

  size_t underWay() const { return underWay_.size(); }
  size_t waiting() const { return waiting_.size(); }
  // Whether customer has a walk under way or waiting.
  bool walking(const GameObject& customer) const;

 private:
  struct Walk {
    Ref<GameObject> customer;
    float from = 0;  // x where it stands
    Vec3 to;
    std::function<void()> arrived;
    TweenId tween = 0;
  };
  static bool overlap(const Walk& a, const Walk& b);
  // Whether walk may begin: clear of every walk under way and of the first `earlier` waiting ones.
  bool clear(const Walk& walk, size_t earlier) const;
  void begin(Engine& engine, Walk walk);
  void forgetGone();

  std::vector<Walk> underWay_;
  std::vector<Walk> waiting_;  // in the order asked for
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for completions that outlive the lane
};

}  // namespace snack
