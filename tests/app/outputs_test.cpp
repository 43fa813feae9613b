// The outputs the program is asked to write (a screenshot, the log, the printed store on standard
// output), on the real binary: each is checked through to its close, and one that cannot be
// written whole ends the run with exit status 1 and an error line, never with a false success
// or a program that waits for ever. Only regular files and terminals are written.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/support/child_process.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace {

namespace fs = std::filesystem;
using snack::Log;
using snack::test::BinaryRun;
using snack::test::RunOptions;
using snack::test::slurp;

class OutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = snack::test::freshTestDir("outputs_");
    std::ofstream(path("scene.json")) << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // A short headless run on the fixture scene with extra arguments; a run that blocks fails.
  BinaryRun run(const std::vector<std::string>& extra, RunOptions options = {}) const {
    std::vector<std::string> args = {"--headless", "--save", path("s.db"), "--scene", path("scene.json"),
                                     "--seconds", "0.1"};
    args.insert(args.end(), extra.begin(), extra.end());
    options.timeoutSeconds = 20;
    return snack::test::runBinary(args, dir_, options);
  }

  fs::path dir_;
};

TEST_F(OutputsTest, AnOutputThatIsNoRegularFileOrTerminalIsRefused) {
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  fs::create_directory(path("folder"));
  std::ofstream(path("replay.txt")) << "0.05 screenshot " << path("pipe") << "\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a screenshot to a device", {"--screenshot", "/dev/full"},
       "ERROR: cannot write screenshot /dev/full: it is a device, not a regular file or a terminal"},
      {"a screenshot to a pipe nobody reads", {"--screenshot", path("pipe")},
       "ERROR: cannot write screenshot " + path("pipe") + ": it is a pipe, not a regular file or a terminal"},
      {"a screenshot to a folder", {"--screenshot", path("folder")},
       "ERROR: cannot write screenshot " + path("folder") + ": it is a folder, not a regular file or a terminal"},
      {"a replay's screenshot to a pipe", {"--replay", path("replay.txt")},
       "ERROR: cannot write screenshot " + path("pipe") + ": it is a pipe, not a regular file or a terminal"},
      {"the log to a device", {"--log", "/dev/full"},
       "ERROR: cannot write log file /dev/full: it is a device, not a regular file or a terminal"},
      {"the log to a pipe nobody reads", {"--log", path("pipe")},
       "ERROR: cannot write log file " + path("pipe") + ": it is a pipe, not a regular file or a terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BinaryRun r = run(c.args);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(c.error + "\n"), std::string::npos) << r.out << r.err;
  }
  EXPECT_TRUE(fs::is_empty(path("folder")));
}

TEST_F(OutputsTest, ATerminalIsWritten) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string name = ptsname(terminal);
  // The few lines of the run fit in the terminal's buffer, read or not.
  const BinaryRun r = run({"--log", name});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  close(terminal);
}

TEST_F(OutputsTest, AStandardOutputThatCannotBeWrittenEndsTheRunWithOne) {
  RunOptions full;
  full.stdoutPath = "/dev/full";
  const BinaryRun r = run({"--set", "Coins=5", "--print-store"}, full);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ERROR: cannot write standard output: No space left on device\n");
}

// A disk that fills while the screenshot and the log are written: no cut-off picture takes the
// old one's place, and the log keeps what it holds.
TEST_F(OutputsTest, OnAFullDiskTheScreenshotAndTheLogFailAloud) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  const std::string shot = (disk / "shot.png").string(), log = (disk / "log.txt").string();
  const std::vector<std::string> lines = snack::test::linesFromChild(
      [&](Log& report) {
        std::ofstream(shot) << "the old picture";
        snack::test::fillDisk(disk, 0);
        const BinaryRun r = run({"--screenshot", shot, "--log", log});
        report.info("status " + std::to_string(r.status));
        for (const std::string& line : snack::test::linesOf(r.out))
          if (line.rfind("ERROR: ", 0) == 0) report.info(line);
        report.info(std::string("the old picture ") + (slurp(shot) == "the old picture" ? "stays" : "is gone"));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(disk)) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        for (const std::string& name : left) report.info("left: " + name);
      },
      snack::test::onSmallDisk(disk, 256 * 1024));
  if (const std::string why = snack::test::skipReason(lines); !why.empty()) GTEST_SKIP() << why;

  const std::vector<std::string> expected = {
      "status 1",
      "ERROR: cannot write screenshot " + shot + ": No space left on device",
      "ERROR: cannot write log file " + log + ": No space left on device",
      "the old picture stays",
      "left: filler",
      "left: log.txt",
      "left: shot.png",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
