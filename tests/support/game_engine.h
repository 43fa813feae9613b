#pragma once
// An engine set up as the game sets up its own, for tests that load the real scenes: the staged
// assets of the build, the log kept in memory and the game's components registered; the level
// parameters go back to their defaults when the test ends.
#include <gtest/gtest.h>

#include "game/registration.h"
#include "platform/engine/engine.h"

namespace snack::test {

inline EngineConfig builtAssets() {
  EngineConfig c;
  c.assetDir = SNACK_BINARY_DIR "/assets";
  return c;
}

template <class Param>
class GameEngineTest : public ::testing::TestWithParam<Param> {
 protected:
  GameEngineTest() : engine(builtAssets()) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }

  Engine engine;
};

}  // namespace snack::test
