/*
 * Keeps the open popups in order and lets a back press run the close of the topmost one.
 */
#include "session/PopupStack.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace snack {

// Removing the earlier entry first keeps one entry per popup, with the latest owner and close.
void PopupStack::opened(GameObject& popup, Component& owner, std::function<void()> close) {
  std::erase_if(entries_, [&popup](const Entry& e) { return e.popup.get() == &popup; });
  entries_.push_back(Entry{&popup, &owner, std::move(close)});
}

void PopupStack::dropClosed() {
  std::erase_if(entries_, [](const Entry& e) { return !e.popup || !e.owner || !e.popup->activeInHierarchy(); });
}

GameObject* PopupStack::top() {
  dropClosed();
  return entries_.empty() ? nullptr : entries_.back().popup.get();
}

bool PopupStack::backClosedPopup(Engine& engine) {
  if (!engine.input().backPressed()) return false;
  const uint64_t frame = engine.time().frameCount();
  // The answer is kept by frame, so a later ask, even from inside close, repeats it instead of
  // closing the next popup.
  if (asked_ && askedInFrame_ == frame) return answer_;
  asked_ = true;
  askedInFrame_ = frame;
  answer_ = top() != nullptr;
  if (!answer_) return false;
  // Off the stack before it closes: a close that shows another popup puts that one on top.
  const std::function<void()> close = std::move(entries_.back().close);
  entries_.pop_back();
  if (close) close();
  return true;
}

}  // namespace snack
