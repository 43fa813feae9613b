#pragma once
// What the guided first order holds back while a newcomer follows it: the level clock stands
// until the guided order is served, and the items fried meanwhile never burn. The guide sets
// these (guide/GuidedFirstOrder.h); the countdown and the fryable items read them; the level
// resets them at its start.
namespace snack {

struct GuideHolds {
  bool clock = false;    // the countdown stands still
  bool burning = false;  // an item that starts frying now never burns

  void reset() { *this = GuideHolds(); }
};

}  // namespace snack
