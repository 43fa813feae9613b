/*
 * Runs coroutines as a cooperative scheduler: start runs one to its first wait, and resumeDue
 * later resumes those whose wait is over. Awaiting a child passes control straight into it and its
 * end passes control back, while the root's promise records which frame to resume and how long to
 * wait. Whatever stops a routine must respect the running flag: a suspended frame is destroyed at
 * once, a running one only after it has given control back. Entries are reached by index and
 * emptied in place, because a resumed routine may start or stop others; the vector is compacted
 * only at the end of resumeDue.
 */
#include "platform/time/routine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/log.h"
#include "platform/time/time.h"
#include "platform/core/game_object.h"

namespace snack {
// The old frame is destroyed before the new one is taken over. Without the self test, assigning a
// routine to itself would destroy the frame it should keep.
Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    reset();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Routine::~Routine() { reset(); }

void Routine::reset() {
  // h_ is emptied before the frame dies, so a destructor running inside destroy() finds this
  // Routine already empty and cannot destroy the frame twice.
  if (h_) std::exchange(h_, {}).destroy();
}

std::string_view Routine::name() const {
  if (!h_) return {};
  // "snack::Routine snack::GamePlay::StartingState()" -> "StartingState"
  std::string_view s = h_.promise().signature;
  s = s.substr(0, s.find('('));
  // find_last_of looks for either character, a colon or a space, not for the pair, so it works for
  // qualified and plain names alike.
  if (size_t cut = s.find_last_of(": "); cut != std::string_view::npos) s.remove_prefix(cut + 1);
  return s;
}

void Routine::promise_type::WaitAwaiter::await_suspend(handle_type h) const noexcept {
  // The wait goes to the root, whichever nested frame asked for it, since the scheduler knows only
  // the root. leaf remembers the frame that must go on.
  promise_type& root = *h.promise().root;
  root.leaf = h;
  root.wait = RoutineWait{wait.seconds, 0, 0, wait.realtime};  // the scheduler stamps the frame
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(handle_type h) const noexcept {
  // h may itself be a child, so its root is copied: at any depth root means the outermost routine.
  child.promise().root = h.promise().root;
  child.promise().parent = h;
  return child;  // runs the child at once, up to its first wait
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
  // An exception kept in the child's promise is thrown again in the parent, which may catch it. If
  // no frame does, it climbs to the root, where run reports it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(handle_type h) const noexcept {
  // A finished child hands control to its parent within the same resume() call. A root has no
  // parent, and the no-op handle returns control to run.
  if (handle_type parent = h.promise().parent) return parent;
  return std::noop_coroutine();
}

Routines::Routines(Log& log) : log_(log) { entries_.reserve(256); }

Routines::~Routines() { stopAll(); }

void Routines::start(Component& owner, Routine routine) {
  // An empty or already finished routine is dropped without a log line.
  if (!routine.valid()) return;
  GameObject& object = owner.gameObject();
  if (!object.activeInHierarchy()) {
    log_.error("routine " + std::string(routine.name()) + " not started: object '" +
               object.name() + "' is inactive");
    return;
  }
  entries_.push_back(Entry{std::move(routine), &owner});
  ++live_;
  run(entries_.size() - 1, owner.service<Time>().frameCount());
}

void Routines::resumeDue(const Time& time) {
  if (resuming_ || runDepth_ > 0) return;  // a routine stepping the host would recurse
  resuming_ = true;
  // Routines started from here have run already and wait from this frame: not due before the next.
  const size_t n = entries_.size();
  // n was taken before the loop, but entries are indexed afresh each time, as a resumed routine
  // may make the vector reallocate.
  for (size_t i = 0; i < n; ++i) {
    if (!due(entries_[i], time)) continue;
    if (!entries_[i].owner)
      end(i);  // the owner went without the life cycle's stop
    else
      run(i, time.frameCount());
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.routine.h_; });
  resuming_ = false;
}

bool Routines::due(Entry& e, const Time& time) const {
  if (!e.routine.h_ || e.running) return false;
  RoutineWait& w = e.routine.h_.promise().wait;
  if (time.frameCount() <= w.beganInFrame) return false;
  // This adds the frame's time as a side effect, so due must be called once per entry and frame; a
  // second call would count the frame twice.
  w.elapsed += w.realtime ? time.unscaledDeltaTime() : time.deltaTime();
  return w.elapsed + kTimeTolerance >= w.seconds;
}

double Routines::secondsUntilNextWake(float timeScale) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) {
    if (!e.routine.h_ || e.running) continue;
    const RoutineWait& w = e.routine.h_.promise().wait;
    const double left = std::max(0.0, w.seconds - w.elapsed - kTimeTolerance);
    // Game time is converted to real time: 1 s left at time scale 0.5 takes about 2 s. At scale 0
    // a game wait with time left is passed over, while one already over still counts as 0.
    if (w.realtime || left <= 0)
      soonest = std::min(soonest, left);
    else if (timeScale > 0)
      soonest = std::min(soonest, left / timeScale);
  }
  return soonest;
}

// Resumes entry index where it waits. Indexes, not references: the routine may start others and
// so grow entries_.
void Routines::run(size_t index, uint64_t frame) {
  Routine::handle_type root = entries_[index].routine.h_;
  Routine::handle_type leaf = root.promise().leaf ? root.promise().leaf : root;
  entries_[index].running = true;
  ++runDepth_;
  leaf.resume();
  --runDepth_;
  entries_[index].running = false;
  // Completion is tested before a stop request, so a routine that was stopped but threw before its
  // next wait still has its error logged.
  if (root.done()) {
    if (root.promise().error) reportError(index);
    end(index);
  } else if (entries_[index].stopRequested) {
    end(index);
  } else {
    root.promise().wait.beganInFrame = frame;
  }
}

// The entry is emptied before the frame dies: destructors of its locals may start or stop routines.
void Routines::end(size_t index) {
  Routine doomed = std::move(entries_[index].routine);
  entries_[index].stopRequested = false;
  // The count drops before doomed is destroyed at the closing brace, so destructors that ask for
  // count() no longer see this routine.
  --live_;
}

void Routines::reportError(size_t index) {
  const Entry& e = entries_[index];
  std::string what = "unknown exception";
  try {
    // Rethrowing is how the type behind an exception_ptr is found; anything not derived from
    // std::exception keeps the default text.
    std::rethrow_exception(e.routine.h_.promise().error);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  std::string owner;
  if (const Component* c = e.owner.get())
    owner = std::string(" of ") + c->typeName() + " on '" + c->gameObject().name() + "'";
  log_.error("routine " + std::string(e.routine.name()) + owner + " ended by an exception: " + what);
}

template <class Pred>
void Routines::stopWhere(Pred pred) {
  if (live_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {  // size re-read: destructors may start routines
    Entry& e = entries_[i];
    if (!e.routine.h_ || !pred(e)) continue;
    // A running frame is still on the call stack, so it is only marked here, and run ends it once
    // it suspends.
    if (e.running)
      e.stopRequested = true;
    else
      end(i);
  }
}

void Routines::stopOwnedBy(Handle owner) {
  stopWhere([owner](const Entry& e) { return e.owner.handle() == owner; });
}

void Routines::stopAll() {
  stopWhere([](const Entry&) { return true; });
}

}  // namespace snack
