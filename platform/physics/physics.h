#pragma once
// The trigger pass and touch picking, on Box2D's collision code.
//
// Colliders register while they are live. Once per frame (step 7 of the frame) every collider's
// world shape is brought up to date in a dynamic AABB tree: made again, and moved in the tree,
// only when its pose (collider.h) changed since it was last made. A pair of colliders that both
// stand as they stood in the last pass overlaps as it did then; each collider that changed (or
// came) queries the tree, and the exact overlap test of Box2D decides its pairs with a trigger
// area. So a pass costs what moved, not what stands. The overlapping pairs of this frame, kept
// sorted, are compared with last frame's: a new pair reports enter to both sides, and every
// current pair reports stay, the first frame included (after enter). Reports are delivered after the whole
// set is known, so a callback that moves, disables or destroys something changes nothing in this
// pass but what the handles find when its turn comes.
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace snack {

class GameObject;

class Physics {
 public:
  // Drawing rank of an object for picking: higher is on top. The draw model installs one that
  // follows sorting layer and order; the default ranks everything equal.
  using PickRank = std::function<std::pair<int, int>(const GameObject&)>;

  explicit Physics(const HandleTable& handles);
  void add(Collider& collider);
  void remove(Collider& collider);
  size_t colliderCount() const { return entries_.size(); }

  // Step 7 of the frame.
  void triggerPass();
  // The topmost live collider whose shape contains the world point, or null. Ties in rank go to
  // the collider nearer the camera (smaller z), then to the one registered last.
  Collider* pick(Vec2 world);
  void setPickRank(PickRank rank) { rank_ = std::move(rank); }
  // The live colliders of other objects whose shapes overlap collider's as both stand now. Nothing
  // for a collider that is not live or has no area.
  void overlapping(const Collider& collider, std::vector<Collider*>& out);

 private:
  struct Entry {
    Collider* collider;
    b2PolygonShape shape;
    b2AABB aabb;
    bool valid;
    bool made;     // shape and aabb were made from pose
    bool changed;  // made again (or new) since the last trigger pass
    Collider::Pose pose;
  };
  using Pair = std::pair<Handle, Handle>;
  // Makes e's shape again, and moves it in the tree, when its pose changed; whether it did.
  bool refresh(Entry& e);
  // The entry of a registered collider; null for one gone or no longer registered.
  const Entry* entryOf(Handle collider) const;
  void findOverlaps();
  void deliver();

 public:
  // Box2D's tree query calls back here, by this name.
  bool QueryCallback(int32 proxyId);

 private:
  const HandleTable& handles_;
  std::vector<Entry> entries_;
  b2DynamicTree tree_;
  std::vector<Pair> current_, previous_;
  PickRank rank_;
  size_t querying_ = 0;  // entry whose neighbours the tree query is collecting
};

}  // namespace snack
