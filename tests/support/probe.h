/*
 * Lets a test check the order of engine callbacks across objects: each override passes a fixed
 * word to note(), which appends one line to a vector the test owns.
 */
#pragma once
// A component that records every life-cycle call it receives, in order, into a shared journal.
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace snack::test {

class Probe : public Component {
 public:
  SNACK_COMPONENT(Probe)
  std::vector<std::string>* journal = nullptr;
  std::string label;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDestroy() override { note("destroy"); }
  void onTouchDown() override { note("down"); }
  void onTouchDrag() override { note("drag"); }
  void onTouchUp() override { note("up"); }
  void onTriggerEnter(Collider& other) override { note("enter:" + other.gameObject().name()); }
  void onTriggerStay(Collider& other) override { note("stay:" + other.gameObject().name()); }

 private:
  void note(const std::string& what) {
    // The name is read at each call, so an unlabelled probe on "Cup" writes "Cup.awake", while
    // label "b" gives "b.awake".
    if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + "." + what);
  }
};

inline Probe* addProbe(GameObject& obj, std::vector<std::string>& journal, std::string label = {}) {
  auto* p = new Probe;
  // Set before addComponent, so a callback made while attaching is recorded too; the vector must
  // outlive the probe's last callback.
  p->journal = &journal;
  p->label = std::move(label);
  obj.addComponent(std::unique_ptr<Component>(p));
  return p;
}

}  // namespace snack::test
