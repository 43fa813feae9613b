#pragma once
// Whatever takes a kitchen item that the finger lets go over it: a customer takes what it ordered.
//
// The contract, in one place. When the finger lets go of a carried item (the touch-up hook,
// frame step 2), the item first goes to the release point; then it is offered, once, to each live
// DropTarget on the objects whose colliders overlap the item's there, until one takes it. A target
// that takes the item makes it its own (the customer eats it: deactivated and destroyed); one that
// refuses leaves it as it is. An item nobody took goes back to where it was picked up, so what
// happens to it never depends on the frame on which it springs back.
namespace snack {

class GameObject;

class DropTarget {
 public:
  virtual ~DropTarget() = default;
  // The item let go over this target; true when the target took it.
  virtual bool takeDrop(GameObject& item) = 0;
};

// Offers item, just let go, to the drop targets it overlaps (see the contract above); true when
// one took it.
bool offerToDropTargets(GameObject& item);

}  // namespace snack
