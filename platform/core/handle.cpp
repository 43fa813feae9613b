/*
 * Hands out slots in one process-wide table, which the Object constructor and destructor fill and
 * empty. Freed indices are reused, last freed first, and the generation tells a slot's successive
 * occupants apart.
 */
#include "platform/core/handle.h"

#include <cassert>

namespace snack {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

// Built on first use, so objects constructed during static initialisation find the table ready.
Table& table() {
  static Table t;
  return t;
}

}  // namespace

Object::Object() : handle_(HandleTable::add(this)) {}

Object::~Object() { HandleTable::remove(handle_); }

Handle HandleTable::add(Object* object) {
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = uint32_t(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = object;
  ++t.live;
  return Handle{index, t.slots[index].generation};
}

void HandleTable::remove(Handle h) {
  Table& t = table();
  assert(h.index < t.slots.size() && t.slots[h.index].generation == h.generation);
  Slot& slot = t.slots[h.index];
  slot.object = nullptr;
  // Invalidates old handles before the index is reused: after {3, 1} is removed, the next occupant
  // of slot 3 gets {3, 2}, and find({3, 1}) returns nullptr.
  ++slot.generation;
  t.freeList.push_back(h.index);
  --t.live;
}

Object* HandleTable::find(Handle h) {
  Table& t = table();
  if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[h.index];
  return slot.generation == h.generation ? slot.object : nullptr;
}

size_t HandleTable::liveCount() { return table().live; }

}  // namespace snack
