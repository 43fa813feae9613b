// What a desktop expects of the game, without a window: links open in the browser without its
// chatter, the sound library's complaints stay off standard error, and the window's remembered
// size is fitted to the display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/window_memory.h"
#include "platform/store/store.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

// Sends this process's standard output and error to files while it lives, and restores them.
class CapturedOutput {
 public:
  explicit CapturedOutput(const fs::path& dir) : out_(dir / "out.txt"), err_(dir / "err.txt") {
    fflush(stdout);
    fflush(stderr);
    savedOut_ = dup(STDOUT_FILENO);
    savedErr_ = dup(STDERR_FILENO);
    redirect(STDOUT_FILENO, out_);
    redirect(STDERR_FILENO, err_);
  }
  ~CapturedOutput() { restore(); }
  // Restores the streams; what they received, as text.
  std::string out() {
    restore();
    return test::slurp(out_);
  }
  std::string err() {
    restore();
    return test::slurp(err_);
  }

 private:
  static void redirect(int fd, const fs::path& file) {
    const int f = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(f, fd);
    close(f);
  }
  void restore() {
    if (savedOut_ < 0) return;
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut_, STDOUT_FILENO);
    dup2(savedErr_, STDERR_FILENO);
    close(savedOut_);
    close(savedErr_);
    savedOut_ = savedErr_ = -1;
  }
  fs::path out_, err_;
  int savedOut_ = -1, savedErr_ = -1;
};

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() : dir(test::freshTestDir("desktop_")) {}
  ~DesktopTest() override {
    if (path_) setenv("PATH", path_->c_str(), 1);
    fs::remove_all(dir);
  }
  // Puts a stand-in xdg-open (a shell script with this body) first on PATH; null: no xdg-open.
  void fakeOpener(const char* body) {
    if (!path_) path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    if (body) {
      std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << body;
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    // With a stand-in, the usual tools stay reachable behind it; without, nothing is on PATH.
    setenv("PATH", (body ? bin.string() + ":" + *path_ : bin.string()).c_str(), 1);
  }
  // Waits up to ten seconds for a file the detached opener writes.
  static std::string awaitFile(const fs::path& file) {
    for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the writer finishes its line
    return test::slurp(file);
  }
  fs::path dir;

 private:
  std::optional<std::string> path_;
};

// The opener gets the link and nothing of the game: its output goes nowhere, and the game's own
// files (the store, the display) stay closed to it. The game does not wait for it.
TEST_F(DesktopTest, ALinkOpensInTheBrowserWithItsOutputDiscarded) {
  const fs::path seen = dir / "seen.txt";
  fakeOpener(("echo browser noise; echo more noise >&2; sleep 1; ls /proc/$$/fd > " + (dir / "fds.tmp").string() +
              "; echo \"$1\" > " + (dir / "url.tmp").string() + "; mv " + (dir / "fds.tmp").string() + " " +
              (dir / "fds.txt").string() + "; mv " + (dir / "url.tmp").string() + " " + seen.string() + "\n")
                 .c_str());
  const int marker = dup2(open("/dev/null", O_RDONLY), 77);  // stands for the game's open files
  ASSERT_EQ(marker, 77);
  CapturedOutput output(dir);
  const bool opened = LinkOpener::open("https://example.org/store?id=a&b");
  const bool finishedFirst = fs::exists(seen);
  close(marker);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(finishedFirst) << "the game went on while the opener was still busy";
  EXPECT_EQ(awaitFile(seen), "https://example.org/store?id=a&b\n");
  EXPECT_EQ(output.out(), "");
  EXPECT_EQ(output.err(), "");
  const std::string fds = test::slurp(dir / "fds.txt");
  EXPECT_EQ(fds.find("77"), std::string::npos) << fds;
}

TEST_F(DesktopTest, WithoutAnOpenerNothingOpens) {
  fakeOpener(nullptr);
  EXPECT_EQ(LinkOpener::desktopOpener(), "");
  EXPECT_FALSE(LinkOpener::open("https://example.org"));
}

// A machine without that sound device: ALSA's complaint goes into the one log line of the silent
// start, and standard error stays empty.
TEST_F(DesktopTest, TheSoundLibrarysComplaintsStayOffStandardError) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no-such-device", 1);
  EngineConfig config;
  config.assetDir = SNACK_SOURCE_DIR "/tests/fixtures";
  Engine engine(config);
  engine.log().keepInMemory(true);
  CapturedOutput output(dir);
  {
    SdlAudioOutput audio(engine.assets(), engine.log());
    EXPECT_FALSE(audio.active());
  }
  const std::string err = output.err();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("AUDIODEV");
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  ASSERT_EQ(engine.log().lines().size(), 1u);
  const std::string& line = engine.log().lines()[0];
  if (line.find("ALSA") == std::string::npos) GTEST_SKIP() << "no ALSA in this SDL: " << line;
  EXPECT_EQ(line.rfind("no audio device (", 0), 0u) << line;
  EXPECT_NE(line.find("no-such-device"), std::string::npos) << "the sound library's word is kept: " << line;
  EXPECT_TRUE(line.ends_with("): running silent")) << line;
}

// The remembered size, fitted: within the display and above the window's minimum; no size or a
// value that cannot be one opens at the default.
TEST_F(DesktopTest, TheRememberedWindowSizeIsFittedToTheDisplay) {
  struct Case {
    int width, height;  // stored; 0: absent
    WindowSize display;
    WindowSize opened;
  };
  const WindowSize fallback{1152, 768}, minimum{320, 213};
  const Case cases[] = {
      {0, 0, {1920, 1080}, {1152, 768}},     // first run
      {1400, 900, {1920, 1080}, {1400, 900}},  // as it closed
      {2500, 1600, {1920, 1080}, {1920, 1080}},  // from a larger monitor
      {1400, 900, {1024, 600}, {1024, 600}},   // the default would not fit either
      {100, 50, {1920, 1080}, {320, 213}},     // below the minimum
      {-5, 700, {1920, 1080}, {1152, 768}},    // not a size
      {1400, 900, {0, 0}, {1400, 900}},        // display unknown
  };
  for (const Case& c : cases) {
    Log log;
    Store store(":memory:", log);
    if (c.width) store.setInt(WindowMemory::kWidthKey, c.width);
    if (c.height) store.setInt(WindowMemory::kHeightKey, c.height);
    EXPECT_EQ(WindowMemory::restore(store, fallback, minimum, c.display), c.opened) << c.width << "x" << c.height;
  }
  Log log;
  Store store(":memory:", log);
  WindowMemory::remember(store, {0, 0});
  EXPECT_FALSE(store.hasKey(WindowMemory::kWidthKey)) << "a window that never had a size";
  WindowMemory::remember(store, {1000, 700});
  EXPECT_EQ(WindowMemory::restore(store, fallback, minimum, {1920, 1080}), (WindowSize{1000, 700}));
}

}  // namespace
}  // namespace snack
