#pragma once
// A locked button answers a tap: while its padlock shows, a press on it (refused, since the
// button is not interactable) shakes the padlock and plays a short "no". A level badge or an area
// card that is merely busy (not interactable after its own click) stays quiet, as its padlock is
// hidden then.
#include "platform/core/component.h"
#include "platform/ui/refusal_shake.h"

namespace snack {

class AudioSource;
struct AudioClip;

class LockedTapAnswer final : public Component {
 public:
  SNACK_COMPONENT(LockedTapAnswer)
  void fields(FieldVisitor& v) override;
  // Registers the answer as a refused listener of this object's button.
  void start() override;

  Ref<GameObject> padlock;
  Ref<AudioSource> audioSource;  // may be null: a silent shake
  const AudioClip* sound = nullptr;

 private:
  void answer();

  RefusalShake shake_;
};

}  // namespace snack
