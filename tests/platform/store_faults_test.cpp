// The store on real disks and accounts: a nearly full disk, read-only folders and side files,
// side files of another account, and game processes sharing one store. None of these is damage:
// the file stays where it is, what it holds is played from, one error line says what to do, and
// the next run uses the file again once the cause is gone. Tests that need root (to give files
// to another account) or a small disk of their own (a tmpfs) skip with the reason elsewhere.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/CoinTotal.h"
#include "platform/core/log.h"
#include "platform/services/rate_prompt.h"
#include "platform/store/store.h"
#include "tests/support/child_process.h"
#include "tests/support/test_dir.h"

#ifndef SNACK_STORE_CRASH_WRITER
#error "SNACK_STORE_CRASH_WRITER must name the store_crash_writer program"
#endif

namespace snack {
namespace {

namespace fs = std::filesystem;
using test::linesContaining;
using test::linesFromChild;

class StoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::freshTestDir("store-faults-");
    fs::permissions(dir_, fs::perms(0755));
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms(0755), ec);
    fs::remove_all(dir_, ec);
  }

  // A folder for the store, owned by owner (the player unless told otherwise).
  fs::path folder(const std::string& name, uid_t owner = test::kPlayerUid) const {
    const fs::path dir = dir_ / name;
    fs::create_directory(dir);
    EXPECT_EQ(chown(dir.c_str(), owner, owner), 0);
    return dir;
  }

  fs::path dir_;
};

// Makes a store at path holding Coins=coins, owned by the player.
void makePlayersStore(const std::string& path, int32_t coins) {
  {
    Log quiet;
    Store store(path, quiet);
    store.setInt("Coins", coins);
  }
  EXPECT_EQ(chown(path.c_str(), test::kPlayerUid, test::kPlayerGid), 0);
}

// One run of a player: opens the store, reads the coins, writes one key and says how it went.
void playOnce(Log& log, const std::string& path) {
  Store store(path, log);
  log.info("read Coins=" + std::to_string(store.getInt("Coins")));
  store.setInt("3_Level1Stars", 3);
  log.info("failed saves " + std::to_string(store.failedSaves()));
}

int errorLines(const std::vector<std::string>& lines) { return linesContaining(lines, "ERROR: "); }

std::string printed(const std::vector<std::string>& lines) { return ::testing::PrintToString(lines); }

TEST_F(StoreFaultTest, ANearlyFullDiskAtLaunchLeavesTheStoreInPlace) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  const std::string path = (disk / "progress.db").string();
  const std::vector<std::string> lines = linesFromChild(
      [&](Log& log) {
        {
          Log quiet;
          Store store(path, quiet);
          store.setInt("Coins", 161);
        }
        test::fillDisk(disk, 16 * 1024);
        playOnce(log, path);
        log.info(std::string("moved aside: ") + (fs::exists(path + ".corrupt-1") ? "yes" : "no"));
        fs::remove(disk / "filler");
        log.info("-- space freed");
        playOnce(log, path);
      },
      test::onSmallDisk(disk));
  if (const std::string why = test::skipReason(lines); !why.empty()) GTEST_SKIP() << why;

  ASSERT_EQ(linesContaining(lines, "-- space freed"), 1) << printed(lines);
  const std::vector<std::string> full(lines.begin(), std::find(lines.begin(), lines.end(), "-- space freed"));
  const std::vector<std::string> freed(std::find(lines.begin(), lines.end(), "-- space freed") + 1, lines.end());
  EXPECT_EQ(linesContaining(full, "read Coins=161"), 1) << printed(full);
  EXPECT_EQ(errorLines(full), 1) << printed(full);
  EXPECT_EQ(linesContaining(full, "ERROR: store " + path + " cannot be written (the disk is full)"), 1);
  EXPECT_EQ(linesContaining(full, "free some space on the disk"), 1);
  EXPECT_EQ(linesContaining(full, "failed saves 1"), 1);
  EXPECT_EQ(linesContaining(full, "moved aside: no"), 1);
  EXPECT_EQ(linesContaining(full, "damaged"), 0);
  EXPECT_EQ(freed, (std::vector<std::string>{"read Coins=161", "failed saves 0"}));
}

TEST_F(StoreFaultTest, AWritableStoreInAReadOnlyFolderIsPlayedFrom) {
  if (const std::string why = test::needsRoot(); !why.empty()) GTEST_SKIP() << why;
  const fs::path dir = folder("root-owned", 0);
  const std::string path = (dir / "progress.db").string();
  makePlayersStore(path, 77);

  const std::vector<std::string> lines = linesFromChild([&](Log& log) { playOnce(log, path); }, test::asPlayer());
  EXPECT_EQ(linesContaining(lines, "read Coins=77"), 1) << printed(lines);
  EXPECT_EQ(errorLines(lines), 1) << printed(lines);
  EXPECT_EQ(linesContaining(lines, "ERROR: store " + path + " cannot be written (its folder " + dir.string() +
                                       " is read-only"),
            1);
  EXPECT_EQ(linesContaining(lines, "make the folder writable"), 1);
  EXPECT_EQ(linesContaining(lines, "failed saves 1"), 1);
  EXPECT_EQ(linesContaining(lines, "damaged"), 0);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));

  // The folder given to the player: the next run saves again.
  ASSERT_EQ(chown(dir.c_str(), test::kPlayerUid, test::kPlayerGid), 0);
  EXPECT_EQ(linesFromChild([&](Log& log) { playOnce(log, path); }, test::asPlayer()),
            (std::vector<std::string>{"read Coins=77", "failed saves 0"}));
}

// A run on a read-only file leaves a shared-memory side file as read-only as the file was; once
// the file is writable again, that stale side file must not block the saves.
TEST_F(StoreFaultTest, ASideFileLeftReadOnlyByAReadOnlyRunDoesNotBlockLaterSaves) {
  if (const std::string why = test::needsRoot(); !why.empty()) GTEST_SKIP() << why;
  const fs::path dir = folder("players");
  const std::string path = (dir / "progress.db").string();
  makePlayersStore(path, 12);
  fs::permissions(path, fs::perms(0444));

  const std::vector<std::string> readOnly = linesFromChild([&](Log& log) { playOnce(log, path); }, test::asPlayer());
  EXPECT_EQ(linesContaining(readOnly, "read Coins=12"), 1) << printed(readOnly);
  EXPECT_EQ(linesContaining(readOnly, "ERROR: store " + path + " cannot be written (the file is read-only)"), 1)
      << printed(readOnly);
  ASSERT_TRUE(fs::exists(path + "-shm")) << "the read-only run was meant to leave its side file";

  fs::permissions(path, fs::perms(0644));
  EXPECT_EQ(linesFromChild([&](Log& log) { playOnce(log, path); }, test::asPlayer()),
            (std::vector<std::string>{"read Coins=12", "failed saves 0"}));
  Log log;
  Store store(path, log);
  EXPECT_EQ(store.getInt("3_Level1Stars"), 3);
}

// Side files another account made (a run as root, say) and keeps to itself (mode 0600).
TEST_F(StoreFaultTest, SideFilesOfAnotherAccountLeaveTheStoreInPlace) {
  if (const std::string why = test::needsRoot(); !why.empty()) GTEST_SKIP() << why;
  const fs::path dir = folder("players");
  const std::string path = (dir / "progress.db").string();
  makePlayersStore(path, 5);
  // A writer killed before closing leaves its newest write in the write-ahead log.
  const std::vector<std::string> writer = linesFromChild([&](Log&) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execl(SNACK_STORE_CRASH_WRITER, SNACK_STORE_CRASH_WRITER, path.c_str(), "Coins", "4242", nullptr);
  });
  ASSERT_EQ(writer, std::vector<std::string>{"child failed"}) << "the writer kills itself once it has written";
  for (const char* side : {"-wal", "-shm"}) {
    ASSERT_TRUE(fs::exists(path + side)) << side;
    ASSERT_EQ(chown((path + side).c_str(), 0, 0), 0);
    fs::permissions(path + side, fs::perms(0600));
  }

  const std::vector<std::string> lines = linesFromChild([&](Log& log) { playOnce(log, path); }, test::asPlayer());
  EXPECT_EQ(errorLines(lines), 1) << printed(lines);
  EXPECT_EQ(linesContaining(lines, "ERROR: store " + path + " cannot be opened (its side file " + path + "-wal"
                                       " belongs to another account"),
            1)
      << printed(lines);
  EXPECT_EQ(linesContaining(lines, "failed saves 1"), 1);
  EXPECT_EQ(linesContaining(lines, "damaged"), 0);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));

  // The side files given back: the next run reads the logged write and saves.
  for (const char* side : {"-wal", "-shm"}) ASSERT_EQ(chown((path + side).c_str(), test::kPlayerUid, test::kPlayerGid), 0);
  EXPECT_EQ(linesFromChild([&](Log& log) { playOnce(log, path); }, test::asPlayer()),
            (std::vector<std::string>{"read Coins=4242", "failed saves 0"}));
}

// Several game processes on one store at once, each earning, spending and counting: every
// update of each lands, whatever the others do between its read and its write.
TEST_F(StoreFaultTest, ProcessesSharingAStoreLoseNoUpdate) {
  constexpr int kProcesses = 8;
  constexpr int kRounds = 25;
  const std::string path = (dir_ / "progress.db").string();
  { Log quiet; Store store(path, quiet); }

  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char start;
      if (read(go[0], &start, 1) != 0) _exit(5);  // every child starts when the pipe closes
      Log log;
      Store store(path, log);
      RatePrompt prompt(store);
      for (int i = 0; i < kRounds; ++i) {
        addToCoinTotal(store, 3);
        if (!spendFromCoinTotal(store, 1)) _exit(6);
        prompt.countCustomEvent();
        store.raiseInt("3_Level1Stars", 1 + (p + i) % 3);
      }
      _exit(store.failedSaves() == 0 ? 0 : 7);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  }

  Log log;
  Store store(path, log);
  EXPECT_EQ(store.getInt("Coins"), kProcesses * kRounds * 2);
  EXPECT_EQ(store.getInt("RatePrompt.Events"), kProcesses * kRounds);
  EXPECT_EQ(store.getInt("3_Level1Stars"), 3);
}

}  // namespace
}  // namespace snack
