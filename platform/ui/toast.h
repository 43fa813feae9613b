#pragma once
// A short note to the player over every screen for a few seconds ("Opening the store…"): a strip
// near the bottom that catches no touch, kept in the persistent scene so that a scene change does
// not cut it short. A new note replaces the one on screen. Its look is the prefab ui/toast.json;
// the message goes into the Text of its child "Panel/Message".
#include <string>

#include "platform/core/component.h"

namespace snack {

class ObjectHost;

class Toast final : public Component {
 public:
  static constexpr const char* kPrefab = "ui/toast.json";
  static constexpr const char* kMessagePath = "Panel/Message";

  SNACK_COMPONENT(Toast)
  void fields(FieldVisitor& v) override;
  void update() override;

  // Shows message in a note built from kPrefab, in place of any note still shown; an error line
  // when the prefab cannot be built (the run goes on without the note).
  static void show(ObjectHost& host, const std::string& message);

  float seconds = 2.5f;  // real seconds on screen: a paused level does not hold it up

 private:
  float shown_ = 0;
};

}  // namespace snack
