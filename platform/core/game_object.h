#pragma once
// Scene objects: name, tag, active flag, parent and children, transform, components.
//
// A parent owns its children; a scene owns its root objects. The transform is local to the parent:
// position (x, y, z), rotation about z in degrees, scale (x, y, z). World values are computed from
// the parent chain on demand, so there is no cache to go stale.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"

namespace snack {

class Engine;
class Scene;

class GameObject final : public Object {
 public:
  // Enrolled in host's handle table at once; it lands in a scene when a parent or scene adopts it.
  GameObject(ObjectHost& host, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  // "Root/Child/Name": the names from the root object down to this one, for messages.
  std::string path() const;
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Turning an object active creates (awake) and enables its components and those of its active
  // descendants; turning it inactive disables them and ends their routines.
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves this object under parent (nullptr: to the root of its scene). With worldPositionStays
  // the world position, rotation and scale are kept; otherwise the local values are.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  // A direct child by exact name, or a '/'-separated path of names below this object.
  GameObject* findChild(std::string_view path) const;
  bool isChildOf(const GameObject& ancestor) const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  // The product of the scales along the parent chain.
  Vec3 lossyScale() const;
  // Local point of this object to world, and back.
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;

  // Adds a component; on an active object it is created and enabled at once.
  Component* addComponent(std::unique_ptr<Component> component);
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
  }
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return host_->engine(); }
  ObjectHost& host() const { return *host_; }
  Scene* scene() const;
  // Marked for the end-of-frame destroy.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Lifecycle;
  friend class Component;
  friend class SceneLoader;   // builds detached trees
  friend class ObjectCopier;  // copies detached trees
  std::unique_ptr<GameObject> detach();
  void attach(std::unique_ptr<GameObject> child);

  ObjectHost* host_;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = c->template as<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = c->template as<T>()) out.push_back(t);
  for (auto& child : children_) child->getComponentsInChildren(out, includeInactive);
}

}  // namespace snack
