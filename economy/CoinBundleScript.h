#pragma once
// The coins a served customer leaves on its seat. A touch collects them: the pile disappears, the
// seat is freed, the coins count one per step into the level's coin counter while particles fly
// to it, and then the customer queue is asked for the next customers.
//
// The bundle keeps its seat taken (it is the seat's child) until the touch; it never returns to
// an earlier state, and one without its children "CoinsStack" and "CoinsPS" reports it when
// created and ignores touches.
#include "platform/core/component.h"
#include "platform/time/routine.h"

namespace snack {

class AudioSource;
class Log;
class ParticleSystem;
struct AudioClip;

class CoinBundleScript final : public Component {
 public:
  SNACK_COMPONENT(CoinBundleScript)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onTouchDown() override;

  // Counts ValueToAdd coins into the coin counter, asks the queue for customers, then removes the
  // bundle. Started by the touch on the bundle itself.
  Routine Finalizer();

  // Reports, by name, a bundle object that lacks a part the collection needs; true when complete.
  static bool checkBundle(const GameObject& bundle, Log& log);

  // Written by the customer that drops the bundle, before the first touch.
  int ValueToAdd = 0;
  // Set by the scene.
  Ref<AudioSource> coinsAudioSource;
  const AudioClip* coinSound = nullptr;

  // Looked up when created: the children "CoinsStack" and "CoinsPS".
  Ref<GameObject> coinStack;
  Ref<ParticleSystem> myParticleSystem;

 private:
  bool inert_ = false;
  bool collected_ = false;
};

}  // namespace snack
