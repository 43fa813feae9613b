#pragma once
// A scratch folder of the running test, empty at the start: under the test temporary folder,
// named by prefix, the test's name ('/' of parameterised names as '_') and the process id. The
// folders a test program made are removed when it exits, so runs leave nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace snack::test {

struct MadeTestDirs {
  std::vector<std::filesystem::path> dirs;
  ~MadeTestDirs() {
    std::error_code ignored;
    for (const auto& dir : dirs) std::filesystem::remove_all(dir, ignored);
  }
};

inline MadeTestDirs& madeTestDirs() {
  static MadeTestDirs made;
  return made;
}

inline std::filesystem::path freshTestDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = prefix + info->name() + "_" + std::to_string(getpid());
  for (char& c : leaf)
    if (c == '/') c = '_';
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / leaf;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  madeTestDirs().dirs.push_back(dir);
  return dir;
}

}  // namespace snack::test
