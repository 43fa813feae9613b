#pragma once
// One function per sound. Effects return the raw take, with its own shape but not its level:
// the catalogue (soundgen.cpp) fades, levels and checks every one the same way.
#include "audio.h"

namespace snack::soundgen {

Mono buttonClick();
Mono popUp();
Mono cheer1();
Mono cheer2();
Mono cheer3();
Mono coinCollect();
Mono dustbin();
Mono saucePour();
Mono refuseNo();
Mono starPop();
Mono foodReady();
Mono burnWarning();
Mono splashChime();
Mono menuWhoosh();
Mono purchase();
Mono powerUp();
Mono adOpen();
Mono adReward();
// Loops: one exact period each.
Mono blender();
Mono sizzle();

// Stereo loops, a whole number of bars long.
Audio musicMenu();
Audio musicLevel();

}  // namespace snack::soundgen
