/*
 * Decides from two persistent counters when to ask for a rating: with events at 0, the third
 * countCustomEvent() makes the next showIfConditionsMet() show it.
 */
#include "platform/services/rate_prompt.h"

#include "platform/core/saturating.h"
#include "platform/store/store.h"

namespace snack {
namespace {
constexpr const char* kEvents = "RatePrompt.Events";
constexpr const char* kShown = "RatePrompt.Shown";
}  // namespace

void RatePrompt::showIfConditionsMet() {
  if (wasShown() || store_.getInt(kEvents, 0) < kEventsBeforeShowing) return;
  // Stored before presenter runs, so the prompt counts as shown even where none is set.
  store_.setInt(kShown, 1);
  if (presenter) presenter();
}

void RatePrompt::countCustomEvent() { store_.setInt(kEvents, saturatingAdd(store_.getInt(kEvents, 0), 1)); }

bool RatePrompt::wasShown() const { return store_.getInt(kShown, 0) == 1; }

}  // namespace snack
