#pragma once
// The notice a player sees the first time in a run that progress cannot be saved (a full disk,
// a read-only store, a store kept in memory): a strip over the top of every screen for a few
// seconds. It catches no touch, so play goes on under it, and it lives in the persistent scene,
// so a scene change does not cut it short. Its look is the prefab ui/save_notice.json.
#include "platform/core/component.h"

namespace snack {

class ObjectHost;

class SaveNotice final : public Component {
 public:
  static constexpr const char* kPrefab = "ui/save_notice.json";

  SNACK_COMPONENT(SaveNotice)
  void fields(FieldVisitor& v) override;
  void update() override;

  // Shows the notice from kPrefab over every scene; an error line when the prefab cannot be
  // built (the run goes on without it).
  static void show(ObjectHost& host);

  float seconds = 4;  // real seconds on screen: a paused level does not hold it up

 private:
  float shown_ = 0;
};

}  // namespace snack
