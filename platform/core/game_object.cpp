/*
 * Keeps the object tree: ownership, active state, transforms and attached components. Nothing
 * derived is cached, so activity, scene and world values are worked out by walking parent_ up to
 * the root, whose scene_ speaks for the whole tree. A move passes ownership through detach() and
 * then attach() or the host's adoptRoot(). Those helpers leave component callbacks alone:
 * setActive() and setParent() compare activity before and after a change and call Lifecycle when
 * it differs.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/lifecycle.h"

namespace snack {

GameObject::GameObject(ObjectHost& host, std::string name) : host_(&host), name_(std::move(name)) {
  enroll(host.handles());
}

// Children go first, then the components; each destructor unregisters its handle.
GameObject::~GameObject() {
  // Cleared by hand because members die in reverse order of declaration, which would take
  // components_ before children_.
  children_.clear();
  components_.clear();
}

// An object that is not (yet) in a scene is being built or moved: it is never active, so its
// components are created only once it lands in a scene.
bool GameObject::activeInHierarchy() const {
  const GameObject* o = this;
  // Stops at the first inactive object on the way up; otherwise o ends on the root, whose scene_
  // decides the answer.
  for (;; o = o->parent_) {
    if (!o->activeSelf_) return false;
    if (!o->parent_) break;
  }
  return o->scene_ != nullptr;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both reads give false, so the
  // flag flips and no component hears of it.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (was == now) return;
  if (now)
    Lifecycle::activate(*this);
  else
    Lifecycle::deactivate(*this);
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

std::unique_ptr<GameObject> GameObject::detach() {
  host_->treeChanged();
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    // Ownership leaves the slot before erase(); a slot that still owned this object would delete
    // it in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
  }
  assert(scene_);
  std::unique_ptr<GameObject> self = host_->releaseRoot(*scene_, *this);
  // Cleared after releaseRoot(), which needs it to name the scene.
  scene_ = nullptr;
  return self;
}

void GameObject::attach(std::unique_ptr<GameObject> child) {
  host_->treeChanged();
  child->parent_ = this;
  child->scene_ = nullptr;
  children_.push_back(std::move(child));
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Moving an object below itself would close a loop in the parent chain, and the walks to the
  // root would never end.
  assert(!parent || (parent != this && !parent->isChildOf(*this)));
  // All read before detach(), which cuts the parent chain: afterwards the world values would equal
  // the local ones and scene() would be null.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = activeInHierarchy();
  Scene* home = scene();

  std::unique_ptr<GameObject> self = detach();
  if (parent)
    parent->attach(std::move(self));
  else
    host_->adoptRoot(*home, std::move(self));

  if (worldPositionStays) {
    // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the parent's
    // scale is 0, the world value is stored undivided.
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    setRotation(worldRot);
    setPosition(worldPos);
  }
  const bool nowActive = activeInHierarchy();
  // Comes last, so callbacks see the new parent and transform. A move between two active places
  // calls nothing.
  if (wasActive && !nowActive) Lifecycle::deactivate(*this);
  if (!wasActive && nowActive) Lifecycle::activate(*this);
}

// Takes one segment per round: "A/B" looks for "A" among the children, then for "B" below it. The
// first child with a matching name wins, with no return to a later sibling of the same name. An
// empty path gives null, not this object.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == segment) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// Scales, rotates, then shifts by the parent's world values. Local (1, 0) under a parent at (5, 0)
// with scale 2 and rotation 90 becomes (2, 0), then (0, 2), then (5, 2).
Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  const Vec3 ps = parent_->lossyScale();
  const Vec2 scaled{localPosition_.x * ps.x, localPosition_.y * ps.y};
  const Vec2 rotated = rotate(scaled, parent_->rotation());
  const Vec3 pp = parent_->position();
  return {pp.x + rotated.x, pp.y + rotated.y, pp.z + localPosition_.z * ps.z};
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  const Vec2 local = parent_->inverseTransformPoint(world.xy());
  const Vec3 pp = parent_->position();
  const float psz = parent_->lossyScale().z;
  localPosition_ = {local.x, local.y, psz != 0 ? (world.z - pp.z) / psz : world.z - pp.z};
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void GameObject::setRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 ps = parent_->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec2 GameObject::transformPoint(Vec2 local) const {
  const Vec3 s = lossyScale();
  const Vec2 r = rotate({local.x * s.x, local.y * s.y}, rotation());
  const Vec3 p = position();
  return {p.x + r.x, p.y + r.y};
}

// Undoes transformPoint() in the opposite order: shift, rotate back, divide by scale. An axis of
// scale 0 skips the division.
Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
  const Vec3 p = position();
  const Vec2 r = rotate({world.x - p.x, world.y - p.y}, -rotation());
  const Vec3 s = lossyScale();
  return {s.x != 0 ? r.x / s.x : r.x, s.y != 0 ? r.y / s.y : r.y};
}

std::string GameObject::path() const { return parent() ? parent()->path() + "/" + name_ : name_; }

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  c->class_ = &ComponentClass::of(*c);  // here, so that frames find it without allocating
  if (!c->handle()) c->enroll(host_->handles());
  components_.push_back(std::move(component));
  // The owner and the list entry must be in place first, because awake() may already look around
  // its object.
  if (activeInHierarchy()) Lifecycle::bringUp(*c);
  return c;
}

}  // namespace snack
