/*
 * Holds the world-space shapes of registered colliders and uses them to report triggers, list
 * overlaps and pick the collider under a point. add and remove keep entries_, the tree and the
 * collider's slot_ and proxy_ in step; refresh remakes a shape whose pose changed and marks it
 * changed. triggerPass carries over pairs that stood still, queries the tree for changed
 * colliders, delivers the reports and keeps the pairs for the next pass. pick and overlapping scan
 * entries_ directly and refresh as they go.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <utility>

#include <box2d/b2_collision.h>

#include "platform/physics/collider.h"
#include "platform/core/game_object.h"

namespace snack {
namespace {

// A total order over handles: as (index, generation), (3, 1) < (3, 2) < (4, 0). Sorting the pairs
// and the binary search in deliver both rest on it.
bool handleLess(Handle a, Handle b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

bool pairLess(const std::pair<Handle, Handle>& a, const std::pair<Handle, Handle>& b) {
  if (!(a.first == b.first)) return handleLess(a.first, b.first);
  return handleLess(a.second, b.second);
}

const b2Transform& identity() {
  static const b2Transform t = [] {
    b2Transform x;
    x.SetIdentity();
    return x;
  }();
  return t;
}

// Calls fn on every live component of the collider's object, re-checking between calls since a
// callback may switch things off.
template <class Fn>
void forEachLiveComponent(const HandleTable& handles, Handle colliderHandle, Fn fn) {
  auto* c = static_cast<Collider*>(handles.find(colliderHandle));
  // The collider is checked only at the start: if a component disables it, the object's remaining
  // live components still get this report.
  if (!c || !c->isActiveAndEnabled()) return;
  const Handle objectHandle = c->gameObject().handle();
  for (size_t i = 0;; ++i) {
    auto* obj = static_cast<GameObject*>(handles.find(objectHandle));
    if (!obj || i >= obj->components().size()) return;
    Component* comp = obj->components()[i].get();
    if (comp->isActiveAndEnabled()) fn(*comp);
  }
}

}  // namespace

Physics::Physics(const HandleTable& handles) : handles_(handles), rank_([](const GameObject&) { return std::pair<int, int>{0, 0}; }) {
  entries_.reserve(256);
  current_.reserve(256);
  previous_.reserve(256);
}

void Physics::add(Collider& collider) {
  if (collider.slot_ >= 0) return;
  Entry e{&collider, {}, {}, false, false, true, {}};
  // The shape comes first, as CreateProxy needs its box; proxy_ is still -1, so refresh moves
  // nothing in the tree.
  refresh(e);
  collider.slot_ = int(entries_.size());
  collider.proxy_ = tree_.CreateProxy(e.aabb, &collider);
  entries_.push_back(e);
}

void Physics::remove(Collider& collider) {
  if (collider.slot_ < 0) return;
  const int slot = collider.slot_;
  tree_.DestroyProxy(collider.proxy_);
  // The last entry fills the gap: removing slot 1 of 4 moves slot 3 to 1, and its collider must
  // learn the new slot_.
  if (size_t(slot) != entries_.size() - 1) {
    entries_[size_t(slot)] = entries_.back();
    entries_[size_t(slot)].collider->slot_ = slot;
  }
  entries_.pop_back();
  collider.slot_ = -1;
  collider.proxy_ = -1;
}

bool Physics::refresh(Entry& e) {
  Collider::Pose now;
  e.collider->pose(now);
  if (e.made && now.sameAs(e.pose)) return false;
  e.pose = now;
  e.made = true;
  e.changed = true;
  // When this fails e.shape keeps its old contents, so readers must check valid first.
  e.valid = Collider::shapeAt(e.pose, e.shape);
  if (e.valid) {
    e.shape.ComputeAABB(&e.aabb, identity(), 0);
  } else {
    const Vec2 p = e.collider->anchor();
    e.aabb.lowerBound = e.aabb.upperBound = b2Vec2(p.x, p.y);
  }
  if (e.collider->proxy_ >= 0) tree_.MoveProxy(e.collider->proxy_, e.aabb, b2Vec2_zero);
  return true;
}

bool Physics::QueryCallback(int32 proxyId) {
  const size_t j = size_t(static_cast<Collider*>(tree_.GetUserData(proxyId))->slot_);
  const Entry& a = entries_[querying_];
  const Entry& b = entries_[j];
  if (j == querying_ || !b.valid) return true;
  if (!a.collider->isTrigger && !b.collider->isTrigger) return true;
  if (&a.collider->gameObject() == &b.collider->gameObject()) return true;
  // Two that changed meet in both their queries: tested once.
  if (b.changed && j < querying_) return true;
  // The tree's boxes are wider than the shapes, so a hit there is only a candidate.
  if (!b2TestOverlap(&a.shape, 0, &b.shape, 0, identity(), identity())) return true;
  Handle ha = a.collider->handle(), hb = b.collider->handle();
  // The lower handle goes first, so a pair found from either side matches its entry in previous_.
  if (handleLess(hb, ha)) std::swap(ha, hb);
  current_.push_back({ha, hb});
  return true;
}

const Physics::Entry* Physics::entryOf(Handle h) const {
  auto* c = static_cast<const Collider*>(handles_.find(h));
  return c && c->slot_ >= 0 ? &entries_[size_t(c->slot_)] : nullptr;
}

void Physics::findOverlaps() {
  current_.clear();
  // Everything is refreshed before the first query, so changed is known for both sides of a pair
  // and the tree does not move while queried.
  for (Entry& e : entries_) refresh(e);
  // What stood still since the last pass overlaps as it did.
  for (const Pair& p : previous_) {
    const Entry* a = entryOf(p.first);
    const Entry* b = entryOf(p.second);
    if (a && b && !a->changed && !b->changed) current_.push_back(p);
  }
  for (querying_ = 0; querying_ < entries_.size(); ++querying_) {
    const Entry& e = entries_[querying_];
    if (e.valid && e.changed) tree_.Query(this, e.aabb);
  }
  // Cleared only here: a refresh by pick or overlapping between passes must leave changed set, or
  // the next pass would miss the move.
  for (Entry& e : entries_) e.changed = false;
  std::sort(current_.begin(), current_.end(), pairLess);
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

// A new pair hears enter and then stay in the same pass; each side hears about the other.
void Physics::deliver() {
  enum class Report { Enter, Stay };
  for (const Pair& p : current_) {
    const bool isNew = !std::binary_search(previous_.begin(), previous_.end(), p, pairLess);
    for (Report report : {Report::Enter, Report::Stay}) {
      if (report == Report::Enter && !isNew) continue;
      for (const auto& sides : {std::pair{p.first, p.second}, std::pair{p.second, p.first}}) {
        // Named, not a structured binding: clang before 16 (the fuzz build's) cannot capture one.
        const Handle self = sides.first, other = sides.second;
        forEachLiveComponent(handles_, self, [&](Component& comp) {
          auto* o = static_cast<Collider*>(handles_.find(other));
          if (!o || !o->isActiveAndEnabled()) return;
          if (report == Report::Enter)
            comp.onTriggerEnter(*o);
          else
            comp.onTriggerStay(*o);
        });
      }
    }
  }
}

void Physics::triggerPass() {
  findOverlaps();
  deliver();
  // Swapped only after delivery, as deliver compares with the old previous_. A pair that has
  // parted just drops out, with no report.
  previous_.swap(current_);
}

void Physics::overlapping(const Collider& collider, std::vector<Collider*>& out) {
  out.clear();
  if (collider.slot_ < 0) return;
  Entry& self = entries_[size_t(collider.slot_)];
  refresh(self);
  if (!self.valid) return;
  for (Entry& e : entries_) {
    if (&e == &self || &e.collider->gameObject() == &collider.gameObject()) continue;
    refresh(e);
    if (e.valid && b2TestOverlap(&self.shape, 0, &e.shape, 0, identity(), identity())) out.push_back(e.collider);
  }
}

Collider* Physics::pick(Vec2 world) {
  Collider* best = nullptr;
  std::pair<int, int> bestRank{};
  float bestZ = 0;
  const b2Vec2 p(world.x, world.y);
  for (Entry& e : entries_) {
    refresh(e);
    if (!e.valid || !e.shape.TestPoint(identity(), p)) continue;
    const GameObject& obj = e.collider->gameObject();
    const std::pair<int, int> rank = rank_(obj);
    const float z = obj.position().z;
    // Rank outweighs z: {1, 0} at z 5 beats {0, 9} at z 1. With equal ranks z 1 beats z 2, and on
    // equal z the later entry wins.
    if (!best || rank > bestRank || (rank == bestRank && z <= bestZ)) {
      best = e.collider;
      bestRank = rank;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace snack
