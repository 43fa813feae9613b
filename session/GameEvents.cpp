#include "session/GameEvents.h"

#include <algorithm>

namespace snack {

int GameEvents::listen(Listener listener) {
  listeners_.push_back(Entry{nextId_, std::move(listener)});
  return nextId_++;
}

// During a delivery the entry is only emptied: the walk skips it and no other.
void GameEvents::unlisten(int id) {
  for (Entry& e : listeners_)
    if (e.id == id) e.listener = nullptr;
  if (delivering_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
}

// By index and by copy: a listener may listen or unlisten while it is called.
void GameEvents::publish(const GameEvent& event) {
  ++delivering_;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    const Listener listener = listeners_[i].listener;
    if (listener) listener(event);
  }
  if (--delivering_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
}

EventRecorder::EventRecorder(GameEvents& events)
    : source_(events), id_(events.listen([this](const GameEvent& e) { events_.push_back(e); })) {}

EventRecorder::~EventRecorder() { source_.unlisten(id_); }

}  // namespace snack
