#pragma once
// Component lookups by type without dynamic_cast.
//
// Design note. "Is this component a T?" is asked thousands of times a frame: getComponent<T>,
// the drawing walk looking for Drawables, references checked at load. dynamic_cast answers it by
// walking the class graph, and for classes built in another library by comparing type names as
// strings. Here every type that is asked for gets a small number, its tag, the first time it is
// asked for; every complete component class keeps one table from tag to where its T part lies
// (an offset from the Component part, or "not a T"). The table entry is filled by one
// dynamic_cast the first time a class meets a tag; every later ask of any object of that class
// is an array read. Offsets between the parts of a complete object are fixed by its class, so one
// table serves every object of it. Main thread only, like the rest of the engine.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class ComponentClass {
 public:
  static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
  // Tags a new table has room for; more types than this grow it on their first ask.
  static constexpr uint32_t kReservedTags = 128;

  // The table of c's complete class, made on first use; it lives as long as the program.
  static ComponentClass& of(const Component& c);
  // A tag no type has had yet.
  static uint32_t newTag();

  // Where the part with this tag lies, kNotA, or kUnknown before the first ask.
  std::ptrdiff_t offset(uint32_t tag) const { return tag < offsets_.size() ? offsets_[tag] : kUnknown; }
  void remember(uint32_t tag, std::ptrdiff_t offset);

 private:
  std::vector<std::ptrdiff_t> offsets_;
};

// The tag of T, the same in every library of the program.
template <class T>
uint32_t componentTypeTag() {
  static const uint32_t tag = ComponentClass::newTag();
  return tag;
}

template <class T>
T* Component::as() const {
  using Plain = std::remove_cv_t<T>;
  auto* self = const_cast<Component*>(this);
  if constexpr (std::is_base_of_v<Plain, Component>) {
    return self;
  } else {
    if (!class_) class_ = &ComponentClass::of(*this);
    const uint32_t tag = componentTypeTag<Plain>();
    const std::ptrdiff_t at = class_->offset(tag);
    char* base = reinterpret_cast<char*>(self);
    if (at == ComponentClass::kUnknown) {
      Plain* hit = dynamic_cast<Plain*>(self);
      class_->remember(tag, hit ? reinterpret_cast<char*>(hit) - base : ComponentClass::kNotA);
      return hit;
    }
    return at == ComponentClass::kNotA ? nullptr : reinterpret_cast<Plain*>(base + at);
  }
}

template <class T>
bool FieldVisitor::acceptsType(const Component* c) {
  return c && c->as<T>() != nullptr;
}

}  // namespace snack
