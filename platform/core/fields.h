#pragma once
// Fields, declared once.
//
// Each component lists its data fields and the operations that scene data may bind to buttons in
// one function, fields(FieldVisitor&). That single list drives loading from JSON, copying with
// reference remapping and debug dumps; no second list is written by hand.
//
//   void fields(FieldVisitor& v) override {
//     v.field("timeOfBaking", timeOfBaking);
//     v.field("slots", slots);                // std::vector<Ref<GameObject>>
//     v.requiredField("StartingPage", StartingPage);  // missing or null: a load error
//     v.action("StartButton", this, &UI_Functions::StartButton);
//   }
//
// Nested structs: a plain struct with a member `void fields(FieldVisitor&)` may be a field or a
// list element (std::vector<ButtonBinding>); in scene files it is a JSON object of its fields.
//
//   struct ButtonBinding {
//     Ref<GameObject> target; std::string method;
//     void fields(FieldVisitor& v) { v.field("target", target); v.field("method", method); }
//   };
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace snack {

class GameObject;
class Component;
class FieldVisitor;
struct SpriteAsset;
struct AudioClip;

// The argument a button binding passes to an operation.
struct ActionArg {
  enum class Kind { None, Int, Float, String, Object } kind = Kind::None;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  GameObject* object = nullptr;
};

using Action = std::function<void(const ActionArg&)>;

// Type-erased access to a std::vector field, so visitors can resize it and visit its elements.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual void visitElement(size_t i, class FieldVisitor& v, const char* name) = 0;
};

// Type-erased access to a nested struct field, so visitors can visit its members.
class StructAccess {
 public:
  virtual ~StructAccess() = default;
  virtual void visitFields(class FieldVisitor& v) = 0;
};

// A struct that lists its own fields, like a component does.
template <class T>
concept FieldStruct = requires(T& t, FieldVisitor& v) { t.fields(v); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void field(const char* name, int& value) = 0;
  virtual void field(const char* name, float& value) = 0;
  virtual void field(const char* name, bool& value) = 0;
  virtual void field(const char* name, std::string& value) = 0;
  virtual void field(const char* name, Vec2& value) = 0;
  virtual void field(const char* name, Vec3& value) = 0;
  virtual void field(const char* name, Color& value) = 0;
  virtual void field(const char* name, const SpriteAsset*& value) = 0;
  virtual void field(const char* name, const AudioClip*& value) = 0;
  virtual void field(const char* name, Ref<GameObject>& value) = 0;
  // A reference to a component; accepts tells whether a component has the field's type.
  virtual void componentRef(const char* name, RefBase& value, bool (*accepts)(const Component*)) = 0;
  virtual void list(const char* name, ListAccess& list) = 0;
  // A nested struct. The default visits its members in place, as if they were fields of the
  // enclosing object; visitors that care about the nesting (JSON reader, dump) override it.
  virtual void structField(const char* name, StructAccess& value) {
    (void)name;
    value.visitFields(*this);
  }
  // An operation that a button may bind; kind is the argument it takes.
  virtual void action(const char* name, ActionArg::Kind kind, const Action& invoke) { (void)name, (void)kind, (void)invoke; }

  template <class T>
  void field(const char* name, Ref<T>& value) {
    componentRef(name, value, &acceptsType<T>);
  }
  // A reference the component cannot work without: scene data that leaves it missing or null is
  // a load error. To every other visitor it is a plain field.
  template <class T>
  void requiredField(const char* name, Ref<T>& value) {
    require(name);
    field(name, value);
  }
  // Says that the reference visited next, named name, is required; the loader checks it.
  virtual void require(const char* name) { (void)name; }
  template <class T>
  void field(const char* name, std::vector<T>& values);
  template <FieldStruct T>
  void field(const char* name, T& value);

  template <class C>
  void action(const char* name, C* self, void (C::*fn)()) {
    action(name, ActionArg::Kind::None, [self, fn](const ActionArg&) { (self->*fn)(); });
  }
  template <class C>
  void action(const char* name, C* self, void (C::*fn)(int)) {
    action(name, ActionArg::Kind::Int, [self, fn](const ActionArg& a) { (self->*fn)(a.intValue); });
  }
  template <class C>
  void action(const char* name, C* self, void (C::*fn)(float)) {
    action(name, ActionArg::Kind::Float, [self, fn](const ActionArg& a) { (self->*fn)(a.floatValue); });
  }
  template <class C>
  void action(const char* name, C* self, void (C::*fn)(const std::string&)) {
    action(name, ActionArg::Kind::String, [self, fn](const ActionArg& a) { (self->*fn)(a.stringValue); });
  }
  template <class C>
  void action(const char* name, C* self, void (C::*fn)(GameObject*)) {
    action(name, ActionArg::Kind::Object, [self, fn](const ActionArg& a) { (self->*fn)(a.object); });
  }

  template <class T>
  static bool acceptsType(const Component* c);
};

template <class T>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }
  void visitElement(size_t i, FieldVisitor& visitor, const char* name) override { visitor.field(name, v_[i]); }

 private:
  std::vector<T>& v_;
};

template <class T>
void FieldVisitor::field(const char* name, std::vector<T>& values) {
  VectorAccess<T> access(values);
  list(name, access);
}

template <class T>
class StructRef final : public StructAccess {
 public:
  explicit StructRef(T& s) : s_(s) {}
  void visitFields(FieldVisitor& v) override { s_.fields(v); }

 private:
  T& s_;
};

template <FieldStruct T>
void FieldVisitor::field(const char* name, T& value) {
  StructRef<T> access(value);
  structField(name, access);
}

// An enum value and the word scene files spell it with.
template <class E>
struct EnumWord {
  E value;
  const char* word;
};

// An enum field that scene files spell as a word; words lists every value. A word not listed
// leaves value as it is.
template <class E, size_t N>
void wordField(FieldVisitor& v, const char* name, E& value, const EnumWord<E> (&words)[N]) {
  std::string word;
  for (const EnumWord<E>& w : words)
    if (w.value == value) word = w.word;
  v.field(name, word);
  for (const EnumWord<E>& w : words)
    if (word == w.word) value = w.value;
}

}  // namespace snack
