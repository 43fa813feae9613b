#pragma once
// Delivery of the component life cycle (see component.h for the moments and their order).
//
// Activation walks the subtree parent first; for each object every component gets awake() (the
// first time) and then onEnable(). Deactivation walks parent first too and ends the routines of
// each object it turns off. Components added while a walk runs are handled by the walk, because
// it goes by index and re-reads the sizes.
namespace snack {

class GameObject;
class Component;

class Lifecycle {
 public:
  // obj just became active in the hierarchy.
  static void activate(GameObject& obj);
  // obj just stopped being active in the hierarchy.
  static void deactivate(GameObject& obj);
  // A component newly added to, or enabled on, an object that is active.
  static void bringUp(Component& c);
  // A component disabled or about to be destroyed while it was live.
  static void bringDown(Component& c);
  // Runs onDisable/onDestroy for the subtree, which the caller then frees.
  static void destroySubtree(GameObject& obj);
  static void destroyComponent(Component& c);
};

}  // namespace snack
