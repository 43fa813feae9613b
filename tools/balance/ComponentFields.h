#pragma once
// The plain number and text fields of a component, read by name through its own field list, so a
// tool can read scene data of a component type without including its header.
#include <map>
#include <optional>
#include <string>

#include "platform/core/fields.h"

namespace snack {

class Component;

class ComponentFields final : public FieldVisitor {
 public:
  // Reads every top-level int, float, bool and string field of component.
  explicit ComponentFields(Component& component);

  // The named int field (a float or bool field is not one), or nullopt.
  std::optional<int> integer(const std::string& name) const;
  // The named string field, or nullopt.
  std::optional<std::string> text(const std::string& name) const;

  void field(const char* name, int& value) override { integers_[name] = value; }
  void field(const char* name, std::string& value) override { texts_[name] = value; }
  void field(const char*, float&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, const SpriteAsset*&) override {}
  void field(const char*, const AudioClip*&) override {}
  void field(const char*, Ref<GameObject>&) override {}
  void componentRef(const char*, Handle&, bool (*)(const Component*)) override {}
  void list(const char*, ListAccess&) override {}
  // Members of nested structs are not the component's own fields.
  void structField(const char*, StructAccess&) override {}

 private:
  std::map<std::string, int> integers_;
  std::map<std::string, std::string> texts_;
};

}  // namespace snack
