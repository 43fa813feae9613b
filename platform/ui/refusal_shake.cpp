#include "platform/ui/refusal_shake.h"

#include "platform/engine/engine.h"

namespace snack {

namespace {
constexpr float kAngle = 12;  // degrees at the first swing
constexpr int kSwings = 3;
constexpr float kTime = 0.45f;
}  // namespace

bool RefusalShake::start(Engine& engine, GameObject& button) {
  if (engine.tweens().isRunning(running_)) return false;
  running_ = engine.tweens().shake(button, kAngle, kSwings, kTime).id();
  return true;
}

}  // namespace snack
