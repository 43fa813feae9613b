// Every input the fuzzers found, and every input of a fault once fixed, kept under
// tests/fuzz/regressions/<target>/ and run through the fuzzed entry points in every build (the
// sanitizer build included), so a fault that returns is caught without a fuzzing run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_inputs.h"

namespace snack::fuzz {
namespace {

struct Target {
  const char* folder;
  int (*entry)(const uint8_t*, size_t);
};

class FuzzRegressions : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressions, EveryKeptInputRunsCleanly) {
  const std::filesystem::path dir = std::filesystem::path(SNACK_SOURCE_DIR "/tests/fuzz/regressions") / GetParam().folder;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  ASSERT_FALSE(files.empty()) << "no regression inputs in " << dir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions,
                         ::testing::Values(Target{"scene", sceneInput}, Target{"prefab", prefabInput},
                                           Target{"replay", replayInput}, Target{"command_line", commandLineInput},
                                           Target{"store", storeInput}, Target{"store_file", storeFileInput}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace snack::fuzz
