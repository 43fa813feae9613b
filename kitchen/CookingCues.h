#pragma once
// What a frying item shows about its state while it lies in its slot, so that raw, done and
// about-to-burn read at a glance: the frying sign's bar fills over the raw phase, a done item
// gets a "ready" badge (and a ding), and during the last warningTime seconds before it burns a
// warning flashes over it (with one alarm beep). It only reads the FryableItem on its object;
// nothing here changes how the item fries, carries or scores.
//
// A cue is shown only while the item lies frying: carried, placed, burnt-proof or burnt, the
// ready badge and the warning are hidden.
#include "platform/core/component.h"

namespace snack {

class FryableItem;
struct AudioClip;

class CookingCues final : public Component {
 public:
  SNACK_COMPONENT(CookingCues)
  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;

  // Set by the template; each may be null.
  Ref<GameObject> readyCue;     // shown while done and lying in its slot, until the warning
  Ref<GameObject> burnWarning;  // flashes in the last warningTime seconds before burning
  Ref<GameObject> progressFill; // its x scale follows the raw phase, 0 to 1, from its left end
  float progressWidth = 0.56f;  // world width of the fill at full progress
  float warningTime = 2;        // seconds before burning
  float flashRate = 4;          // warning flashes per second
  const AudioClip* readySound = nullptr;
  const AudioClip* warningSound = nullptr;

 private:
  void showProgress(float progress);
  bool warningDue(const FryableItem& item) const;

  Ref<FryableItem> item_;
  bool wasDone_ = false;
  bool warned_ = false;
  float flashClock_ = 0;
};

}  // namespace snack
