#pragma once
// A note to the player over every screen for a few seconds: the short one near the bottom
// ("Opening the store…", prefab ui/toast.json) and the strip at the top that says progress cannot
// be saved (ui/save_notice.json). It catches no touch, so play goes on under it, and it lives in
// the persistent scene, so a scene change does not cut it short. A new note replaces one of the
// same prefab still on screen; the message goes into the Text of its child "Panel/Message".
#include <string>

#include "platform/core/component.h"

namespace snack {

class ObjectHost;

class Toast final : public Component {
 public:
  static constexpr const char* kPrefab = "ui/toast.json";
  static constexpr const char* kSaveNoticePrefab = "ui/save_notice.json";
  static constexpr const char* kMessagePath = "Panel/Message";

  SNACK_COMPONENT(Toast)
  void fields(FieldVisitor& v) override;
  void update() override;

  // Shows message (empty: the prefab's own) in a note built from prefab, in place of a note of the
  // same prefab still shown; an error line when the prefab cannot be built (the run goes on
  // without the note).
  static void show(ObjectHost& host, const std::string& message, const char* prefab = kPrefab);

  float seconds = 2.5f;  // real seconds on screen: a paused level does not hold it up

 private:
  float shown_ = 0;
};

}  // namespace snack
