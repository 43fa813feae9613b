/*
 * Turns raw touch and back events into one touch state per frame and sends the touch either to the
 * UI or to the components of the object under it. The push methods only append to queue_;
 * beginFrame consumes it and sets the frame's flags, and dispatchTouches acts on those flags, so
 * it must run after beginFrame. owner_ and object_ are chosen once, when a touch begins, and serve
 * its later frames.
 */
#include "platform/input/input.h"

#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/game_object.h"

namespace snack {

Input::Input() {
  queue_.reserve(64);
  carry_.reserve(64);
}

void Input::pushTouchDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
void Input::pushTouchMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
void Input::pushTouchUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
void Input::pushBack() { queue_.push_back({Kind::Back, {}}); }

// The owner hears no touch up: with owner_ cleared there is nobody left to route one to.
void Input::cancelTouch() {
  queue_.clear();
  held_ = false;
  owner_ = Owner::None;
  object_.reset();
}

GameObject* Input::touchedObject() const {
  return owner_ == Owner::World ? object_.get() : nullptr;
}

void Input::beginFrame() {
  // The owner outlives the frame of the release so that dispatchTouches can still report it; it is
  // dropped here, one frame later.
  if (ended_) {
    owner_ = Owner::None;
    object_.reset();
  }
  began_ = ended_ = moved_ = back_ = false;
  carry_.clear();
  bool changedPhase = false;
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Event& e = queue_[i];
    // One change of phase per frame; the rest waits for the next frame.
    if (changedPhase && (e.kind == Kind::Down || e.kind == Kind::Up)) {
      // Down, Up, Down queued at once take three frames: the first Down now, then Up, then the
      // last Down.
      carry_.assign(queue_.begin() + long(i), queue_.end());
      break;
    }
    switch (e.kind) {
      case Kind::Down:
        if (held_) break;  // a second press while held is not a new touch
        held_ = began_ = changedPhase = true;
        position_ = e.at;
        break;
      case Kind::Move:
        if (held_ && !(e.at == position_)) {
          position_ = e.at;
          moved_ = true;
        }
        break;
      case Kind::Up:
        if (!held_) break;
        held_ = false;
        ended_ = changedPhase = true;
        position_ = e.at;
        break;
      case Kind::Back:
        back_ = true;
        break;
    }
  }
  queue_.swap(carry_);
}

void Input::routeBegan(ObjectHost& host) {
  if (ui_ && ui_->touchDown(position_)) {
    owner_ = Owner::Ui;
    return;
  }
  // The world owns the touch even with no camera or no hit; object_ then stays empty and the hooks
  // reach nothing.
  owner_ = Owner::World;
  object_.reset();
  Camera* cam = Camera::main(host);
  if (!cam) return;
  const Vec3 world = cam->screenToWorld({position_.x, position_.y, 0});
  if (Collider* hit = host.services().get<Physics>().pick(world.xy())) object_ = &hit->gameObject();
}

// The object's components are re-read between calls, since a hook may add, remove or switch off
// components.
void Input::sendToObject(TouchHook hook) {
  for (size_t i = 0;; ++i) {
    auto* obj = object_.get();
    if (!obj || !obj->activeInHierarchy() || i >= obj->components().size()) return;
    Component* c = obj->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    switch (hook) {
      case TouchHook::Down: c->onTouchDown(); break;
      case TouchHook::Drag: c->onTouchDrag(); break;
      case TouchHook::Up: c->onTouchUp(); break;
    }
  }
}

void Input::dispatchTouches(ObjectHost& host) {
  if (began_) {
    routeBegan(host);
    if (owner_ == Owner::World) sendToObject(TouchHook::Down);
    return;
  }
  if (owner_ == Owner::Ui) {
    // The UI hears of a move only when the position changed, whereas a world object gets its drag
    // on held frames without movement too.
    if (held_ && moved_) ui_->touchMove(position_);
    if (ended_) ui_->touchUp(position_);
  } else if (owner_ == Owner::World) {
    if (held_) sendToObject(TouchHook::Drag);
    if (ended_) sendToObject(TouchHook::Up);
  }
}

}  // namespace snack
