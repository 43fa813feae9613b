/*
 * Hands out numbered slots for objects and takes them back. enroll() claims a slot through add(),
 * and the Object destructor returns it through remove(), so the table must outlive its objects.
 */
#include "platform/core/handle.h"

#include <cassert>

namespace snack {

// Fills slot 0 at once, so add() never returns index 0, which means "no object".
HandleTable::HandleTable() : slots_{Slot{}} {}

// Objects leave their table when they go; whatever is still enrolled now outlives the engine.
HandleTable::~HandleTable() { assert(live_ == 0 && "an object outlived its engine"); }

Handle HandleTable::add(Object* object) {
  uint32_t index;
  if (!freeList_.empty()) {
    index = freeList_.back();
    freeList_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back(Slot{});
  }
  slots_[index].object = object;
  ++live_;
  return Handle{index, slots_[index].generation};
}

void HandleTable::remove(Handle h) {
  assert(h.index < slots_.size() && slots_[h.index].generation == h.generation);
  Slot& slot = slots_[h.index];
  slot.object = nullptr;
  // Makes older handles miss even after the slot is reused: once {3, 1} is removed, slot 3 holds
  // generation 2.
  ++slot.generation;
  freeList_.push_back(h.index);
  --live_;
}

Object* HandleTable::find(Handle h) const {
  if (h.index == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[h.index];
  return slot.generation == h.generation ? slot.object : nullptr;
}

Object::~Object() {
  if (table_) table_->remove(handle_);
}

void Object::enroll(HandleTable& table) {
  assert(!table_ && "an object is enrolled once");
  table_ = &table;
  handle_ = table.add(this);
}

}  // namespace snack
