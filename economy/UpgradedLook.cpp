/*
 * Puts upgraded sprites in place of an item's old ones and gathers the old and new pairs for the
 * caller. One call goes through the listed renderers, then the fryable shapes, then the carried
 * look. A component missing from the object is skipped.
 */
#include "economy/UpgradedLook.h"

#include "kitchen/FryableItem.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "platform/core/game_object.h"
#include "platform/draw/sprite_renderer.h"

namespace snack {

namespace {

// Changes the slot itself through the reference. A slot that was null is filled but adds no pair,
// as there is no old sprite to match.
void replace(const SpriteAsset*& slot, const SpriteAsset* upgraded, std::vector<SpriteChange>& changes) {
  if (!upgraded || slot == upgraded) return;
  if (slot) changes.emplace_back(slot, upgraded);
  slot = upgraded;
}

}  // namespace

void LookSwap::fields(FieldVisitor& v) {
  v.field("renderer", renderer);
  v.field("sprite", sprite);
}

void UpgradedLook::fields(FieldVisitor& v) {
  v.field("sprites", sprites);
  v.field("uncookedShape", uncookedShape);
  v.field("bakedShape", bakedShape);
  v.field("overcookedShape", overcookedShape);
  v.field("objectLook", objectLook);
}

std::vector<SpriteChange> UpgradedLook::showUpgraded() {
  std::vector<SpriteChange> changes;
  for (LookSwap& swap : sprites)
    if (SpriteRenderer* renderer = swap.renderer.get()) replace(renderer->sprite, swap.sprite, changes);
  if (auto* fryable = gameObject().getComponent<FryableItem>()) {
    // The template shows its raw look until a copy of it fries.
    if (SpriteRenderer* renderer = gameObject().getComponent<SpriteRenderer>();
        renderer && renderer->sprite == fryable->uncookedShape)
      replace(renderer->sprite, uncookedShape, changes);
    // Must follow the renderer check above, which compares with the old raw shape; done first, the
    // template could keep its old drawing.
    replace(fryable->uncookedShape, uncookedShape, changes);
    replace(fryable->bakedShape, bakedShape, changes);
    replace(fryable->overcookedShape, overcookedShape, changes);
  }
  if (auto* source = gameObject().getComponent<ItemGeneratorAndAttacher>())
    replace(source->objectLook, objectLook, changes);
  return changes;
}

}  // namespace snack
