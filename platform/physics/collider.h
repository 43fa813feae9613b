#pragma once
// 2D colliders: the shapes that receive touches and take part in the trigger pass.
//
// A collider is a convex polygon in its object's local space (a box, or up to eight points),
// placed at the object's world transform. A collider marked isTrigger is a trigger area: the
// trigger pass reports every other collider that overlaps it.
//
// Its world shape is made from a Pose: the object's world position, turn and scale, composed in
// one pass down the parent chain as GameObject composes them, and the local corners. The physics
// world keeps the pose each shape was made from and makes the shape again only when the pose
// differs: most colliders in a level stand still most of the time.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2PolygonShape;

namespace snack {

class Collider : public Component {
 public:
  static constexpr int kMaxCorners = 8;
  // What the world shape is made from (see the note at the top).
  struct Pose {
    Vec2 position;
    float rotation = 0;  // degrees counter-clockwise
    Vec2 scale{1, 1};
    std::array<Vec2, kMaxCorners> corners{};  // local, the offset added; the unused ones zero
    int count = 0;
    int trigger = 0;  // isTrigger: a collider that becomes a trigger area meets others anew
    // The same bits: a NaN equals itself, so a runaway shape is not made again every frame.
    bool sameAs(const Pose& o) const;
  };

  bool isTrigger = false;
  Vec2 offset;

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  // The shape's corners in world space, in order (at most eight). Empty when the shape is
  // degenerate (an object scaled to zero has no shape and touches nothing).
  void worldPoints(std::vector<Vec2>& out) const;
  // The shape at the object's current world transform, as Box2D sees it (no skin radius).
  // False when the shape is degenerate.
  bool worldShape(b2PolygonShape& out) const;
  // The pose the world shape is made from now.
  void pose(Pose& out) const;
  // The shape at pose, as worldShape() makes it; false when degenerate.
  static bool shapeAt(const Pose& pose, b2PolygonShape& out);
  // The world rectangle around the shape; edges count as inside.
  Rect bounds() const;
  // Whether the world point lies in the shape, edges included.
  bool overlapPoint(Vec2 world) const;
  // Where a shapeless collider sits: its object's world position, or the origin when that
  // position is not finite (a runaway transform), so the broad phase only ever sees finite boxes.
  Vec2 anchor() const;

 protected:
  static bool isDegenerate(const Vec2* worldCorners, int count);
  // A finite corner near enough for Box2D's float sums.
  static bool isPlaceable(Vec2 worldPoint);
  // Corners in local space before the offset; their count (at most kMaxCorners).
  virtual int localPoints(std::array<Vec2, kMaxCorners>& out) const = 0;
  // pose's corners in world space into out; their count, 0 when the shape is degenerate.
  static int worldCorners(const Pose& pose, std::array<Vec2, kMaxCorners>& out);

 private:
  friend class Physics;
  int proxy_ = -1;   // broad-phase proxy while registered
  int slot_ = -1;    // index in the physics list while registered
};

class BoxCollider final : public Collider {
 public:
  SNACK_COMPONENT(BoxCollider)
  void fields(FieldVisitor& v) override;
  Vec2 size{1, 1};

 protected:
  int localPoints(std::array<Vec2, kMaxCorners>& out) const override;
};

class PolygonCollider final : public Collider {
 public:
  SNACK_COMPONENT(PolygonCollider)
  void fields(FieldVisitor& v) override;
  // Convex, counter-clockwise or clockwise, three to eight points.
  std::vector<Vec2> points;

 protected:
  int localPoints(std::array<Vec2, kMaxCorners>& out) const override;
};

}  // namespace snack
