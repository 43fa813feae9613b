#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine StartingState() {
//     engine().log().info("starting");
//     co_await wait(0.1f);           // game time: stands still while the time scale is 0
//     co_await waitRealtime(0.5f);   // real time: goes on at time scale 0
//     co_await nextFrame();
//     co_await ShowPage();           // another Routine, run as a child to its end
//   }
//   startRoutine(StartingState());   // log lines name it "StartingState", from its definition
//
// Ownership. A Routine is a move-only handle and the only owner of its coroutine frame; the
// scheduler (Routines) holds the started ones. Ending a routine destroys its frame, so its locals'
// destructors run, and a child it was awaiting is destroyed with it.
//
// Timing. A routine started with Component::startRoutine runs at once up to its first wait. A wait
// of s seconds that began in frame F (Time::frameCount() == F) counts the deltaTime (real waits:
// unscaledDeltaTime) of each later frame at step 5 of that frame, and ends at step 5 of the first
// frame where the sum reaches s (1 µs tolerance, so frame times that add up to s on paper do).
// So wait(s <= 0) and nextFrame() resume in frame F + 1 whatever the time scale, and at fixed
// steps of 1/60 a wait(1) that began in frame F resumes in frame F + 60. Routines due in the same
// frame resume in the order they were started.
//
// Ending. A routine ends when it returns, when its owning component's object is deactivated or
// destroyed (Routines::stopOwnedBy), or by Routines::stopAll. A routine that is running when it is
// stopped (it deactivated its own object, say) goes on to its next co_await and ends there, without
// being resumed again. An exception that escapes a routine is logged as an error naming the
// routine and its owner, and ends that routine only.
//
// Writing routines. Make them member functions of a component or free functions taking what they
// need by value: parameters are copied into the frame. A capturing lambda must not be a routine
// (its captures die with the lambda object). Inside a Routine only wait(), waitRealtime(),
// nextFrame() and Routine can be awaited.
#include <coroutine>
#include <source_location>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"

namespace snack {

class Component;
class Log;
class Time;

// What a routine waits for; made by wait(), waitRealtime() and nextFrame().
struct Wait {
  float seconds = 0;
  bool realtime = false;
};

// Waits s seconds of game time (scaled by the time scale).
inline Wait wait(float seconds) { return {seconds, false}; }
// Waits s seconds of real time (ignores the time scale).
inline Wait waitRealtime(float seconds) { return {seconds, true}; }
// Waits until the next frame's routine step.
inline Wait nextFrame() { return {0, true}; }

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // The routine's own function name, for log lines (an error that escaped it); empty when empty.
  std::string_view name() const;
  // Holds a coroutine that has not finished.
  bool valid() const { return h_ && !h_.done(); }

 private:
  friend class Routines;
  void reset();
  handle_type h_;
};

// The wait state of a running routine. It lives in the outermost routine's promise, whichever
// nested child is the one waiting.
struct RoutineWait {
  double seconds = 0;
  double elapsed = 0;
  uint64_t beganInFrame = 0;
  bool realtime = false;
};

struct Routine::promise_type {
  promise_type* root = this;  // the outermost routine; children point at their awaiter's root
  handle_type parent;         // the routine awaiting this one, if it is a child
  handle_type leaf;           // root only: the frame to resume when the wait ends
  RoutineWait wait;           // root only
  std::exception_ptr error;
  // The coroutine's signature as the compiler spells it; the default argument is evaluated inside
  // the coroutine, so it names the routine's own function, never the caller.
  const char* signature;

  explicit promise_type(std::source_location where = std::source_location::current())
      : signature(where.function_name()) {}

  struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(handle_type h) const noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    handle_type child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(handle_type h) const noexcept;
    void await_resume() const;
  };
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(handle_type h) const noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  WaitAwaiter await_transform(Wait w) const noexcept { return {w}; }
  ChildAwaiter await_transform(Routine&& r) const noexcept { return {r.h_}; }
  ChildAwaiter await_transform(Routine& r) const noexcept { return {r.h_}; }
  template <class T>
  void await_transform(T&&) const = delete;  // only waits and Routines inside a Routine
};

// The scheduler of started routines (engine step 5). Steady state does not allocate: entries live
// in a reserved vector; ended entries are emptied at once and compacted at the end of resumeDue.
class Routines {
 public:
  explicit Routines(Log& log);
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs routine at once up to its first wait and keeps it, owned by owner. On an owner whose
  // object is inactive nothing runs and an error is logged.
  void start(Component& owner, Routine routine);
  // Resumes every routine whose wait has ended in this frame (see the timing rules above).
  void resumeDue(const Time& time);
  // Ends every routine owned by the component with this handle.
  void stopOwnedBy(Handle owner);
  // Ends every routine.
  void stopAll();
  // Routines started and not yet ended.
  size_t count() const { return live_; }
  // Real seconds from now until the earliest wait ends at this time scale (0: one is due in the
  // next frame; infinity: none will end unless the time scale changes). An idle run loop may
  // sleep that long without making any routine late.
  double secondsUntilNextWake(float timeScale) const;

 private:
  struct Entry {
    Routine routine;  // empty once ended
    Ref<Component> owner;
    bool running = false;        // inside resume(): must not be destroyed now
    bool stopRequested = false;  // stopped while running: ends when it next suspends
  };
  bool due(Entry& e, const Time& time) const;
  void run(size_t index, uint64_t frame);
  void end(size_t index);
  void reportError(size_t index);
  template <class Pred>
  void stopWhere(Pred pred);

  Log& log_;
  std::vector<Entry> entries_;
  size_t live_ = 0;
  int runDepth_ = 0;  // entries_ is compacted only when no run() holds an index
  bool resuming_ = false;
};

}  // namespace snack
