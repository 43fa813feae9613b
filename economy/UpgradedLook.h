#pragma once
// The richer drawing an item gets with its bought price upgrade: a thicker patty, a glossier
// glaze. It sits beside the item's ProductDetails (on the item template or the ingredient source)
// and lists every sprite that shows that item: the template's own, the part child a base item
// shows once the item is added to it, the fryable shapes, the look of a carried portion. The
// area's applier calls showUpgraded() with the price change; nothing else does, so a flag that is
// not set leaves the scene's look.
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace snack {

class SpriteRenderer;
struct SpriteAsset;

// A sprite the upgrade replaced, and what replaced it.
using SpriteChange = std::pair<const SpriteAsset*, const SpriteAsset*>;

// One sprite to replace: renderer shows sprite from then on.
struct LookSwap {
  Ref<SpriteRenderer> renderer;
  const SpriteAsset* sprite = nullptr;

  void fields(FieldVisitor& v);
};

class UpgradedLook final : public Component {
 public:
  SNACK_COMPONENT(UpgradedLook)
  void fields(FieldVisitor& v) override;

  // Puts every upgraded sprite in place and returns the sprites it replaced, each with its
  // upgraded one, so that pictures of the item elsewhere (the order icons) can follow. Works on
  // inactive templates, so every copy made afterwards carries the upgraded look; a second call
  // changes nothing more and returns nothing.
  std::vector<SpriteChange> showUpgraded();

  std::vector<LookSwap> sprites;
  // For a fryable item on this object (FryableItem): its three states; null keeps the scene's.
  const SpriteAsset* uncookedShape = nullptr;
  const SpriteAsset* bakedShape = nullptr;
  const SpriteAsset* overcookedShape = nullptr;
  // For an ingredient source on this object (ItemGeneratorAndAttacher): the carried portion.
  const SpriteAsset* objectLook = nullptr;
};

}  // namespace snack
