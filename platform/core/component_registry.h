#pragma once
// Component types by the name scene files give them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace snack {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Makes T known as name. A second registration of the same name replaces the first.
  template <class T>
  void add(const std::string& name) {
    factories_[name] = [] { return std::make_unique<T>(); };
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
