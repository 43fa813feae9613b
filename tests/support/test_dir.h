#pragma once
// A scratch folder of the running test, empty at the start: under the test temporary folder,
// named by prefix, the test's name ('/' of parameterised names as '_') and the process id.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace snack::test {

inline std::filesystem::path freshTestDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = prefix + info->name() + "_" + std::to_string(getpid());
  for (char& c : leaf)
    if (c == '/') c = '_';
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / leaf;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace snack::test
