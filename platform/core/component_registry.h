#pragma once
// Component types by the name scene files give them.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/component.h"

namespace snack {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Makes T known by its type name (SNACK_COMPONENT). A name registered twice is a mistake in the
  // program's start-up, not something to run with: it throws std::logic_error naming the type.
  template <class T>
  void add() {
    if (!factories_.emplace(T::classTypeName(), [] { return std::make_unique<T>(); }).second)
      throw std::logic_error(std::string("component type '") + T::classTypeName() + "' is registered twice");
  }
  // A new component of the named type, or nullptr for an unknown name.
  std::unique_ptr<Component> create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
  }
  bool knows(const std::string& name) const { return factories_.count(name) != 0; }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace snack
