#pragma once
// The cover that darkens and clears the screen around every scene change.
//
// A scene that holds a fader opens fully covered (a = 1) and clears at FadingSpeed of opacity a
// second; a transition sets FadingDirection to +1 and the cover darkens at the same rate. The
// cover is drawn in the overlay pass at Depth -1000, in front of all other interface drawing.
//
// The opacity moves with real frame time, not game time: a transition started from a paused
// level (time scale 0) must still darken, as its button's wait runs in real time too.
#include "platform/core/component.h"

namespace snack {

class Engine;

struct SpriteAsset;

class ScreenFader final : public Component {
 public:
  // The fader created last; every transition reaches the fader through it. Null when none is.
  static ScreenFader* instance(Engine& engine);

  SNACK_COMPONENT(ScreenFader)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onDestroy() override;
  // The cover step: moves the opacity one frame on and queues the cover's draw.
  void update() override;

  // Sets FadingDirection: -1 clears, +1 darkens.
  void sceneLoaded(int direction) { FadingDirection = direction; }

  const SpriteAsset* FadingTexture = nullptr;  // null: a plain dark cover
  float FadingSpeed = 0.8f;                    // opacity a second
  float a = 1;                                 // 0 clear .. 1 covered
  int Depth = -1000;                           // lower is drawn in front
  int FadingDirection = -1;
};

}  // namespace snack
