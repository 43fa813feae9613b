#pragma once
// What the objects of the ground floor ask of the engine that holds them.
//
// The core knows objects, components and their life cycle, but not the scenes that own root
// objects, the scheduler that runs routines, or the engine above them all. The engine implements
// this interface and hands itself to every object it makes; the core only passes calls on.
#include <memory>
#include <string>

namespace snack {

class Component;
class Engine;
class GameObject;
class HandleTable;
class Routine;
class Scene;
class ServiceRegistry;

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;
  // The engine that components reach through Component::engine() (platform/engine).
  virtual Engine& engine() = 0;
  // The table every object of this host is enrolled in.
  virtual HandleTable& handles() = 0;
  // The host's services (time, audio, physics, ...), by type.
  virtual const ServiceRegistry& services() const = 0;
  // True while the host runs a frame: structural edits requested now wait for their point in it.
  virtual bool inFrame() const = 0;
  // Runs routine for owner at once up to its first wait; it ends with owner's object.
  virtual void startRoutine(Component& owner, Routine&& routine) = 0;
  // Ends every routine owner owns (it was deactivated or is being destroyed).
  virtual void stopRoutines(const Component& owner) = 0;
  // A new empty object, active, under parent or at the root of the active scene.
  virtual GameObject* createObject(std::string name, GameObject* parent = nullptr) = 0;
  // Destroys at the end of this frame.
  virtual void destroy(GameObject* object) = 0;
  virtual void destroy(Component* component) = 0;
  // Moves a root object (the root of object) into the objects kept across scene loads.
  virtual void dontDestroyOnLoad(GameObject* object) = 0;
  // Root objects live in scenes: take one in, or give one up, without any life-cycle call.
  virtual void adoptRoot(Scene& scene, std::unique_ptr<GameObject> root) = 0;
  virtual std::unique_ptr<GameObject> releaseRoot(Scene& scene, GameObject& root) = 0;
  // The set or the order of live components may have changed: one went live or down, or an
  // object joined or left a parent. A host that keeps a list of them knows to make it again.
  virtual void treeChanged() {}
};

}  // namespace snack
