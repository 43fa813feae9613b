/*
 * Carries out a component's enabling and routines through its owner, and keeps the per-class
 * tables that as<T>() reads.
 */
#include "platform/core/component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component_class.h"

#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"

namespace snack {

Component::~Component() = default;

ComponentClass& ComponentClass::of(const Component& c) {
  // Components cache the table's address in class_, so each table is held by pointer and stays put
  // when the map grows.
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
  std::unique_ptr<ComponentClass>& entry = classes[std::type_index(typeid(c))];
  if (!entry) {
    entry = std::make_unique<ComponentClass>();
    entry->offsets_.assign(kReservedTags, kUnknown);  // first asks fill it without allocating
  }
  return *entry;
}

uint32_t ComponentClass::newTag() {
  static uint32_t next = 0;
  return next++;
}

void ComponentClass::remember(uint32_t tag, std::ptrdiff_t offset) {
  // Tag 130 on a table of 128 grows it to 131; 128 and 129 stay kUnknown until asked.
  if (tag >= offsets_.size()) offsets_.resize(tag + 1, kUnknown);
  offsets_[tag] = offset;
}

Engine& Component::engine() const { return owner_->engine(); }

ObjectHost& Component::host() const { return owner_->host(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes, with no callbacks delivered now.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    Lifecycle::bringUp(*this);
  else
    Lifecycle::bringDown(*this);
}

void Component::startRoutine(Routine&& routine) { owner_->host().startRoutine(*this, static_cast<Routine&&>(routine)); }

void Component::stopAllRoutines() {
  if (owner_) owner_->host().stopRoutines(*this);
}

}  // namespace snack
