// The real snackstand binary, run as a subprocess: exit status, standard output and error.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace {

using Result = snack::test::BinaryRun;
using snack::test::slurp;

// Runs the game binary as a separate process and checks its exit status and both output streams as
// a caller would see them. Each test starts with a directory of its own holding a small scene,
// writes whatever further files it needs there, and passes their paths to run(). Status 0 stands
// for a normal end, 1 for progress that could not be saved, and 2 for arguments, scenes or replays
// that cannot be used. Faults in the arguments or the replay text arrive on standard error, while
// faults met after that appear as "ERROR: " lines on standard output.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = snack::test::freshTestDir("cli_");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a subprocess opens it.
    std::ofstream(path("scene.json")) << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Button", "position": [1, 2], "components": [{"type": "BoxCollider"}]}]})";
  }

  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The name must be relative: with operator/, an absolute name would replace dir_ and point
  // outside the test's directory.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the binary with args (no shell, so no quoting), its output captured in files.
  Result run(std::vector<std::string> args) const { return snack::test::runBinary(std::move(args), dir_); }

  std::filesystem::path dir_;
};

// With no newline in the text, find gives npos and substr returns the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(CliTest, SetKeysArePrintedSortedOnExit) {
  // The keys are set out of order on purpose, and the quote in a'b would end a string literal if a
  // key were pasted into SQL text.
  const Result r = run({"--headless", "--save", path("s.db"), "--scene", path("scene.json"), "--set", "Coins=-7",
                        "--set", "a'b=3", "--set", "Zed=1", "--set", "A=2", "--print-store", "--seconds", "0.1"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The order is by byte value, so upper case comes before lower case: A, Coins, Zed, then a'b.
  EXPECT_EQ(r.out, "A=2\nCoins=-7\nZed=1\na'b=3\n");
  EXPECT_EQ(r.err, "");
  // The store is the file: a second run sees the keys without setting them.
  const Result again = run({"--headless", "--save", path("s.db"), "--print-store", "--seconds", "0"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, r.out);
}

// One line per key, whatever the key holds: a newline or backslash in a key is escaped.
TEST_F(CliTest, PrintedKeysAreEscaped) {
  const Result r = run({"--headless", "--save", path("s.db"), "--set", "two\nlines=1", "--set", "back\\slash=2",
                        "--set", "ctl\x01tab\t=3", "--set", "bin\xff\x1b=4", "--set", "caf\xc3\xa9=5", "--set",
                        "cr\rkey=6", "--print-store", "--seconds", "0"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "back\\\\slash=2\nbin\\xff\\x1b=4\ncaf\xc3\xa9=5\ncr\\rkey=6\nctl\\x01tab\\t=3\ntwo\\nlines=1\n");
}

// Progress that cannot be saved: the player is told once, play goes on, and the run does not
// end as a success. Another program's database stands for any store that cannot take writes.
TEST_F(CliTest, ARunWhoseProgressCannotBeSavedSaysSoAndExitsOne) {
  const std::string foreign = path("other.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(t TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  // The connection is closed before the run, so the binary meets a finished file that no one else
  // holds open.
  sqlite3_close(db);
  // Two writes to the same key make the later one, 6, the value that must survive in memory and be
  // printed at the end.
  const Result r = run({"--headless", "--save", foreign, "--scene", path("scene.json"), "--set", "Coins=5",
                        "--set", "Coins=6", "--print-store", "--seconds", "0.5"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("ERROR: store " + foreign + " is another program's database"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("remove or move that file"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Coins=6"), std::string::npos) << "play went on with the value in memory";
  EXPECT_EQ(r.out.find("cannot show the notice"), std::string::npos) << r.out;
}

TEST_F(CliTest, BadArgumentsExitTwoWithAReasonAndTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--nonsense"}, "snackstand: unknown option '--nonsense'"},
      {{"--headless", "--set", "Coins=lots"},
       "snackstand: --set 'Coins=lots': the value 'lots' is not a 32-bit integer"},
      {{"--params", "1,2"},
       "snackstand: --params '1,2': expected four integers C,T,S,N (customers, target score, seconds, level)"},
      {{"--seconds"}, "snackstand: --seconds needs a value"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.reason;
    // Comparing the whole first line proves that the reason comes before the usage and that
    // nothing is appended to it.
    EXPECT_EQ(firstLine(r.err), c.reason);
    // The leading newline in the search demands that the usage starts on a line of its own after
    // the reason.
    EXPECT_NE(r.err.find("\nusage: snackstand"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
}

// Without --save the store is progress.db in the per-user data folder, made when missing.
TEST_F(CliTest, TheStoreDefaultsToTheDataFolder) {
  snack::test::RunOptions home;
  home.env = {"HOME=" + dir_.string()};
  home.unset = {"XDG_DATA_HOME"};
  const Result r = snack::test::runBinary({"--headless", "--set", "Coins=3", "--seconds", "0"}, dir_, home);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string store = (dir_ / ".local/share/SnackStand/SnackStand/progress.db").string();
  EXPECT_TRUE(std::filesystem::is_regular_file(store));
  const Result again = run({"--headless", "--save", store, "--print-store", "--seconds", "0"});
  EXPECT_EQ(again.out, "Coins=3\n");
}

TEST_F(CliTest, HelpPrintsTheUsage) {
  const Result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Help that was asked for goes to standard output, unlike the usage printed after a bad
  // argument, which goes to standard error.
  EXPECT_TRUE(r.out.starts_with("usage: snackstand"));
}

TEST_F(CliTest, ZeroSecondsLoadsNoScene) {
  // The scene does not exist: loading it would fail, so exit 0 shows nothing was loaded.
  const Result r = run({"--headless", "--save", path("s.db"), "--scene", path("missing.json"), "--set", "k=1",
                        "--print-store", "--seconds", "0"});
  EXPECT_EQ(r.status, 0) << r.out;
  // The key is set and printed all the same, so the store is handled even in a run without a
  // scene.
  EXPECT_EQ(r.out, "k=1\n");
}

// Without a display SDL would draw the window into memory and the game would play unseen: a run
// without --headless stops at once with exit 1 and says how to play instead (--seconds only bounds
// a run that would otherwise go on).
TEST_F(CliTest, WithoutADisplayAWindowedRunSaysHowToPlayAndExitsOne) {
  for (const char* driver : {"offscreen", "dummy"}) {
    const Result r = snack::test::runBinary({"--save", path("s.db"), "--scene", path("scene.json"), "--seconds", "30"},
                                            dir_, {std::string("SDL_VIDEODRIVER=") + driver});
    EXPECT_EQ(r.status, 1) << driver << r.out << r.err;
    EXPECT_NE(r.out.find(std::string("ERROR: no display for a window: SDL's video driver is \"") + driver), std::string::npos)
        << r.out;
    for (const char* way : {"desktop session", "xvfb-run", "--headless"})
      EXPECT_NE(r.out.find(way), std::string::npos) << way << " in " << r.out;
    EXPECT_EQ(r.err, "") << driver;
  }
}

TEST_F(CliTest, ASceneThatFailsToLoadExitsTwoWithTheLoadersMessage) {
  std::ofstream(path("bad.json")) << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})";
  // Three different failures: a file that is not there, a readable file that names an unknown
  // component type, and a bare name instead of a path.
  for (const std::string& scene : {path("missing.json"), path("bad.json"), std::string("NotInTheCatalogue")}) {
    const Result r = run({"--headless", "--save", path("s.db"), "--scene", scene, "--seconds", "1"});
    EXPECT_EQ(r.status, 2) << scene;
    EXPECT_NE(r.out.find("ERROR: "), std::string::npos) << scene;
    // The first newline must be the last character, which means exactly one line. For empty output
    // both sides equal npos, so the search for "ERROR: " above is needed as well.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
  }
}

// --level plays a map's badge as a tap would hand it over, but straight into its gameplay scene.
TEST_F(CliTest, ALevelOfAMapStartsItsGameplaySceneWithItsOrderMenu) {
  const Result r = run({"--headless", "--save", path("s.db"), "--level", "4.0.BurgerSelectionScene:1", "--seconds", "5"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("------------- Game is in the starting state ---------------"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ERROR: "), std::string::npos) << r.out;
}

TEST_F(CliTest, ALevelNoMapHoldsExitsTwoNamingIt) {
  const struct {
    std::string level;
    std::string says;
  } cases[] = {{"4.0.BurgerSelectionScene:99", "no level button has the levelNumber 99"},
               {path("scene.json") + ":1", "no level button has the levelNumber 1"},
               {"NoSuchMap:1", "NoSuchMap: not in the scene catalogue"}};
  for (const auto& c : cases) {
    const Result r = run({"--headless", "--save", path("s.db"), "--level", c.level, "--seconds", "1"});
    EXPECT_EQ(r.status, 2) << c.level;
    EXPECT_EQ(firstLine(r.out).rfind("ERROR: --level: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST_F(CliTest, ReplayFaultsExitTwo) {
  // The first line of each replay is valid, so the number 2 in the messages shows that the faulty
  // line itself is reported.
  std::ofstream(path("bad.txt")) << "0 back\n0.5 jump\n";
  std::ofstream(path("missing_target.txt")) << "0.1 tap @Button\n0.2 tap @Nope\n";
  const Result unreadable = run({"--headless", "--save", path("s.db"), "--replay", path("none.txt")});
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.err, "snackstand: replay " + path("none.txt") + ": cannot read: No such file or directory\n");
  const Result malformed = run({"--headless", "--save", path("s.db"), "--replay", path("bad.txt")});
  EXPECT_EQ(malformed.status, 2);
  EXPECT_NE(malformed.err.find("replay " + path("bad.txt") + ":2: unknown action 'jump'"), std::string::npos);
  const Result missing = run(
      {"--headless", "--save", path("s.db"), "--scene", path("scene.json"), "--replay", path("missing_target.txt")});
  EXPECT_EQ(missing.status, 2);
  // The text of this replay is well formed. Its fault shows up only in play, when the second tap
  // looks for its target, so it is logged on standard output.
  EXPECT_EQ(missing.out, "ERROR: replay " + path("missing_target.txt") + ":2: no active object @Nope\n");
}

TEST_F(CliTest, ReplayQuitEndsTheRunAndTheLogFileGetsEveryLine) {
  // A level manager with bare pages: its start logs the starting state and what it misses.
  std::ofstream(path("level.json")) << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Button", "position": [1, 2], "components": [{"type": "BoxCollider"}]},
    {"name": "Start"}, {"name": "Won"}, {"name": "Lost"},
    {"name": "Manager", "components": [{"type": "GamePlay"},
      {"type": "MainScript", "StartingPage": "@Start", "WinningPage": "@Won", "LosingPage": "@Lost"}]}]})";
  std::ofstream(path("r.txt")) << "0.1 tap @Button\n0.2 quit\n";
  const Result r = run({"--headless", "--save", path("s.db"), "--scene", path("level.json"), "--replay", path("r.txt"),
                        "--log", path("log.txt")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_FALSE(r.out.empty());
  EXPECT_EQ(slurp(path("log.txt")), r.out);
}

}  // namespace
