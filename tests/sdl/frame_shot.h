#pragma once
// The next frame of a headless engine read back as a picture: stepped once (a headless frame is
// drawn when a picture is asked for), saved in the test folder under the running test's name and
// the given one, since parameterised cases run side by side and share that folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/test_scene.h"

namespace snack::test {

inline Picture nextFrameShot(Engine& engine, SdlBackend& backend, const std::string& name) {
  engine.step(1.0f / 60);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(test->name()) + "_" + name + ".png";
  std::replace(file.begin(), file.end(), '/', '_');
  const std::string path = (std::filesystem::path(testing::TempDir()) / file).string();
  std::string error;
  EXPECT_TRUE(backend.screenshot(engine, path, &error)) << error;
  return Picture::load(path);
}

}  // namespace snack::test
