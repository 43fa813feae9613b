#pragma once
// The engine's services by type: how a room's code reaches the services of the rooms it may
// include without naming the engine that owns and wires them (platform/engine).
//
// The engine registers each service once, when it makes it; they live as long as the engine.
#include <cassert>
#include <typeindex>
#include <unordered_map>

namespace snack {

class ServiceRegistry {
 public:
  // Makes service the T of this engine; a second T is a programming error.
  template <class T>
  void add(T& service) {
    [[maybe_unused]] const bool fresh = services_.emplace(std::type_index(typeid(T)), &service).second;
    assert(fresh && "a service is registered once");
  }
  // The registered T, or null.
  template <class T>
  T* find() const {
    const auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // The registered T; it must be there (every engine registers its own services).
  template <class T>
  T& get() const {
    T* s = find<T>();
    assert(s && "service not registered");
    return *s;
  }

 private:
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace snack
