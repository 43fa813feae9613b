/*
 * Emits, moves and draws particles kept in one vector. update() turns frame time into a number of
 * particles due, emitOne() rolls the starting values of each, and simulate() then ages the whole
 * set, newborns included. appendTo() changes no particle: it derives size and colour from the
 * share of life used up. Restarting or stopping leaves live particles in place unless stop() is
 * told to clear them.
 */
#include "platform/draw/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/assets.h"
#include "platform/draw/camera.h"
#include "platform/draw/screen.h"
#include "platform/time/time.h"
#include "platform/core/game_object.h"

namespace snack {
namespace {

Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleSystem::fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("sortingLayer", sortingLayer);
  v.field("sortingOrder", sortingOrder);
  v.field("duration", duration);
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("maxParticles", maxParticles);
  v.field("burstCount", burstCount);
  v.field("rateOverTime", rateOverTime);
  v.field("startLifetime", startLifetime);
  v.field("startSpeed", startSpeed);
  v.field("startSize", startSize);
  v.field("startRotation", startRotation);
  v.field("angularVelocity", angularVelocity);
  v.field("direction", direction);
  v.field("spread", spread);
  v.field("shape", shape);
  v.field("radius", radius);
  v.field("boxSize", boxSize);
  v.field("gravity", gravity);
  v.field("startColor", startColor);
  v.field("endColor", endColor);
  v.field("endSizeFactor", endSizeFactor);
  v.field("simulationSpace", simulationSpace);
  v.field("drawOverUi", drawOverUi);
  v.field("overUiOrder", overUiOrder);
}

void ParticleSystem::awake() { particles_.reserve(size_t(std::max(maxParticles, 0))); }

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  playing_ = true;
  time_ = 0;
  // Dropping the fraction owed makes a restart count from zero; particles still alive from the
  // last run keep their places under the cap.
  emitDebt_ = 0;
  emit(burstCount);
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::emit(int count) {
  // Particles over the cap are dropped, not postponed, and a negative maxParticles counts as 0.
  for (int i = 0; i < count && particles_.size() < size_t(std::max(maxParticles, 0)); ++i) emitOne();
}

void ParticleSystem::emitOne() {
  Random& rnd = service<Random>();
  // An empty or inverted range yields min without taking a random number, so changing a range can
  // shift the later rolls of a seeded run.
  auto draw = [&](const FloatRange& r) { return r.max > r.min ? rnd.rangeFloat(r.min, r.max) : r.min; };
  Vec2 origin;
  if (shape == Circle) {
    // The square root spreads particles evenly over the disc's area: a roll of 0.25 lands at half
    // the radius, which encloses a quarter of the area. Without it they would crowd the centre.
    const float a = rnd.rangeFloat(0, 360), d = radius * std::sqrt(rnd.value());
    origin = rotate({d, 0}, a);
  } else if (shape == Box) {
    origin = {rnd.rangeFloat(-0.5f, 0.5f) * boxSize.x, rnd.rangeFloat(-0.5f, 0.5f) * boxSize.y};
  }
  float heading = direction + (spread > 0 ? rnd.rangeFloat(-spread, spread) : 0);
  Vec2 velocity = rotate({draw(startSpeed), 0}, heading);
  // World particles take the emitter's placement once, at birth. The velocity is only rotated, so
  // the emitter's scale moves the origin but not the speed.
  if (simulationSpace == World) {
    const GameObject& obj = gameObject();
    origin = obj.transformPoint(origin);
    velocity = rotate(velocity, obj.rotation());
  }
  Particle p;
  p.position = origin;
  p.velocity = velocity;
  // The floor keeps startLifetime above zero, because appendTo() divides by it.
  p.startLifetime = p.remainingLifetime = std::max(draw(startLifetime), 0.001f);
  p.size = draw(startSize);
  p.rotation = draw(startRotation);
  p.angularVelocity = draw(angularVelocity);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  for (Particle& p : particles_) {
    // Velocity changes before position, so a particle's first step already includes gravity.
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.remainingLifetime -= dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::update() {
  const float dt = service<Time>().deltaTime();
  // With no game time passing, nothing is emitted and nothing ages.
  if (dt <= 0) return;
  if (isEmitting()) {
    // Only the part of the frame inside the duration emits: a one-shot's last frame may overrun it.
    const float emitting = loop ? dt : std::min(dt, duration - time_);
    time_ += dt;
    emitDebt_ += rateOverTime * emitting;
    // Sums of frame times fall just short of whole particles (60 frames of 1/60 s are 0.9999997 s).
    const int due = int(emitDebt_ + 1e-4f);
    // The rounding allowance can leave the debt slightly below zero; carrying that on keeps the
    // long-run rate exact.
    emitDebt_ -= float(due);
    emit(due);
    if (loop && time_ >= duration && duration > 0) {
      // The remainder carries into the next round: duration 1 and time 1.02 continue at 0.02. The
      // check for a positive duration keeps fmod from dividing by zero.
      time_ = std::fmod(time_, duration);
      emit(burstCount);
    }
  }
  simulate(dt);
}

size_t ParticleSystem::getParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return out.size();
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, size_t count) {
  // Limiting count to both vectors means this call never adds or removes particles; those past
  // count stay as they were.
  count = std::min({count, in.size(), particles_.size()});
  std::copy_n(in.begin(), count, particles_.begin());
}

bool ParticleSystem::placeOverUi(DrawCommand& cmd, const Rect& view) const {
  const Vec2 span = view.size();
  if (span.x <= 0 || span.y <= 0) return false;
  // One factor from the widths serves both axes. A view 12 units wide on a 1536 pixel canvas gives
  // 128 pixels per unit, so a point 3 units below the view's top lands at y = 384.
  const float toCanvas = service<Screen>().canvasSize().x / span.x;
  cmd.center = {(cmd.center.x - view.min.x) * toCanvas, (view.max.y - cmd.center.y) * toCanvas};
  cmd.size = cmd.size * toCanvas;
  return true;
}

void ParticleSystem::appendTo(DrawList& list, const DrawContext& context) {
  const Camera* camera = drawOverUi ? Camera::main(host()) : nullptr;
  // Without a main camera there is no view to map onto the canvas, so nothing is drawn over the
  // UI.
  if (drawOverUi && !camera) return;
  const Rect view = camera ? camera->viewRect() : Rect{};
  const DrawPass pass = drawOverUi ? DrawPass::Screen : DrawPass::World;
  // Over the UI, overUiOrder takes the layer slot, where canvases put their sorting order;
  // sortingOrder then ranks systems that share it.
  const int layer = drawOverUi ? overUiOrder : sortingLayerIndex(host(), sortingLayer);
  const float aspect = sprite && sprite->height > 0 ? sprite->width / sprite->height : 1;
  for (const Particle& p : particles_) {
    // Runs from 0 at birth to 1 at death; the clamp covers lifetimes rewritten through
    // setParticles(). At 0.5 with endSizeFactor 0.5 the size is 0.75 of its start.
    const float life = 1 - std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const float size = p.size * lerp(1, endSizeFactor, life);
    DrawCommand& cmd = list.add(pass, layer, sortingOrder, gameObject().handle());
    // Local particles pass through the emitter's current transform each frame, which makes them
    // follow it; their size ignores its scale.
    cmd.center = simulationSpace == World ? p.position : context.world.apply(p.position);
    cmd.size = {size * aspect, size};
    cmd.rotation = p.rotation + (simulationSpace == World ? 0 : context.world.rotation);
    const Color tint = mix(Color{}, endColor, life);
    // The tint multiplies the particle's own colour, so one set through setParticles() still fades
    // towards endColor.
    cmd.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
    cmd.sprite = sprite;
    if (camera) placeOverUi(cmd, view);
  }
}

}  // namespace snack
