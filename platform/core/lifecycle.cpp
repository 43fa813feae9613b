/*
 * Runs component callbacks in step with the flags awoken_ and live_. awake() comes once, and
 * onEnable() and onDisable() follow changes of live_. Callbacks may change the tree, so the walks
 * go by index and activation checks the state again as it goes.
 */
#include "platform/core/lifecycle.h"

#include "platform/core/game_object.h"

namespace snack {

void Lifecycle::bringUp(Component& c) {
  if (c.destroyPending_ || c.live_ || !c.enabled_) {
    // A disabled component still gets its awake() here, but does not go live.
    if (!c.awoken_ && !c.destroyPending_) {
      c.awoken_ = true;
      c.awake();
    }
    return;
  }
  if (!c.awoken_) {
    // Set before the call, so a nested bringUp() cannot run awake() again.
    c.awoken_ = true;
    c.awake();
    // awake() may have disabled the component or its object.
    if (!c.enabled_ || !c.gameObject().activeInHierarchy() || c.destroyPending_) return;
  }
  c.live_ = true;
  c.gameObject().host().treeChanged();
  c.onEnable();
}

void Lifecycle::bringDown(Component& c) {
  if (!c.live_) return;
  // Cleared first, so a nested bringDown() returns at once.
  c.live_ = false;
  c.gameObject().host().treeChanged();
  c.onDisable();
}

void Lifecycle::activate(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    if (!obj.activeInHierarchy()) return;  // a component switched its own object off
    bringUp(*obj.components_[i]);
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) {
    GameObject& child = *obj.children_[i];
    if (child.activeSelf_ && obj.activeInHierarchy()) activate(child);
  }
}

void Lifecycle::deactivate(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    c.stopAllRoutines();
    bringDown(c);
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) {
    GameObject& child = *obj.children_[i];
    // A child switched off by its own flag was already down.
    if (child.activeSelf_) deactivate(child);
  }
}

void Lifecycle::destroyComponent(Component& c) {
  c.stopAllRoutines();
  bringDown(c);
  // A component that never woke gets no onDestroy().
  if (c.awoken_) c.onDestroy();
}

void Lifecycle::destroySubtree(GameObject& obj) {
  for (size_t i = 0; i < obj.children_.size(); ++i) destroySubtree(*obj.children_[i]);
  for (size_t i = 0; i < obj.components_.size(); ++i) destroyComponent(*obj.components_[i]);
}

}  // namespace snack
