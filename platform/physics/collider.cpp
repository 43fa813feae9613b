#include "platform/physics/collider.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/physics.h"
#include "platform/core/game_object.h"

namespace snack {

void Collider::fields(FieldVisitor& v) {
  v.field("isTrigger", isTrigger);
  v.field("offset", offset);
}

void Collider::onEnable() { service<Physics>().add(*this); }

void Collider::onDisable() { service<Physics>().remove(*this); }

namespace {

// The world position, turn and scale of o, composed down from its root in the order and with the
// very operations of GameObject::position(), rotation() and lossyScale().
void worldTransform(const GameObject& o, Vec2& position, float& rotation, Vec2& scale) {
  const Vec3 lp = o.localPosition(), ls = o.localScale();
  if (!o.parent()) {
    position = lp.xy();
    rotation = o.localRotation();
    scale = {ls.x, ls.y};
    return;
  }
  Vec2 pp, ps;
  float pr = 0;
  worldTransform(*o.parent(), pp, pr, ps);
  const Vec2 scaled{lp.x * ps.x, lp.y * ps.y};
  const Vec2 turned = pr == 0 ? scaled : rotate(scaled, pr);
  position = {pp.x + turned.x, pp.y + turned.y};
  rotation = pr + o.localRotation();
  scale = {ps.x * ls.x, ps.y * ls.y};
}

}  // namespace

bool Collider::Pose::sameAs(const Pose& o) const {
  static_assert(sizeof(Pose) == sizeof(float) * (5 + 2 * kMaxCorners) + 2 * sizeof(int), "no padding to compare");
  return std::memcmp(this, &o, sizeof(Pose)) == 0;
}

void Collider::pose(Pose& out) const {
  worldTransform(gameObject(), out.position, out.rotation, out.scale);
  out.corners = {};
  out.count = localPoints(out.corners);
  for (int i = 0; i < out.count; ++i) out.corners[size_t(i)] = out.corners[size_t(i)] + offset;
  out.trigger = isTrigger;
}

int Collider::worldCorners(const Pose& pose, std::array<Vec2, kMaxCorners>& out) {
  for (int i = 0; i < pose.count; ++i) {
    const Vec2 local = pose.corners[size_t(i)];
    const Vec2 scaled{local.x * pose.scale.x, local.y * pose.scale.y};
    const Vec2 r = pose.rotation == 0 ? scaled : rotate(scaled, pose.rotation);
    out[size_t(i)] = {pose.position.x + r.x, pose.position.y + r.y};
  }
  return isDegenerate(out.data(), pose.count) ? 0 : pose.count;
}

void Collider::worldPoints(std::vector<Vec2>& out) const {
  Pose p;
  pose(p);
  std::array<Vec2, kMaxCorners> corners;
  out.assign(corners.begin(), corners.begin() + worldCorners(p, corners));
}

// Box2D refuses (asserts on) a polygon whose corners weld together or fall on a line, which is
// what an object shrinking to nothing becomes, and one whose corners are infinite or so far out
// that its area sums overflow a float, which is what a runaway scale makes. Such a shape touches
// nothing instead.
bool Collider::isDegenerate(const Vec2* pts, int count) {
  if (count < 3) return true;
  for (int i = 0; i < count; ++i)
    if (!isPlaceable(pts[i])) return true;
  const float weld = b2_linearSlop;  // twice the distance at which Box2D merges corners
  float area2 = 0;
  for (int i = 0; i < count; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % count];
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
  Pose p;
  pose(p);
  return shapeAt(p, out);
}

bool Collider::shapeAt(const Pose& pose, b2PolygonShape& out) {
  std::array<Vec2, kMaxCorners> corners;
  const int count = worldCorners(pose, corners);
  if (!count) return false;
  b2Vec2 verts[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) verts[i] = b2Vec2(corners[size_t(i)].x, corners[size_t(i)].y);
  out.Set(verts, int32(count));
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

int BoxCollider::localPoints(std::array<Vec2, kMaxCorners>& out) const {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out[0] = {-hx, -hy};
  out[1] = {hx, -hy};
  out[2] = {hx, hy};
  out[3] = {-hx, hy};
  return 4;
}

void PolygonCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("points", points);
}

int PolygonCollider::localPoints(std::array<Vec2, kMaxCorners>& out) const {
  const size_t n = std::min<size_t>(points.size(), kMaxCorners);
  std::copy(points.begin(), points.begin() + long(n), out.begin());
  return int(n);
}

}  // namespace snack
