#pragma once
// Handles: references that can outlive their target.
//
// Every GameObject and Component is an Object enrolled in its engine's slot table. A handle is the
// slot index plus the slot's generation at enrolment; destroying the object bumps the generation,
// so a stale handle finds nothing instead of a dangling pointer. Nothing keeps a raw pointer to an
// object or component across frames: it keeps a Ref<T>. Each engine has a table of its own, so
// two engines in one process never see each other's objects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace snack {

class Object;

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  friend bool operator==(Handle a, Handle b) = default;
  explicit operator bool() const { return index != 0; }
};

// Hashes both halves through 64 bits, so the mix is the same where size_t is 32 bits wide.
struct HandleHash {
  size_t operator()(Handle h) const { return std::hash<uint64_t>()((uint64_t(h.index) << 32) | h.generation); }
};

class HandleTable {
 public:
  HandleTable();
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // The live object behind h, or nullptr once it has been destroyed.
  Object* find(Handle h) const;
  // Live objects in the table (benchmarks and leak checks).
  size_t liveCount() const { return live_; }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  Handle add(Object* object);
  void remove(Handle h);

  std::vector<Slot> slots_;  // slot 0 stays empty
  std::vector<uint32_t> freeList_;
  size_t live_ = 0;
};

class Object {
 public:
  Object() = default;
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Null until the object is enrolled in a table.
  Handle handle() const { return handle_; }
  // The table the object is enrolled in, or null before.
  const HandleTable* handleTable() const { return table_; }

 protected:
  // Takes a slot in table; an object is enrolled once, in the table of the engine that holds it.
  void enroll(HandleTable& table);

 private:
  HandleTable* table_ = nullptr;
  Handle handle_;
};

// The untyped part of a Ref: a handle and the table it is read in.
class RefBase {
 public:
  RefBase() = default;
  Object* object() const { return table_ ? table_->find(handle_) : nullptr; }
  Handle handle() const { return handle_; }
  const HandleTable* table() const { return table_; }
  // Points at the object behind h in table (null table or handle: points at nothing).
  void point(const HandleTable* table, Handle h) {
    table_ = h ? table : nullptr;
    handle_ = table_ ? h : Handle{};
  }
  // Points at target, or at nothing for null.
  void pointAt(const Object* target) {
    if (target)
      point(target->handleTable(), target->handle());
    else
      reset();
  }
  void reset() { point(nullptr, {}); }

 protected:
  explicit RefBase(const Object* target) { pointAt(target); }

 private:
  const HandleTable* table_ = nullptr;
  Handle handle_;
};

// A typed handle. Built only from a T* (or by a field visitor that checks the type), so the static
// cast on the way back is safe.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(static_cast<const Object*>(target)) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
};

}  // namespace snack
