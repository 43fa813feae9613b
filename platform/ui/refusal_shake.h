#pragma once
// The answer to a press that cannot be granted (an upgrade the coins do not reach, a locked
// level): the button, or its padlock, shakes, so the press does not look lost. One shake at a
// time per owner; the caller plays its own "no" when start() says a shake began.
#include "platform/time/tween.h"

namespace snack {

class ObjectHost;
class GameObject;

class RefusalShake {
 public:
  // Shakes button unless this owner's last shake still runs; true when a shake began.
  bool start(ObjectHost& host, GameObject& button);

 private:
  TweenId running_ = 0;
};

}  // namespace snack
