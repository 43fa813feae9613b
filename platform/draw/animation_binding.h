#pragma once
// One animated property of one object below an animator: the resolved target, the component that
// takes sprites or colours, and the rest value the property had when it was first bound.
//
// The target is found once by its path and kept as a handle, so a frame does no string lookup; a
// target that goes away reads as null and is skipped until the animator resolves it again.
#include <string>

#include "platform/draw/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace snack {

class GameObject;

class AnimBinding {
 public:
  AnimBinding(std::string path, AnimProperty property) : path_(std::move(path)), property_(property) {}

  const std::string& path() const { return path_; }
  AnimProperty property() const { return property_; }

  // Finds what is missing (the target below root, then its receiver) and records the rest value of
  // a newly found target. True when the binding can be written.
  bool resolve(GameObject& root);
  // The target object was found and is still there.
  bool hasTarget() const;
  // The target (and, for sprites and colours, its receiver) is still there.
  bool live() const;
  // Writes a sampled key to the target; nothing when not live.
  void write(const AnimKey& key) const;
  // Puts the property back to its rest value.
  void restore() const { write(rest_); }

  bool covered = false;  // animated by the current state (the animator's bookkeeping)

 private:
  enum class Receiver { None, SpriteHolder, Colored };
  void findReceiver(GameObject& target);
  AnimKey read() const;

  std::string path_;
  AnimProperty property_;
  Ref<GameObject> target_;
  Ref<Component> receiver_;
  Receiver kind_ = Receiver::None;
  AnimKey rest_;
};

}  // namespace snack
