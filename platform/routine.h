/*
 * Declares a movable holder for a coroutine handle, and a class that is given such holders
 * together with the component that owns them.
 */
#pragma once
// Timed routines: C++20 coroutines owned by a component.  (skeleton: to be completed)
#include <coroutine>

#include "platform/handle.h"

namespace snack {

class Component;
class Log;
class Time;

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;
  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  // Clears the source's handle, so that after the move only the new object holds it.
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

 private:
  friend class Routines;
  handle_type h_;
};

class Routines {
 public:
  explicit Routines(Log& log) : log_(log) {}
  void start(Component& owner, Routine routine);
  void resumeDue(const Time& time);
  void stopOwnedBy(Handle owner);
  void stopAll();

 private:
  Log& log_;
};

}  // namespace snack
