#pragma once
// The rate-this-app prompt.
//
// The game only asks it to show itself when a level scene starts and counts one custom event per
// won level; when it shows is its own decision. It keeps its counters in the store under keys of
// its own, which no game code reads or writes:
//   "RatePrompt.Events"  custom events counted so far (won levels)
//   "RatePrompt.Shown"   1 once the prompt has been shown; it never shows again
// It shows once at least kEventsBeforeShowing events have been counted. Showing is silent (no
// log line, so the game's log stays as the game writes it); a back end with a window may present
// a dialog through `presenter`, headless runs only record it.
#include <functional>

namespace snack {

class Store;

class RatePrompt {
 public:
  static constexpr int kEventsBeforeShowing = 3;

  explicit RatePrompt(Store& store) : store_(store) {}
  RatePrompt(const RatePrompt&) = delete;
  RatePrompt& operator=(const RatePrompt&) = delete;

  // Shows the prompt when its conditions allow; otherwise does nothing.
  void showIfConditionsMet();
  // Counts one custom event.
  void countCustomEvent();
  // True once the prompt has been shown, in this run or an earlier one.
  bool wasShown() const;

  // Set by a back end that can really show a dialog; called when the prompt shows.
  std::function<void()> presenter;

 private:
  Store& store_;
};

}  // namespace snack
