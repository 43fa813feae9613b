#pragma once
// Handles: references that can outlive their target.
//
// Every GameObject and Component is an Object registered in one slot table. A handle is the slot
// index plus the slot's generation at registration; destroying the object bumps the generation,
// so a stale handle finds nothing instead of a dangling pointer. Nothing keeps a raw pointer to an
// object or component across frames: it keeps a Ref<T>.
#include <cstdint>
#include <functional>
#include <vector>

namespace snack {

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  friend bool operator==(Handle a, Handle b) = default;
  explicit operator bool() const { return index != 0; }
};

struct HandleHash {
  size_t operator()(Handle h) const { return (size_t(h.index) << 32) ^ h.generation; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

class HandleTable {
 public:
  // The live object behind h, or nullptr once it has been destroyed.
  static Object* find(Handle h);
  // Live objects in the table (benchmarks and leak checks).
  static size_t liveCount();

 private:
  friend class Object;
  static Handle add(Object* object);
  static void remove(Handle h);
};

// A typed handle. Built only from a T*, so the static cast on the way back is safe.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  static Ref fromHandle(Handle h) {
    Ref r;
    r.handle_ = h;
    return r;
  }

  T* get() const { return handle_ ? static_cast<T*>(HandleTable::find(handle_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }
  Handle& handleRef() { return handle_; }
  void reset() { handle_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  Handle handle_;
};

}  // namespace snack
