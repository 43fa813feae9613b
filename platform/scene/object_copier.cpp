/*
 * Deep-copies an object tree in two passes. The first clones objects and components, filling a map
 * from original handles to copied ones and a list of component pairs. The second runs over the
 * pairs: Recorder flattens the original's fields into a row of slots, and Assigner replays that
 * row onto the copy, swapping handles through the map. The replay relies on both components
 * visiting the same fields in the same order.
 */
#include "platform/scene/object_copier.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"

namespace snack {
namespace {

using HandleMap = std::unordered_map<Handle, Handle, HandleHash>;

// One field of the original, in visiting order. The value is kept, not its address: a component
// may hand the visitor a temporary (an enum spelt as a word), gone before the copy is written.
struct Slot {
  enum class Kind { Int, Float, Bool, String, Vec2, Vec3, Color, Sprite, Clip, ObjectRef, ComponentRef, List };
  Kind kind = Kind::Int;
  // Holds the value for the scalar and asset kinds and a Handle for both reference kinds; a List
  // slot leaves it empty and uses length.
  std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Color, const SpriteAsset*,
               const AudioClip*, Handle>
      value;
  size_t length = 0;  // lists: element count; their elements follow as slots
};

// Flattens a component's fields into one row. An int 3 followed by a list of two floats gives four
// slots: Int, List with length 2, Float, Float.
class Recorder final : public FieldVisitor {
 public:
  using FieldVisitor::field;
  std::vector<Slot> slots;

  void field(const char*, int& v) override { add(Slot::Kind::Int, v); }
  void field(const char*, float& v) override { add(Slot::Kind::Float, v); }
  void field(const char*, bool& v) override { add(Slot::Kind::Bool, v); }
  void field(const char*, std::string& v) override { add(Slot::Kind::String, v); }
  void field(const char*, Vec2& v) override { add(Slot::Kind::Vec2, v); }
  void field(const char*, Vec3& v) override { add(Slot::Kind::Vec3, v); }
  void field(const char*, Color& v) override { add(Slot::Kind::Color, v); }
  // Assets are shared: the pointer is recorded, so original and copy use the same sprite.
  void field(const char*, const SpriteAsset*& v) override { add(Slot::Kind::Sprite, v); }
  void field(const char*, const AudioClip*& v) override { add(Slot::Kind::Clip, v); }
  void field(const char*, Ref<GameObject>& v) override { add(Slot::Kind::ObjectRef, v.handle()); }
  void componentRef(const char*, RefBase& v, bool (*)(const Component*)) override { add(Slot::Kind::ComponentRef, v.handle()); }
  void list(const char* name, ListAccess& list) override {
    // The slot must be filled in before the elements are visited, since they append to the same
    // vector and may reallocate it, leaving this reference dangling.
    Slot& slot = slots.emplace_back();
    slot.kind = Slot::Kind::List;
    slot.length = list.size();
    for (size_t i = 0; i < list.size(); ++i) list.visitElement(i, *this, name);
  }
  // Nested structs: the default visits their members in place, which keeps the pairing.

 private:
  template <class T>
  void add(Slot::Kind kind, const T& value) {
    Slot& slot = slots.emplace_back();
    slot.kind = kind;
    // T names the variant alternative outright, so it is the same one that Assigner later asks for
    // with std::get<T>.
    slot.value.emplace<T>(value);
  }
};

// Replays recorded slots onto a copy, taking one for each field visited. It keeps references to
// the slots, map and table, so they must outlive it.
class Assigner final : public FieldVisitor {
 public:
  using FieldVisitor::field;
  Assigner(const std::vector<Slot>& slots, const HandleMap& map, const HandleTable& table)
      : slots_(slots), map_(map), table_(table) {}
  // Also false when the copy visits fewer fields than were recorded: nothing fails on the way, but
  // at_ stops short of the end.
  bool matched() const { return ok_ && at_ == slots_.size(); }

  void field(const char*, int& v) override { copy(Slot::Kind::Int, v); }
  void field(const char*, float& v) override { copy(Slot::Kind::Float, v); }
  void field(const char*, bool& v) override { copy(Slot::Kind::Bool, v); }
  void field(const char*, std::string& v) override { copy(Slot::Kind::String, v); }
  void field(const char*, Vec2& v) override { copy(Slot::Kind::Vec2, v); }
  void field(const char*, Vec3& v) override { copy(Slot::Kind::Vec3, v); }
  void field(const char*, Color& v) override { copy(Slot::Kind::Color, v); }
  void field(const char*, const SpriteAsset*& v) override { copy(Slot::Kind::Sprite, v); }
  void field(const char*, const AudioClip*& v) override { copy(Slot::Kind::Clip, v); }
  void field(const char*, Ref<GameObject>& v) override { remap(Slot::Kind::ObjectRef, v); }
  void componentRef(const char*, RefBase& v, bool (*)(const Component*)) override { remap(Slot::Kind::ComponentRef, v); }
  void list(const char* name, ListAccess& list) override {
    const Slot* s = next(Slot::Kind::List);
    if (!s) return;
    // The copy's list takes the original's length before any element is visited, so whatever the
    // component's constructor put there is grown or cut to fit.
    list.resize(s->length);
    for (size_t i = 0; i < s->length && ok_; ++i) list.visitElement(i, *this, name);
  }

 private:
  // Hands out the next slot if its kind fits. After one mismatch ok_ stays false and every later
  // call returns null, so the remaining fields keep the values the new component came with.
  const Slot* next(Slot::Kind kind) {
    if (!ok_ || at_ >= slots_.size() || slots_[at_].kind != kind) {
      ok_ = false;  // the field lists differ: stop, rather than assign across types
      return nullptr;
    }
    return &slots_[at_++];
  }
  template <class T>
  void copy(Slot::Kind kind, T& to) {
    if (const Slot* s = next(kind)) to = std::get<T>(s->value);
  }
  // A reference into the copied subtree points at the copy; any other keeps its target.
  void remap(Slot::Kind kind, RefBase& to) {
    const Slot* s = next(kind);
    if (!s) return;
    const Handle from = std::get<Handle>(s->value);
    const auto it = map_.find(from);
    // The handle is bound to the host's table in either case, so that the copy's reference can be
    // resolved.
    to.point(&table_, it == map_.end() ? from : it->second);
  }

  const std::vector<Slot>& slots_;
  const HandleMap& map_;
  const HandleTable& table_;
  size_t at_ = 0;
  bool ok_ = true;
};

using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

}  // namespace

// Node inside copy() can call this private member because a local class has the access rights of
// the function that encloses it.
void ObjectCopier::attachChild(GameObject& parent, std::unique_ptr<GameObject> child) { parent.attach(std::move(child)); }

std::unique_ptr<GameObject> ObjectCopier::copy(const GameObject& original) {
  ObjectHost& host = original.host();
  HandleMap map;
  ComponentPairs pairs;

  // 1. Structure, pairing every object and component with its copy.
  struct Node {
    static std::unique_ptr<GameObject> clone(const GameObject& from, HandleMap& map, ComponentPairs& pairs) {
      ObjectHost& host = from.host();
      auto to = std::make_unique<GameObject>(host, from.name());
      to->setTag(from.tag());
      to->setActive(from.activeSelf());  // detached: no life-cycle call
      to->setLocalPosition(from.localPosition());
      to->setLocalRotation(from.localRotation());
      to->setLocalScale(from.localScale());
      // Recorded for objects as well as components, since fields may refer to either.
      map[from.handle()] = to->handle();
      for (auto& c : from.components()) {
        std::unique_ptr<Component> made = host.services().get<ComponentRegistry>().create(c->typeName());
        if (!made) {
          host.services().get<Log>().error(std::string("instantiate: component type '") + c->typeName() + "' of '" + from.name() +
                             "' is not registered, so the copy has none");
          // With no map entry, references to this component from within the subtree keep their
          // original target.
          continue;
        }
        made->setEnabled(c->enabled());
        Component* added = to->addComponent(std::move(made));
        map[c->handle()] = added->handle();
        // Plain pointers are enough: the components belong to the original and to the new tree,
        // and both outlive the pairs.
        pairs.emplace_back(c.get(), added);
      }
      for (size_t i = 0; i < from.childCount(); ++i) attachChild(*to, clone(*from.child(i), map, pairs));
      return to;
    }
  };
  // The whole tree must be cloned before any field is assigned. A component on the first child may
  // refer to the last child, whose copy has no handle until the clone is finished.
  std::unique_ptr<GameObject> root = Node::clone(original, map, pairs);

  // 2 and 3. Fields, pairwise, with handles into the subtree remapped.
  for (auto& [from, to] : pairs) {
    // A fresh recorder for each pair, so that slot 0 is the component's first field.
    Recorder recorder;
    from->fields(recorder);
    Assigner assigner(recorder.slots, map, host.handles());
    to->fields(assigner);
    // A mismatch is logged and the copy is still returned, with the fields before the mismatch
    // assigned.
    if (!assigner.matched())
      host.services().get<Log>().error(std::string("instantiate: the fields of ") + from->typeName() + " on '" +
                         from->gameObject().name() + "' differ between original and copy; not all were copied");
  }
  return root;
}

}  // namespace snack
