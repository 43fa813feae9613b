#include "autoplay/GestureBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/input/touch_point.h"
#include "kitchen/FryableItem.h"
#include "kitchen/ObjectMover.h"
#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_events.h"

namespace snack {

namespace {

// A bottle is held nearly upside down while it pours (degrees about the axis facing the viewer).
constexpr float kPouringTilt = -148.25f;
// Drags take 0.3 to 0.5 s, longer across the screen, as a hand does.
constexpr float kShortestDrag = 0.3f;
constexpr float kLongestDrag = 0.5f;
// How far a carried item keeps from the dustbin, world units.
constexpr float kBinClearance = 0.05f;
// How far outside the area kept clear a path turns its corners, world units.
constexpr float kCornerGap = 0.1f;
// Inner points of an object tried when its touch point is covered.
constexpr float kInnerPoints[] = {0.5f, 0.3f, 0.7f};

template <class T>
const T* liveOn(const GameObject& obj) {
  const T* c = obj.getComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

float length(Vec2 v) { return std::hypot(v.x, v.y); }

Rect grown(Rect r, Vec2 by) { return {{r.min.x - by.x, r.min.y - by.y}, {r.max.x + by.x, r.max.y + by.y}}; }

// How much a carried item grows: its pick-up growth added to its scale.
float growthOf(const GameObject& item) {
  float growth = 0;
  if (const auto* mover = item.getComponent<ObjectMover>()) growth = mover->scalingFactor;
  if (const auto* fryable = item.getComponent<FryableItem>()) growth = fryable->scalingFactor;
  const float scale = item.localScale().x;
  return scale > 0 ? (scale + growth) / scale : 1;
}

// Whether the segment a-b passes through r (Liang-Barsky clipping).
bool crosses(Vec2 a, Vec2 b, const Rect& r) {
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  const float p[] = {-d.x, d.x, -d.y, d.y};
  const float q[] = {a.x - r.min.x, r.max.x - a.x, a.y - r.min.y, r.max.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// The nearest point outside r, straight out across its closest edge.
Vec2 backOut(Vec2 p, const Rect& r) {
  const float left = p.x - r.min.x, right = r.max.x - p.x, below = p.y - r.min.y, above = r.max.y - p.y;
  const float nearest = std::min({left, right, below, above});
  if (nearest == left) return {r.min.x - kCornerGap, p.y};
  if (nearest == right) return {r.max.x + kCornerGap, p.y};
  if (nearest == below) return {p.x, r.min.y - kCornerGap};
  return {p.x, r.max.y + kCornerGap};
}

float pathLength(const std::vector<Vec2>& path) {
  float sum = 0;
  for (size_t i = 1; i < path.size(); ++i) sum += length(path[i] - path[i - 1]);
  return sum;
}

}  // namespace

GestureBuilder::GestureBuilder(Engine& engine, const GameObject* dustbin) : engine_(engine), binObject_(dustbin) {
  if (const Collider* c = dustbin ? liveOn<Collider>(*dustbin) : nullptr) bin_ = c->bounds();
}

Vec2 GestureBuilder::toScreen(Vec2 world) const {
  const Camera* camera = Camera::main(engine_);
  return camera ? camera->worldToScreen(world) : world;
}

Vec2 GestureBuilder::toWorld(Vec2 screen) const {
  const Camera* camera = Camera::main(engine_);
  return camera ? camera->screenToWorld({screen.x, screen.y, 0}).xy() : screen;
}

std::optional<Vec2> GestureBuilder::worldPointOf(const GameObject& obj) const {
  if (!Camera::main(engine_)) return std::nullopt;
  std::optional<Vec2> screen = touchPointOf(engine_, obj);
  if (!screen) return std::nullopt;
  return toWorld(*screen);
}

Vec2 GestureBuilder::pictureCentre(const GameObject& item) const {
  if (const auto* sprite = liveOn<SpriteRenderer>(item); sprite && sprite->sprite) return sprite->bounds().center();
  return worldPointOf(item).value_or(item.position().xy());
}

bool GestureBuilder::reaches(const GameObject& obj, Vec2 screen, bool pickedByCollider) const {
  if (engine_.ui().hit(screen)) return false;
  const Vec2 world = toWorld(screen);
  if (pickedByCollider) {
    const Collider* top = engine_.physics().pick(world);
    return top && &top->gameObject() == &obj;
  }
  const auto* sprite = liveOn<SpriteRenderer>(obj);
  return sprite && sprite->bounds().contains(world);
}

std::optional<Vec2> GestureBuilder::pressPoint(const GameObject& obj, bool pickedByCollider) const {
  if (!Camera::main(engine_)) return std::nullopt;
  const std::optional<Vec2> aim = touchPointOf(engine_, obj);
  if (!aim) return std::nullopt;
  const Collider* collider = liveOn<Collider>(obj);
  const SpriteRenderer* sprite = liveOn<SpriteRenderer>(obj);
  if (!collider && !sprite) return aim;  // a UI element: the UI takes it where it is drawn
  if (reaches(obj, *aim, pickedByCollider)) return aim;
  const Rect area = collider ? collider->bounds() : sprite->bounds();
  for (float fy : kInnerPoints)
    for (float fx : kInnerPoints) {
      const Vec2 screen = toScreen({lerp(area.min.x, area.max.x, fx), lerp(area.min.y, area.max.y, fy)});
      if (reaches(obj, screen, pickedByCollider)) return screen;
    }
  return std::nullopt;
}

std::optional<Gesture> GestureBuilder::tap(GameObject& target) const {
  const std::optional<Vec2> at = pressPoint(target, liveOn<Collider>(target) != nullptr);
  if (!at) return std::nullopt;
  Gesture g;
  g.kind = Gesture::Kind::Tap;
  g.path = {*at};
  g.label = "tap " + target.name();
  return g;
}

std::optional<Gesture> GestureBuilder::carry(GameObject& item, Vec2 anchor, GameObject& goal, Vec2 goalPoint) const {
  const std::optional<Vec2> press = pressPoint(item, true);
  if (!press) return std::nullopt;
  const Vec2 from = toWorld(*press);
  // The carried item's shape around the finger: its grown half size, plus how far off its centre
  // the finger holds it.
  const Collider* collider = liveOn<Collider>(item);
  const Rect body = collider ? collider->bounds() : Rect{from, from};
  const float off = length(from - body.center()) + kBinClearance;
  const Vec2 margin = body.size() * (0.5f * growthOf(item)) + Vec2{off, off};
  const bool toBin = &goal == binObject_;
  return drag(from, goalPoint + (from - anchor), margin, !toBin, "drag " + item.name() + " > " + goal.name(), &item);
}

std::optional<Gesture> GestureBuilder::scoop(GameObject& source, GameObject& goal, Vec2 goalPoint) const {
  const std::optional<Vec2> press = pressPoint(source, false);
  if (!press) return std::nullopt;
  return drag(toWorld(*press), goalPoint, {}, false, "drag " + source.name() + " > " + goal.name(), nullptr);
}

std::optional<Gesture> GestureBuilder::pour(GameObject& bottle, GameObject& goal, Vec2 goalPoint) const {
  const std::optional<Vec2> press = pressPoint(bottle, false);
  if (!press) return std::nullopt;
  // The bottle's position follows the finger; its pour point is its first child's collider.
  Vec2 pourOffset;
  if (bottle.childCount() > 0)
    if (const Collider* spout = liveOn<Collider>(*bottle.child(0)))
      pourOffset = rotate(spout->bounds().center() - bottle.position().xy(), kPouringTilt - bottle.rotation());
  return drag(toWorld(*press), goalPoint - pourOffset, {}, false, "drag " + bottle.name() + " > " + goal.name(),
              nullptr);
}

std::optional<Gesture> GestureBuilder::drag(Vec2 from, Vec2 to, Vec2 margin, bool avoidBin, std::string label,
                                            GameObject* grab) const {
  Gesture g;
  g.kind = Gesture::Kind::Drag;
  const std::vector<Vec2> world = avoidBin ? route(from, to, margin) : std::vector<Vec2>{from, to};
  for (Vec2 p : world) g.path.push_back(toScreen(p));
  const float canvasPixels = pathLength(g.path) / std::max(engine_.screen().scale(), 1e-3f);
  g.seconds = std::clamp(kShortestDrag + canvasPixels / engine_.screen().canvasSize().x * 0.4f, kShortestDrag, kLongestDrag);
  g.grab = grab;
  g.label = std::move(label);
  return g;
}

// The shortest way from one point to another that keeps the carried item off the dustbin: the
// straight line, else through one or two corners of the area kept clear. An item that starts
// within that area (it lies close by, not on it) first backs out the shortest way.
std::vector<Vec2> GestureBuilder::route(Vec2 from, Vec2 to, Vec2 margin) const {
  if (!bin_) return {from, to};
  const Rect keepOut = grown(*bin_, margin);
  std::vector<Vec2> best = {from};
  if (keepOut.contains(from)) best.push_back(backOut(from, keepOut));
  const Vec2 start = best.back();
  if (!crosses(start, to, keepOut) || keepOut.contains(to)) {
    best.push_back(to);
    return best;
  }
  const Rect around = grown(keepOut, {kCornerGap, kCornerGap});
  const Vec2 corners[] = {around.min, {around.max.x, around.min.y}, around.max, {around.min.x, around.max.y}};
  std::vector<Vec2> shortest;
  auto consider = [&](std::vector<Vec2> path) {
    for (size_t i = 1; i < path.size(); ++i)
      if (crosses(path[i - 1], path[i], keepOut)) return;
    if (shortest.empty() || pathLength(path) < pathLength(shortest)) shortest = std::move(path);
  };
  for (int i = 0; i < 4; ++i) {
    consider({start, corners[i], to});
    consider({start, corners[i], corners[(i + 1) % 4], to});
    consider({start, corners[(i + 1) % 4], corners[i], to});
  }
  if (shortest.empty()) shortest = {start, to};
  best.insert(best.end(), shortest.begin() + 1, shortest.end());
  return best;
}

}  // namespace snack
