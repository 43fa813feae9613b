/*
 * Ties one animated property to the object or component that holds it. resolve() finds the target
 * by path, and for sprites and colours a receiving component, then saves the starting value in
 * rest_. Both are held as references that go empty when the object is destroyed, so a later
 * resolve() searches again. write() checks live() itself, while read() relies on its caller having
 * done so.
 */
#include "platform/draw/animation_binding.h"

#include "platform/core/colored.h"
#include "platform/core/game_object.h"
#include "platform/draw/sprite_holder.h"

namespace snack {

bool AnimBinding::resolve(GameObject& root) {
  if (property_ == AnimProperty::Unknown) return false;
  bool fresh = false;
  if (!target_) {
    // An empty path means the root itself, since findChild() would return null for it.
    target_ = path_.empty() ? &root : root.findChild(path_);
    fresh = true;
  }
  if (!target_) return false;
  if ((property_ == AnimProperty::Sprite || property_ == AnimProperty::Color) && !receiver_) {
    findReceiver(*target_);
    fresh = true;
  }
  // Guards read() below, which uses the receiver without a check.
  if (!live()) return false;
  if (fresh) rest_ = read();  // the value before this animator first wrote it
  return true;
}

// Sprites go to the first SpriteHolder (a sprite, a UI image, a skeleton part); colours to the
// first Colored.
void AnimBinding::findReceiver(GameObject& target) {
  // Reset first, so a search without a match leaves None and live() reports false for sprites and
  // colours.
  kind_ = Receiver::None;
  receiver_.reset();
  const bool sprite = property_ == AnimProperty::Sprite;
  for (auto& c : target.components())
    if (sprite ? c->as<SpriteHolder>() != nullptr : c->as<Colored>() != nullptr) {
      receiver_ = c.get();
      kind_ = sprite ? Receiver::SpriteHolder : Receiver::Colored;
      return;
    }
}

bool AnimBinding::hasTarget() const { return bool(target_); }

bool AnimBinding::live() const {
  if (!target_) return false;
  // Position, rotation, scale and active state sit on the object, so they need no receiver. Once a
  // receiver was found, it must still exist.
  return kind_ == Receiver::None ? property_ != AnimProperty::Sprite && property_ != AnimProperty::Color
                                 : bool(receiver_);
}

AnimKey AnimBinding::read() const {
  AnimKey k;
  const GameObject& o = *target_;
  switch (property_) {
    case AnimProperty::Position: k.xy = o.localPosition().xy(); break;
    case AnimProperty::Rotation: k.value = o.localRotation(); break;
    case AnimProperty::Scale: k.xy = o.localScale().xy(); break;
    case AnimProperty::Active: k.value = o.activeSelf() ? 1 : 0; break;
    case AnimProperty::Sprite: k.sprite = receiver_.get()->as<SpriteHolder>()->heldSprite(); break;
    case AnimProperty::Color: k.color = receiver_.get()->as<Colored>()->color(); break;
    case AnimProperty::Unknown: break;
  }
  return k;
}

void AnimBinding::write(const AnimKey& key) const {
  if (!live()) return;
  GameObject& o = *target_;
  switch (property_) {
    case AnimProperty::Position: {
      // Keys carry x and y, so the object's own z is kept.
      const Vec3 p = o.localPosition();
      o.setLocalPosition({key.xy.x, key.xy.y, p.z});
      break;
    }
    case AnimProperty::Rotation: o.setLocalRotation(key.value); break;
    case AnimProperty::Scale: {
      const Vec3 s = o.localScale();
      o.setLocalScale({key.xy.x, key.xy.y, s.z});
      break;
    }
    case AnimProperty::Active: {
      // Turns a number into a flag: 0.5 is on, 0.4 is off. The setActive() call below can run
      // component callbacks in the middle of a write.
      const bool active = key.value >= 0.5f;
      if (o.activeSelf() != active) o.setActive(active);
      break;
    }
    case AnimProperty::Sprite: receiver_.get()->as<SpriteHolder>()->heldSprite() = key.sprite; break;
    case AnimProperty::Color: receiver_.get()->as<Colored>()->setColor(key.color); break;
    case AnimProperty::Unknown: break;
  }
}

}  // namespace snack
