#pragma once
// Steers the live particles of its effect towards the coin counter: every frame each particle's
// velocity points at the target, with a speed that grows with the particle's age and shrinks with
// its distance. A particle just emitted, or one at the target, rests. Particles end by their own
// lifetime; the mover never removes one. The effect must simulate in world space, since the
// target's world position is compared with the particle positions.
#include <vector>

#include "platform/core/component.h"
#include "platform/draw/particle_system.h"

namespace snack {

class CoinParticlesMover final : public Component {
 public:
  SNACK_COMPONENT(CoinParticlesMover)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // The velocity that pulls a particle towards target.
  static Vec2 steer(const Particle& particle, Vec2 target);

  Ref<ParticleSystem> p;  // the effect on the same object, looked up when created
  std::vector<Particle> particles;  // copy of the live particles, refilled every frame
  Ref<GameObject> Target;  // set to MainScript.coinsDestinationPoint when created
};

}  // namespace snack
