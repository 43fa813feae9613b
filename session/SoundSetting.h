#pragma once
// The player's sound setting, one integer of the store: "SoundStatus" 1 = on, 0 = off; absent
// reads as on, and any value but 0 counts as on. It drives the engine's global volume, which
// scales every sound, music included. The pause page's and the main menu's sound buttons and the
// level start all go through here.
namespace snack {

class Engine;

class SoundSetting {
 public:
  static constexpr const char* kKey = "SoundStatus";

  // True unless the store holds 0 under kKey.
  static bool isOn(Engine& engine);
  // Stores the setting (1 or 0) and sets the global volume to match (1 or 0).
  static void set(Engine& engine, bool on);
  // Sets the global volume from the stored setting; stores nothing.
  static void apply(Engine& engine);
};

}  // namespace snack
