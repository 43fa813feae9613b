/*
 * Postpones building the draw list until lastFrame() asks for it, unless a pending scene load
 * forces render() to build it at once.
 */
#include "platform/draw/deferred_frame.h"

#include "platform/scene/scene_manager.h"

namespace snack {

void DeferredFrame::render(Engine& engine) {
  built_ = engine.scenes().hasPendingLoad();
  if (built_) {
    buildDrawList(engine, list_);
    return;
  }
  const std::vector<Overlay::Draw>& queued = engine.overlay().queued();
  overlays_.assign(queued.begin(), queued.end());
}

const DrawList& DeferredFrame::lastFrame(Engine& engine) {
  if (!built_) buildDrawList(engine, list_, overlays_);
  // Further calls reuse the list until the next render().
  built_ = true;
  return list_;
}

}  // namespace snack
