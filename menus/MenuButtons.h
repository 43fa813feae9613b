#pragma once
// What the menu screens do alike with their buttons: lock and unlock a button found by name, and
// the video button's rule (offered while the coin total is 5000 or less).
#include <string_view>

namespace snack {

class Engine;
class GameObject;

class MenuButtons {
 public:
  static constexpr int kVideoCoinLimit = 5000;

  // Sets the interactable flag of the button on the first active object of that name; an absent
  // object or one without a button changes nothing.
  static void setInteractable(Engine& engine, std::string_view name, bool interactable);
  // The same for the button on object; null changes nothing.
  static void setInteractable(GameObject* object, bool interactable);
  // True while the coin total ("Coins", default 0) is at most kVideoCoinLimit.
  static bool videoOffered(Engine& engine);
  // Shows videoButton when the video is offered and hides it otherwise; null does nothing.
  static void showVideoButton(Engine& engine, GameObject* videoButton);
};

}  // namespace snack
