#pragma once
// The frame renderer of runs that paint only on demand (headless): frames build no draw list.
//
// Design note. Drawing reads nothing but the scene's state, so the last frame's list can be
// built when a picture is asked for instead of every frame. Two things of a frame are gone by
// then and are kept at its drawing step: the overlay draws queued in it (the engine forgets them
// after drawing), and, when a scene load will replace the scene at the end of the frame, the
// whole list, built at once. Keeping the overlays reuses one vector, so frames allocate nothing.
#include <vector>

#include "platform/draw/frame_renderer.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/overlay.h"

namespace snack {

class DeferredFrame final : public FrameRenderer {
 public:
  // Frame step 9: keeps what the frame's list needs later (see the note).
  void render(ObjectHost& host) override;
  // The list of the last frame, built now unless it was built at its drawing step; before any
  // frame, the scene as it stands.
  const DrawList& lastFrame(ObjectHost& host);

 private:
  DrawList list_;
  std::vector<Overlay::Draw> overlays_;
  bool built_ = false;  // list_ is the last frame's
};

}  // namespace snack
