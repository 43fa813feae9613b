#pragma once
// What the menu screens remember for the run, across their scene loads.
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace snack {

struct MenuState {
  // The ad service has not yet been started from the main menu in this run.
  bool first = true;
  // Whether the back key may open the main menu's exit prompt (clear while the privacy panel is up).
  bool exitcheck = false;
  // The menu music from the latest visit of the main menu, kept across loads; empty before.
  Ref<GameObject> BgMusic;
};

}  // namespace snack
