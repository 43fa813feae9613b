#include "platform/physics/collider.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/core/game_object.h"

namespace snack {

void Collider::fields(FieldVisitor& v) {
  v.field("isTrigger", isTrigger);
  v.field("offset", offset);
}

void Collider::onEnable() { service<Physics>().add(*this); }

void Collider::onDisable() { service<Physics>().remove(*this); }

void Collider::worldPoints(std::vector<Vec2>& out) const {
  out.clear();
  localPoints(out);
  const GameObject& obj = gameObject();
  for (Vec2& p : out) p = obj.transformPoint(p + offset);
  if (isDegenerate(out)) out.clear();
}

// Box2D refuses (asserts on) a polygon whose corners weld together or fall on a line, which is
// what an object shrinking to nothing becomes, and one whose corners are infinite or so far out
// that its area sums overflow a float, which is what a runaway scale makes. Such a shape touches
// nothing instead.
bool Collider::isDegenerate(const std::vector<Vec2>& pts) {
  if (pts.size() < 3) return true;
  for (Vec2 p : pts)
    if (!isPlaceable(p)) return true;
  const float weld = b2_linearSlop;  // twice the distance at which Box2D merges corners
  float area2 = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    const Vec2 d = b - a;
    if (d.x * d.x + d.y * d.y < weld * weld) return true;
    area2 += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area2) < 2 * weld * weld;
}

bool Collider::isPlaceable(Vec2 p) {
  // Squares of coordinates up to 1e15 stay far inside float range; the view spans about 15.
  constexpr float kMaxCoordinate = 1e15f;
  return std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate;  // false for NaN too
}

Vec2 Collider::anchor() const {
  const Vec3 p = gameObject().position();
  return isPlaceable(p.xy()) ? p.xy() : Vec2{};
}

Rect Collider::bounds() const {
  static thread_local std::vector<Vec2> pts;
  worldPoints(pts);
  if (pts.empty()) return Rect{anchor(), anchor()};
  Rect r{pts[0], pts[0]};
  for (Vec2 p : pts) {
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  return r;
}

bool Collider::worldShape(b2PolygonShape& out) const {
  static thread_local std::vector<Vec2> pts;
  worldPoints(pts);
  if (pts.empty()) return false;
  b2Vec2 verts[b2_maxPolygonVertices];
  for (size_t i = 0; i < pts.size(); ++i) verts[i] = b2Vec2(pts[i].x, pts[i].y);
  out.Set(verts, int32(pts.size()));
  out.m_radius = 0;  // exact shapes: touching counts, nothing more
  return true;
}

bool Collider::overlapPoint(Vec2 world) const {
  b2PolygonShape shape;
  if (!worldShape(shape)) return false;
  b2Transform identity;
  identity.SetIdentity();
  return shape.TestPoint(identity, b2Vec2(world.x, world.y));
}

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("size", size);
}

void BoxCollider::localPoints(std::vector<Vec2>& out) const {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out.push_back({-hx, -hy});
  out.push_back({hx, -hy});
  out.push_back({hx, hy});
  out.push_back({-hx, hy});
}

void PolygonCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("points", points);
}

void PolygonCollider::localPoints(std::vector<Vec2>& out) const {
  const size_t n = std::min<size_t>(points.size(), 8);
  out.insert(out.end(), points.begin(), points.begin() + long(n));
}

}  // namespace snack
