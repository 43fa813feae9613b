#pragma once
// The base of every behaviour attached to a GameObject.
//
// Life cycle, as the engine delivers it:
//   awake()     once, the first time the object is active in the hierarchy (at scene load for
//               objects that start active; at first activation for objects kept or copied inactive)
//   onEnable()  each time the component becomes active and enabled; the first time right after awake
//   start()     once, before the component's first update, after every awake of its frame
//   update()    once per frame while active and enabled
//   onDisable() each time it stops being active and enabled (deactivation, disable, destroy)
//   onDestroy() once, when its object or the component itself is destroyed, if awake ran
// Routines started on a component end when its object is deactivated or destroyed.
#include <string>

#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"

namespace snack {

class GameObject;
class Engine;
class Collider;
class Routine;
class ComponentClass;
class ObjectHost;

class Component : public Object {
 public:
  ~Component() override;

  // The registered type name, as scene files spell it: SNACK_COMPONENT(Type) in the class gives it.
  virtual const char* typeName() const = 0;
  // Lists every data field and bindable operation (see fields.h).
  virtual void fields(FieldVisitor& v) { (void)v; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDestroy() {}
  // A touch that began on this object's own collider: down once, drag every frame while held,
  // up once when it ends (wherever the finger is then).
  virtual void onTouchDown() {}
  virtual void onTouchDrag() {}
  virtual void onTouchUp() {}
  // Overlap reports of the trigger pass: enter on the first frame of an overlap, stay on every
  // frame of it (the first included, after enter).
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  virtual void onTriggerStay(Collider& other) { (void)other; }
  // The app went to the background (true) or came back (false).
  virtual void onApplicationPause(bool paused) { (void)paused; }

  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;
  // The engine that holds the object, as the ground floor sees it (object_host.h).
  ObjectHost& host() const;
  // One of the engine's services (platform/core/services.h): what a room's own components use,
  // so that they need not name the engine.
  template <class T>
  T& service() const {
    return host().services().template get<T>();
  }

  bool enabled() const { return enabled_; }
  // Enabling or disabling delivers onEnable/onDisable when the object is active.
  void setEnabled(bool enabled);
  // Active in the hierarchy, enabled and not destroyed: the state in which update() runs.
  bool isActiveAndEnabled() const { return live_; }
  // Marked for the end-of-frame destroy.
  bool destroyPending() const { return destroyPending_; }

  // Starts a routine owned by this component; it runs at once up to its first wait.
  void startRoutine(Routine&& routine);
  // Ends every routine this component owns.
  void stopAllRoutines();

  // This component as a T (its own class or any base), else null: what dynamic_cast answers,
  // from a table of its class after the first ask (component_class.h, which defines it).
  template <class T>
  T* as() const;

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  mutable ComponentClass* class_ = nullptr;  // null until the first as<T>()
};

}  // namespace snack

// Names a component class once, as scene files spell it: its type name is the class's own name,
// what typeName() answers and what ComponentRegistry::add<Type>() registers.
#define SNACK_COMPONENT(Type)                                  \
  static constexpr const char* classTypeName() { return #Type; } \
  const char* typeName() const override { return classTypeName(); }

// Component::as<T> and the tables behind it.
#include "platform/core/component_class.h"
