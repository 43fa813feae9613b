/*
 * Pulls an effect's particles towards the coin counter by rewriting their velocities each frame.
 * update copies the particles out, steers every copy and hands them back, as changes to the copies
 * have no effect on the system until then.
 */
#include "economy/CoinParticlesMover.h"

#include <cmath>

#include "level/MainScript.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"

namespace snack {

namespace {

constexpr float kPull = 10;

}  // namespace

void CoinParticlesMover::fields(FieldVisitor& v) { v.field("Target", Target); }

void CoinParticlesMover::awake() {
  p = gameObject().getComponent<ParticleSystem>();
  if (!p) engine().log().error(gameObject().name() + ": CoinParticlesMover has no ParticleSystem on its object");
  // Replaces a Target set in the scene; without a MainScript the scene's value stays.
  if (MainScript* main = MainScript::instance(engine())) Target = main->coinsDestinationPoint;
}

Vec2 CoinParticlesMover::steer(const Particle& particle, Vec2 target) {
  const float age = particle.startLifetime - particle.remainingLifetime;
  const Vec2 toTarget = target - particle.position;
  const float d = std::hypot(toTarget.x, toTarget.y);
  // At the target there is no direction, and 1 / d would divide by zero.
  if (d == 0) return {};
  const Vec2 direction = toTarget * (1 / d);
  // A particle aged 0.5 s and 2 units away moves at 0.5 * 2 * 10 = 10 units per second.
  return direction * (age * d * kPull);
}

void CoinParticlesMover::update() {
  if (!p || !Target) return;
  const Vec2 target = Target->position().xy();
  const size_t count = p->getParticles(particles);
  for (Particle& particle : particles) particle.velocity = steer(particle, target);
  p->setParticles(particles, count);
}

}  // namespace snack
