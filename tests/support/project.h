#pragma once
// The game's project settings (assets/project.json), for engine tests that use its sorting layers or
// scene catalogue without the rest of the assets.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/project_settings.h"

namespace snack::test {

inline ProjectSettings gameProject() {
  ProjectSettings p;
  std::string error;
  EXPECT_TRUE(p.loadFile(SNACK_SOURCE_DIR "/assets/project.json", &error)) << error;
  return p;
}

// A bare engine's config that runs the game's project.
inline EngineConfig withGameProject(EngineConfig c = {}) {
  c.project = gameProject();
  return c;
}

}  // namespace snack::test
