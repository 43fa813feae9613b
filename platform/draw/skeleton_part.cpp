/*
 * Draws and measures one part through the shared WorldSprite code, supplying its own color and its
 * object's handle, and changes the layer of a whole subtree by recursion.
 */
#include "platform/draw/skeleton_part.h"

#include "platform/core/game_object.h"

namespace snack {

Rect SkeletonPart::bounds() const { return boundsAt(gameObject()); }

void SkeletonPart::appendTo(DrawList& list, const DrawContext& context) {
  appendQuad(list, context, color_, gameObject().handle());
}

void setSortingLayer(GameObject& root, const std::string& layer) {
  for (auto& c : root.components())
    if (auto* part = c->as<SkeletonPart>()) part->sortingLayer = layer;
  for (size_t i = 0; i < root.childCount(); ++i) setSortingLayer(*root.child(i), layer);
}

}  // namespace snack
