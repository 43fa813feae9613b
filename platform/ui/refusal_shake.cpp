/*
 * Starts the shake tween on a button and keeps its id to hold back a second one.
 */
#include "platform/ui/refusal_shake.h"

#include "platform/time/tween.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"

namespace snack {

namespace {
constexpr float kAngle = 12;  // degrees at the first swing
constexpr int kSwings = 3;
constexpr float kTime = 0.45f;
}  // namespace

bool RefusalShake::start(ObjectHost& host, GameObject& button) {
  // A fresh owner holds 0, which is never a tween, so its first call gets through.
  if (host.services().get<Tweens>().isRunning(running_)) return false;
  running_ = host.services().get<Tweens>().shake(button, kAngle, kSwings, kTime).id();
  return true;
}

}  // namespace snack
