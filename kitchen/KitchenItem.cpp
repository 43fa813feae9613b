#include "kitchen/KitchenItem.h"

#include <vector>

#include "kitchen/ProductDetails.h"
#include "menus/SoundManager.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/sprite_renderer.h"

namespace snack {

size_t itemCountInSlot(const GameObject& slot) {
  size_t count = 0;
  for (size_t i = 0; i < slot.childCount(); ++i)
    if (!slot.child(i)->destroyPending()) ++count;
  return count;
}

GameObject* firstItemInSlot(const GameObject& slot) {
  for (size_t i = 0; i < slot.childCount(); ++i)
    if (!slot.child(i)->destroyPending()) return slot.child(i);
  return nullptr;
}

void setSortingLayerOfItem(GameObject& item, const std::string& layer) {
  std::vector<SpriteRenderer*> sprites;
  item.getComponentsInChildren(sprites);
  for (SpriteRenderer* sprite : sprites) sprite->sortingLayer = layer;
}

Vec3 touchWorldPoint(Engine& engine, Ref<Camera>& camera) {
  if (!camera) camera = Camera::main(engine);
  if (!camera) return {};
  const Vec2 screen = engine.input().touchPosition();
  return camera->screenToWorld({screen.x, screen.y, 0});
}

bool baseItemOverlaps(const GameObject& baseItem, const Rect& area) {
  const auto* collider = baseItem.getComponent<PolygonCollider>();
  return collider && collider->bounds().overlaps(area);
}

void addPartToBaseItem(GameObject& baseItem, const std::string& suffix, const ProductDetails* part) {
  baseItem.setName(baseItem.name() + "_" + suffix);
  auto* product = baseItem.getComponent<ProductDetails>();
  if (!product || !part) return;
  product->ProductID += part->ProductID;
  product->ProductPrice += part->ProductPrice;
}

void playButtonClick() {
  if (SoundManager* sound = SoundManager::instance) sound->PlayEffect(sound->buttonClick);
}

}  // namespace snack
