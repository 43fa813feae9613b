#pragma once
// Anything that shows one sprite which an animation may swap: world sprites, skeleton parts and
// UI images.
namespace snack {

struct SpriteAsset;

class SpriteHolder {
 public:
  virtual ~SpriteHolder() = default;
  // The shown sprite, to read or to replace; may be null.
  virtual const SpriteAsset*& heldSprite() = 0;
};

}  // namespace snack
