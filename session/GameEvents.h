#pragma once
// The game's typed event stream: what happened in play, as tests, the benchmarks and the bot
// observe it, instead of reading log lines. The log lines the game's rules quote are written as
// well; these events say the same without tying anyone to wording.
//
// Events are delivered at once, on the main thread, to every listener in the order they listened.
// A listener may stop listening (itself or another) while an event is delivered: a listener
// stopped before its turn does not hear it, and every other one still does.
#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "session/GameState.h"

namespace snack {

// Every change of the level state, Start included.
struct LevelStateChanged {
  GameState state;
};
// The level's end scored its coin counter (once a level).
struct LevelScored {
  int score;
  int stars;
};
// A served item matched an open entry of a customer's order.
struct CustomerServed {
  int productId;
  int price;
};
// A customer left its seat: with its whole order served, or not (out of patience), leaving a
// coin bundle of `coins` for what it got (0: it got nothing and left none).
struct CustomerLeft {
  bool wholeOrder;
  int coins;
};
// An item went into the dustbin, costing its price.
struct ItemBinned {
  int productId;
  int price;
};
// Coins bought something: a kitchen upgrade or a power-up, by its store key.
struct PurchaseMade {
  std::string key;
  int price;
};
enum class AdKind { Banner, Interstitial, Rewarded };
// An ad was put on the screen.
struct AdShown {
  AdKind kind;
};

using GameEvent =
    std::variant<LevelStateChanged, LevelScored, CustomerServed, CustomerLeft, ItemBinned, PurchaseMade, AdShown>;

class GameEvents {
 public:
  using Listener = std::function<void(const GameEvent&)>;

  // Calls listener with every event published from now on, until unlisten(the id returned).
  int listen(Listener listener);
  void unlisten(int id);
  void publish(const GameEvent& event);

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  int delivering_ = 0;  // nested publish calls under way
};

// Keeps every event published while it lives. Must not outlive the events it listens to.
class EventRecorder {
 public:
  explicit EventRecorder(GameEvents& events);
  ~EventRecorder();
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  const std::vector<GameEvent>& all() const { return events_; }
  // The recorded events of type T, in order.
  template <class T>
  std::vector<T> of() const;
  template <class T>
  size_t count() const {
    return of<T>().size();
  }
  void clear() { events_.clear(); }

 private:
  GameEvents& source_;
  int id_;
  std::vector<GameEvent> events_;
};

template <class T>
std::vector<T> EventRecorder::of() const {
  std::vector<T> out;
  for (const GameEvent& e : events_)
    if (const T* t = std::get_if<T>(&e)) out.push_back(*t);
  return out;
}

}  // namespace snack
