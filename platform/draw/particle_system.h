#pragma once
// Particle effects: emission, simulation on game time, drawing, and access to the live particles.
//
// A system emits while it plays: a burst when it starts, then `rateOverTime` particles a second,
// for `duration` seconds (again and again when it loops). Each particle leaves the emitter's shape
// with a speed, lifetime, size and rotation drawn from their ranges, falls under gravity, and dies
// when its lifetime runs out. With simulationSpace World the particles live in world coordinates
// and stay where they are when the emitter moves (coin particles steered to the counter need
// that); with Local they ride along with the emitter. All randomness comes from the engine's
// source, so a seeded run repeats. Storage is reserved for maxParticles once: a frame allocates
// nothing.
#include <vector>

#include "platform/core/colored.h"
#include "platform/core/component.h"
#include "platform/draw/draw_list.h"

namespace snack {

struct SpriteAsset;

struct Particle {
  Vec2 position;  // world or emitter-local, as the system simulates
  Vec2 velocity;  // units per second
  float startLifetime = 1;
  float remainingLifetime = 1;
  float size = 0.2f;  // world units: the height; the width follows the sprite's aspect
  float rotation = 0;
  float angularVelocity = 0;  // degrees per second
  Color color;
};

struct FloatRange {
  float min = 0, max = 0;
  void fields(FieldVisitor& v) {
    v.field("min", min);
    v.field("max", max);
  }
};

class ParticleSystem final : public Component, public Drawable {
 public:
  enum Space { Local = 0, World = 1 };
  enum Shape { Point = 0, Circle = 1, Box = 2 };

  SNACK_COMPONENT(ParticleSystem)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void update() override;
  void appendTo(DrawList& list, const DrawContext& context) override;

  const SpriteAsset* sprite = nullptr;  // null: plain squares of the colour
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  float duration = 1;
  bool loop = false;
  bool playOnAwake = false;
  int maxParticles = 100;
  int burstCount = 0;       // emitted at once when the system starts (and at each loop)
  float rateOverTime = 10;  // particles per second while emitting
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{1, 2};
  FloatRange startSize{0.2f, 0.2f};
  FloatRange startRotation{0, 0};
  FloatRange angularVelocity{0, 0};
  float direction = 90;  // degrees, 90 is up
  float spread = 30;     // degrees either side of direction
  int shape = Point;
  float radius = 0.5f;  // Circle
  Vec2 boxSize{1, 1};   // Box
  float gravity = 0;    // world units per second squared, downwards
  Color startColor;
  Color endColor{1, 1, 1, 0};  // tint reached at the end of a particle's life; alpha 0 fades out
  float endSizeFactor = 1;     // size at the end of life, as a factor of the start size
  int simulationSpace = World;
  // Drawn over the UI (a win's coin rain falls in front of the result page), at this order among
  // the screen canvases; otherwise in the world by sorting layer and order.
  bool drawOverUi = false;
  int overUiOrder = 100;

  // Starts (or restarts) emitting.
  void play();
  // Stops emitting; live particles go on until their lifetime ends. With clear, they go at once.
  void stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (loop || time_ < duration); }
  size_t particleCount() const { return particles_.size(); }

  // Copies the live particles into out (resized to the live count); returns the count.
  size_t getParticles(std::vector<Particle>& out) const;
  // Replaces the first count live particles with these (count at most the live count).
  void setParticles(const std::vector<Particle>& in, size_t count);

 private:
  void emit(int count);
  void emitOne();
  void simulate(float dt);
  // Where a particle's quad lands: world units, or canvas pixels when drawn over the UI.
  bool placeOverUi(DrawCommand& cmd, const Rect& view) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace snack
