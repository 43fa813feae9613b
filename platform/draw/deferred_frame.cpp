/*
 * Puts off building a frame's draw list until lastFrame() asks for it; built_ makes repeated calls
 * reuse that list until render() marks it outdated or rebuilds it ahead of a scene load.
 */
#include "platform/draw/overlay.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/draw/deferred_frame.h"


namespace snack {

void DeferredFrame::render(ObjectHost& host) {
  built_ = host.services().get<SceneManager>().hasPendingLoad();
  if (built_) {
    buildDrawList(host, list_);
    return;
  }
  const std::vector<Overlay::Draw>& queued = host.services().get<Overlay>().queued();
  overlays_.assign(queued.begin(), queued.end());
}

const DrawList& DeferredFrame::lastFrame(ObjectHost& host) {
  if (!built_) buildDrawList(host, list_, overlays_);
  built_ = true;
  return list_;
}

}  // namespace snack
