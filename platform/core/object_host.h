#pragma once
// What the objects of the ground floor ask of the engine that holds them.
//
// The core knows objects, components and their life cycle, but not the scenes that own root
// objects, the scheduler that runs routines, or the engine above them all. The engine implements
// this interface and hands itself to every object it makes; the core only passes calls on.
#include <memory>

namespace snack {

class Component;
class Engine;
class GameObject;
class HandleTable;
class Routine;
class Scene;

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;
  // The engine that components reach through Component::engine() (platform/engine).
  virtual Engine& engine() = 0;
  // The table every object of this host is enrolled in.
  virtual HandleTable& handles() = 0;
  // Runs routine for owner at once up to its first wait; it ends with owner's object.
  virtual void startRoutine(Component& owner, Routine&& routine) = 0;
  // Ends every routine owner owns (it was deactivated or is being destroyed).
  virtual void stopRoutines(const Component& owner) = 0;
  // Root objects live in scenes: take one in, or give one up, without any life-cycle call.
  virtual void adoptRoot(Scene& scene, std::unique_ptr<GameObject> root) = 0;
  virtual std::unique_ptr<GameObject> releaseRoot(Scene& scene, GameObject& root) = 0;
};

}  // namespace snack
