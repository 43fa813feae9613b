#pragma once
// Shows the player that a power-up holds: while the level's flag of that power-up is set, mark
// is shown (a small shield on a pan or over the oil) and tinted takes tint (a patience bar turned
// ice blue, frozen). When the flag is not set, mark is hidden and tinted keeps its own colour.
// The flags go from false to true once per level, on the starting page, and never back.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snack {

class Engine;

class Image;

enum class PowerUp { ThreeCustomers, BurnProofer, TimeStopper };

class PowerUpMark final : public Component {
 public:
  SNACK_COMPONENT(PowerUpMark)
  void fields(FieldVisitor& v) override;
  void onEnable() override { update(); }
  void update() override;

  // True while the loaded level's flag of powerUp is set.
  static bool inForce(Engine& engine, PowerUp powerUp);

  PowerUp powerUp = PowerUp::BurnProofer;
  Ref<GameObject> mark;  // optional; shown while in force
  Ref<Image> tinted;     // optional; coloured tint while in force
  Color tint{0.55f, 0.82f, 1.0f, 1};
};

}  // namespace snack
