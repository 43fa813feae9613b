#include "platform/services/rate_prompt.h"

#include "platform/store/store.h"

namespace snack {
namespace {
constexpr const char* kEvents = "RatePrompt.Events";
constexpr const char* kShown = "RatePrompt.Shown";
}  // namespace

void RatePrompt::showIfConditionsMet() {
  if (wasShown() || store_.getInt(kEvents, 0) < kEventsBeforeShowing) return;
  // Only the process that marks it shown shows it, should two share the store.
  if (!store_.raiseInt(kShown, 1)) return;
  if (presenter) presenter();
}

void RatePrompt::countCustomEvent() { store_.addInt(kEvents, 1); }

bool RatePrompt::wasShown() const { return store_.getInt(kShown, 0) == 1; }

}  // namespace snack
