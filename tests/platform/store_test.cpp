#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/child_process.h"

#ifndef SNACK_STORE_CRASH_WRITER
#error "SNACK_STORE_CRASH_WRITER must name the store_crash_writer program"
#endif

namespace snack {
namespace {

namespace fs = std::filesystem;
using test::linesContaining;
using test::linesFromChild;

// The ends of the int32 range: both must come back unchanged, and a wider number found in a file
// must read as the nearer of the two.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty string and
// no error, so a missing file fails any comparison with non-empty content.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // Replaces the whole content, so nothing of an earlier, longer file stays behind. Writing a
  // std::string puts out its full length, zero bytes included, which the random bytes case needs.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file directly, as someone editing it by hand would.
void execRaw(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // Opening creates a missing file, which is how the foreign databases come about. A failed ASSERT
  // leaves only this function, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message, so it has to be freed here; without an error it is null, and
  // freeing null does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Error lines that name the file; the store must say which file went wrong.
int errorsNaming(const Log& log, const std::string& file) {
  int count = 0;
  for (const auto& line : log.lines()) {
    // rfind limited to position 0 can match only at the start of the line, so this tests for a
    // prefix.
    if (line.rfind("ERROR: ", 0) == 0 && line.find(file) != std::string::npos) ++count;
  }
  return count;
}

// If no pipe can be made, both fields keep their defaults, and the caller's check of the output
// fails.
struct CrashRun {
  std::string output;
  int signal = 0;  // the signal that ended the writer, 0 if it exited
};

// Runs the crash writer and waits until it is gone.
CrashRun runCrashWriter(const std::string& file, const std::string& key, const std::string& value) {
  // execv wants writable pointers ended by a null. They point into these strings, so args must
  // stay alive and unchanged until the call.
  std::vector<std::string> args = {SNACK_STORE_CRASH_WRITER, file, key, value};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  CrashRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    // The writer's standard output becomes the pipe; the two original descriptors are not needed
    // after that.
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips exit handlers and buffered output, which here are
    // copies belonging to the test runner.
    _exit(127);
  }
  // The parent has to give up its own write end: as long as one is open, read would wait for more
  // data and the loop below would not end.
  close(fds[1]);
  char buffer[256];
  ssize_t n;
  // Read to the end before waiting. A writer that filled the pipe would block, and a parent
  // already in waitpid would wait for it forever.
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    run.output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Collects the ended child, so no zombie stays behind, and tells a death by signal from an
  // ordinary exit.
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds
    // the real path.
    std::string pattern = (fs::temp_directory_path() / "snack-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Switched on before a test opens its store, so that lines logged while opening are kept as
    // well.
    log_.keepInMemory(true);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure by value; a leftover folder then does not
    // throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Only builds a path and creates nothing. The name may contain a folder, as in
  // "missing/progress.db".
  std::string file(const std::string& name = "progress.db") const { return (dir_ / name).string(); }

  fs::path dir_;
  Log log_;
};

TEST_F(StoreTest, AbsentKeysReadAsTheirFallback) {
  Store store(file(), log_);
  // One unrelated key exists, so the fallbacks below come from a lookup in a filled table, and
  // "coins" has a "Coins" it could be confused with.
  store.setInt("Coins", 7);

  EXPECT_EQ(store.getInt("BurnStopperPower"), 0);
  EXPECT_EQ(store.getInt("SoundStatus", 1), 1);
  EXPECT_EQ(store.getInt("coins", -3), -3) << "keys are case-sensitive";
  EXPECT_FALSE(store.hasKey("ConsentSet"));
  // Asking for an absent key is ordinary use and must not log anything.
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, WrittenValuesReadBack) {
  Store store(file(), log_);
  // A stored 0 must still count as present: absence is a state of its own for some keys.
  for (int32_t value : {0, 1, -1, 500, -5000, kMin, kMax}) {
    SCOPED_TRACE(value);
    store.setInt("Coins", value);
    // The fallback 12345 is none of the written values, so a read that failed to find the key
    // cannot pass by accident.
    EXPECT_EQ(store.getInt("Coins", 12345), value);
    EXPECT_TRUE(store.hasKey("Coins"));
  }
  ASSERT_EQ(store.all().size(), 1u) << "rewriting a key must not add a row";
}

TEST_F(StoreTest, KeysAreStoredVerbatim) {
  // Keys that would go wrong in SQL glued together from strings, in a printf format or in a copy
  // that ends at a zero byte. The last one is built with its length, 3, because the literal alone
  // would end after "a".
  const std::vector<std::string> keys = {
      "'",
      "\"",
      "'; DROP TABLE prefs; --",
      "x') ; DELETE FROM prefs; --",
      "?1",
      "%s%n",
      "Prüfung 🍩 ключ",
      "",
      " Coins",
      std::string("a\0b", 3),
  };
  {
    Store store(file(), log_);
    // The keys get 100 to 109: all different, so two keys sharing a row would show, and none equal
    // to 0, the result for an absent key.
    for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int32_t>(i) + 100);
  }
  Store store(file(), log_);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(store.hasKey(keys[i]));
    EXPECT_EQ(store.getInt(keys[i]), static_cast<int32_t>(i) + 100);
  }
  // Nothing cut short ("a" from "a\0b") or trimmed ("Coins" from " Coins").
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_FALSE(store.hasKey("Coins"));
  EXPECT_EQ(store.all().size(), keys.size());
}

TEST_F(StoreTest, ValuesSurviveReopening) {
  {
    Store store(file(), log_);
    store.setInt("Coins", 1200);
    store.setInt("3_Level1Stars", 3);
    // Written twice on purpose: after reopening, the later value has to be the one that is left.
    store.setInt("Coins", 1150);
  }
  Store store(file(), log_);
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  // The digit 3 is byte 0x33 and C is 0x43, so the level key comes first although it was written
  // second.
  EXPECT_EQ(store.all(), (Entries{{"3_Level1Stars", 3}, {"Coins", 1150}}));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
}

TEST_F(StoreTest, AllIsSortedByBytes) {
  Store store(file(), log_);
  // Written out of order, so insertion order cannot pass for sorted order. The two-byte key starts
  // with 0xC3 and comes last only if bytes are compared as unsigned; as signed chars they would be
  // negative and come first.
  for (const char* key : {"b", "\xC3\xA4", "B", "a", "", "ab", "A"}) store.setInt(key, 1);

  std::vector<std::string> order;
  for (const auto& entry : store.all()) order.push_back(entry.first);
  // Byte order: upper case before lower case, multi-byte UTF-8 last.
  EXPECT_EQ(order, (std::vector<std::string>{"", "A", "B", "a", "ab", "b", "\xC3\xA4"}));
}

// Two stores on one file stand for two scenes reading the same key: neither may keep a copy.
TEST_F(StoreTest, EveryReadAsksTheFile) {
  Store first(file(), log_);
  Store second(file(), log_);
  // Asked before the write, so that a store which remembered a key as absent would be caught by
  // the next check.
  EXPECT_FALSE(second.hasKey("Coins"));

  first.setInt("Coins", 10);
  EXPECT_TRUE(second.hasKey("Coins"));
  EXPECT_EQ(second.getInt("Coins"), 10);

  second.setInt("Coins", 25);
  EXPECT_EQ(first.getInt("Coins"), 25);
  EXPECT_EQ(first.all().size(), 1u);
}

TEST_F(StoreTest, ValuesOutsideInt32ReadClamped) {
  { Store store(file(), log_); }
  // The store opened and closed above has created the table that this inserts into. 1099511627776
  // is 2 to the power 40 and 2147483648 is one more than kMax: a plain cast to 32 bits would make
  // them 0 and kMin, while clamping gives kMax for both.
  execRaw(file(),
          "INSERT INTO prefs VALUES('Huge', 1099511627776), ('Tiny', -1099511627776),"
          "('JustOver', 2147483648), ('Max', 2147483647)");

  Store store(file(), log_);
  EXPECT_EQ(store.getInt("Huge"), kMax);
  EXPECT_EQ(store.getInt("Tiny"), kMin);
  EXPECT_EQ(store.getInt("JustOver"), kMax);
  EXPECT_EQ(store.getInt("Max"), kMax);
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(store.all(),
            (Entries{{"Huge", kMax}, {"JustOver", kMax}, {"Max", kMax}, {"Tiny", kMin}}));
}

TEST_F(StoreTest, AWriteSurvivesTheProcessBeingKilled) {
  CrashRun run = runCrashWriter(file(), "Coins", "4242");
  ASSERT_EQ(run.output, "written\n");
  // SIGKILL cannot be caught, so no destructor or exit handler of the writer can have finished the
  // save afterwards.
  ASSERT_EQ(run.signal, SIGKILL);

  Store store(file(), log_);
  EXPECT_EQ(store.getInt("Coins"), 4242);
  EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
}

// One way to prepare a bad file. make gets a path in a new, empty folder and has to leave a closed
// file there.
struct DamagedCase {
  const char* name;
  std::function<void(const std::string& file)> make;
};

// A sound store of 2000 keys, many pages long, written in one transaction: its damage cases need
// the size, not 2000 durable writes.
void makeStoreWithManyKeys(const std::string& path) {
  {
    Log quiet;
    Store store(path, quiet);
    store.setInt("Coins", 0);
  }
  std::string sql = "BEGIN;";
  for (int i = 0; i < 2000; ++i)
    sql += "INSERT INTO prefs VALUES('3_Level" + std::to_string(i) + "Stars', " + std::to_string(i) + ");";
  execRaw(path, sql + "COMMIT;");
}

// A single static list, because the tests work out a case's index from its address; a list
// returned by value would break that.
const std::vector<DamagedCase>& damagedCases() {
  static const std::vector<DamagedCase> cases = {
      {"text file", [](const std::string& f) { writeBytes(f, "Coins=100\nSoundStatus=1\n"); }},
      {"random bytes",
       [](const std::string& f) {
         // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(f, bytes);
       }},
      {"database cut in half",
       [](const std::string& f) {
         makeStoreWithManyKeys(f);
         // The start of the file stays intact and still looks like a database; what is missing are
         // the later pages it refers to.
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"database cut inside its header",
       [](const std::string& f) {
         makeStoreWithManyKeys(f);
         // An SQLite header takes 100 bytes, so 60 leave the opening signature but not the whole
         // header.
         fs::resize_file(f, 60);
       }},
      {"database with overwritten pages",
       [](const std::string& f) {
         makeStoreWithManyKeys(f);
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         // Opened for both reading and writing, the file is not truncated. Offset 22480 lies, with
         // pages of 4096 bytes, 2000 bytes into the sixth page, so the header and the first pages
         // remain good.
         io.seekp(5 * 4096 + 2000);
         io << std::string(40, '\xff');
       }},
  };
  return cases;
}

// Sound databases that are not a store of ours: another program's file given by mistake.
const std::vector<DamagedCase>& foreignCases() {
  static const std::vector<DamagedCase> cases = {
      {"database with another table",
       [](const std::string& f) { execRaw(f, "CREATE TABLE scores(name TEXT, points REAL)"); }},
      {"prefs with text values",
       [](const std::string& f) {
         execRaw(f,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); "
                 "INSERT INTO prefs VALUES('Coins', 'lots')");
       }},
      {"prefs without a primary key",
       [](const std::string& f) {
         execRaw(f, "CREATE TABLE prefs(key TEXT, value INTEGER NOT NULL)");
       }},
      {"prefs beside another table",
       [](const std::string& f) {
         execRaw(f,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL); "
                 "CREATE TABLE scores(name TEXT, points REAL)");
       }},
      {"prefs with an extra column",
       [](const std::string& f) {
         execRaw(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT)");
       }},
  };
  return cases;
}

// What a child reports of its store after writing one key.
void writeAndReport(Log& log, const std::string& path) {
  Store store(path, log);
  // Read before the write, so the line shows what the file held. The test checks these info lines
  // as it checks the errors.
  log.info("read Coins=" + std::to_string(store.getInt("Coins")));
  store.setInt("Coins", 1);
  log.info("failed saves " + std::to_string(store.failedSaves()));
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  for (const auto& damaged : damagedCases()) {
    SCOPED_TRACE(damaged.name);
    // The element's distance from the start of the list is its index, so the first case works in
    // folder "0". This needs the loop variable to be a reference. A folder for each case keeps the
    // name ending in ".corrupt-1" free.
    fs::path caseDir = dir_ / std::to_string(&damaged - damagedCases().data());
    fs::create_directory(caseDir);
    const std::string path = (caseDir / "progress.db").string();
    damaged.make(path);
    // Taken before a store opens the path, because opening moves this file away.
    const std::string original = readBytes(path);
    log_.clearMemory();

    {
      Store store(path, log_);
      // Not EXPECT_EQ: a failure would print kilobytes of binary.
      EXPECT_TRUE(readBytes(path + ".corrupt-1") == original)
          << "aside file differs from the original";
      EXPECT_EQ(errorsNaming(log_, path), 1);
      EXPECT_TRUE(store.all().empty());
      store.setInt("Coins", 30);
      EXPECT_EQ(store.getInt("Coins"), 30);
    }
    // The fresh file is a real store, not a fallback in memory.
    log_.clearMemory();
    Store reopened(path, log_);
    EXPECT_EQ(reopened.getInt("Coins"), 30);
    EXPECT_TRUE(log_.lines().empty());
  }
}

TEST_F(StoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
  // The store opened next moves this file aside, which frees the path for the second one. The log
  // is not cleared in between, so two errors are expected at the end.
  writeBytes(file(), "first damaged file");
  { Store store(file(), log_); }
  writeBytes(file(), "second damaged file");
  { Store store(file(), log_); }

  EXPECT_EQ(readBytes(file() + ".corrupt-1"), "first damaged file");
  EXPECT_EQ(readBytes(file() + ".corrupt-2"), "second damaged file");
  EXPECT_EQ(errorsNaming(log_, file()), 2);
}

// The write-ahead log is part of the file's content; left beside the fresh file it would be
// replayed into it.
TEST_F(StoreTest, TheWriteAheadLogOfADamagedFileGoesAsideWithIt) {
  writeBytes(file(), "damaged main file");
  // SQLite finds a write-ahead log by adding "-wal" to the name of the database. The names
  // expected below keep that pairing, so the moved files still belong together.
  writeBytes(file() + "-wal", "damaged write-ahead log");

  Store store(file(), log_);
  EXPECT_EQ(readBytes(file() + ".corrupt-1"), "damaged main file");
  EXPECT_EQ(readBytes(file() + ".corrupt-1-wal"), "damaged write-ahead log");
  store.setInt("Coins", 3);
  // Only the key just written: nothing of the old log may turn up in the fresh store.
  EXPECT_EQ(store.all().size(), 1u);
  EXPECT_EQ(errorsNaming(log_, file()), 1);
}

TEST_F(StoreTest, WithoutAUsableFileTheStoreWorksInMemory) {
  fs::create_directory(dir_ / "folder");
  struct Case {
    const char* name;
    std::string path;
    std::string says;  // the cause and the mend the error line gives
  };
  const std::vector<Case> cases = {
      {"missing folder", file("missing/progress.db"),
       "(the folder " + file("missing") + " does not exist): create it, or pass --save with a file in a folder that does"},
      {"path is a folder", file("folder"), "(it is a folder): pass --save with a file name"},
      {"path ending in a slash", file("named/"), "(it names a folder): pass --save with a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clearMemory();
    Store store(c.path, log_);
    ASSERT_EQ(errorsNaming(log_, c.path), 1);
    EXPECT_NE(log_.lines().front().find(c.says), std::string::npos) << log_.lines().front();
    store.setInt("Coins", 5);
    EXPECT_EQ(store.getInt("Coins"), 5);
    EXPECT_TRUE(store.hasKey("Coins"));
    EXPECT_EQ(store.failedSaves(), 1);
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_FALSE(fs::exists(dir_ / "named"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

// A file locked by another program is not damaged: it must not be moved aside.
TEST_F(StoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
  {
    Store store(file(), log_);
    store.setInt("Coins", 9);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO prefs VALUES('Lock', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  log_.clearMemory();
  {
    Store store(file(), log_);
    ASSERT_EQ(errorsNaming(log_, file()), 1);
    EXPECT_EQ(log_.lines().front(), "ERROR: store " + file() +
                                        " is in use by another program (database is locked): close the other program "
                                        "or copy of the game that has it open, and start again; this run saves nothing");
    EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
    store.setInt("Coins", 1);
    EXPECT_EQ(store.getInt("Coins"), 1);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  Store store(file(), log_);
  EXPECT_EQ(store.getInt("Coins"), 9);
}

}  // namespace
}  // namespace snack

namespace snack {
namespace {

TEST_F(StoreTest, AnotherProgramsDatabaseIsLeftUntouched) {
  for (const auto& foreign : foreignCases()) {
    SCOPED_TRACE(foreign.name);
    const fs::path caseDir = dir_ / std::to_string(&foreign - foreignCases().data());
    fs::create_directory(caseDir);
    const std::string path = (caseDir / "progress.db").string();
    foreign.make(path);
    const std::string original = readBytes(path);
    log_.clearMemory();

    Store store(path, log_);
    EXPECT_EQ(errorsNaming(log_, path), 1);
    EXPECT_NE(log_.lines().front().find("remove or move that file"), std::string::npos) << log_.lines().front();
    // Play goes on in memory, and the write that could not be saved is counted.
    store.setInt("Coins", 30);
    EXPECT_EQ(store.getInt("Coins"), 30);
    EXPECT_EQ(store.failedSaves(), 1);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    // Merely switching a database to write-ahead logging changes bytes in its header, so comparing
    // the whole file also catches a store that only opened it and set it up.
    EXPECT_TRUE(readBytes(path) == original) << "the foreign file was changed";
  }
}

// The file keeps the player's progress: it is read, never moved, and no write reaches it.
TEST_F(StoreTest, AReadOnlyStoreIsReadAndItsWritesFail) {
  if (const std::string why = test::needsRoot(); !why.empty()) GTEST_SKIP() << why;
  struct Case {
    const char* name;
    bool folderReadOnly;  // no shared-memory file can be made beside it either
  };
  for (const Case& c : {Case{"read-only file", false}, Case{"read-only file in a read-only folder", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path caseDir = dir_ / (c.folderReadOnly ? "ro-folder" : "ro-file");
    fs::create_directory(caseDir);
    const std::string path = (caseDir / "progress.db").string();
    {
      Store store(path, log_);
      store.setInt("Coins", 77);
    }
    const std::string original = readBytes(path);
    // The player's own file and folder, made read-only.
    ASSERT_EQ(chown(path.c_str(), test::kPlayerUid, test::kPlayerGid), 0);
    ASSERT_EQ(chown(caseDir.c_str(), test::kPlayerUid, test::kPlayerGid), 0);
    fs::permissions(path, fs::perms(0444));
    fs::permissions(caseDir, c.folderReadOnly ? fs::perms(0555) : fs::perms(0755));
    fs::permissions(dir_, fs::perms(0755));

    const std::vector<std::string> lines = linesFromChild([&](Log& log) { writeAndReport(log, path); }, test::asPlayer());
    fs::permissions(caseDir, fs::perms(0755));
    EXPECT_EQ(linesContaining(lines, "read Coins=77"), 1);
    // One line says it all: each write that follows is counted, not logged again.
    EXPECT_EQ(linesContaining(lines, "ERROR: "), 1) << testing::PrintToString(lines);
    EXPECT_EQ(linesContaining(lines, "ERROR: store " + path + " cannot be written (the file is read-only): make it "
                                         "writable; this run plays from the progress read from it and saves nothing"),
              1);
    EXPECT_EQ(linesContaining(lines, "failed saves 1"), 1);
    EXPECT_EQ(linesContaining(lines, "damaged"), 0);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_TRUE(readBytes(path) == original);
  }
}

// A full disk: the kernel refuses to let the files grow. Every write fails aloud and is counted;
// what was saved before stays readable.
TEST_F(StoreTest, OnAFullDiskEveryWriteFailsAloud) {
  {
    Store store(file(), log_);
    store.setInt("Coins", 5);
  }
  const std::vector<std::string> lines = linesFromChild([&](Log& log) {
    Store store(file(), log);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit full{1, 1};
    setrlimit(RLIMIT_FSIZE, &full);
    store.setInt("Coins", 6);
    store.setInt("3_Level1Stars", 3);
    log.info("failed saves " + std::to_string(store.failedSaves()));
  });
  EXPECT_EQ(linesContaining(lines, "ERROR: cannot write \"Coins\" to store " + file()), 1) << testing::PrintToString(lines);
  EXPECT_EQ(linesContaining(lines, "ERROR: cannot write \"3_Level1Stars\""), 1);
  EXPECT_EQ(linesContaining(lines, "failed saves 2"), 1);
  Store store(file(), log_);
  EXPECT_EQ(store.getInt("Coins"), 5);
}

// Values edited by hand into something that is not a whole number read as absent, with one error
// line naming them, instead of as whatever number their text starts with.
TEST_F(StoreTest, ValuesThatAreNotIntegersReadAsAbsent) {
  { Store store(file(), log_); }
  execRaw(file(), "INSERT INTO prefs VALUES('Coins', '12abc'), ('Half', 2.5), ('Raw', x'01ff'), ('Good', 4)");

  Store store(file(), log_);
  ASSERT_EQ(errorsNaming(log_, file()), 1);
  EXPECT_EQ(log_.lines().front(), "ERROR: store " + file() +
                                      " holds values that are not integers, which read as absent until written "
                                      "again: \"Coins\" = '12abc', \"Half\" = 2.5, \"Raw\" = X'01FF'");
  EXPECT_EQ(store.getInt("Coins", 9), 9);
  EXPECT_FALSE(store.hasKey("Half"));
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(store.all(), (Entries{{"Good", 4}}));
  store.setInt("Coins", 3);
  EXPECT_EQ(store.getInt("Coins"), 3);
  EXPECT_EQ(store.failedSaves(), 0);
}

// The browser build hears back when its copy of the file to the browser's storage fails: that
// write counts and reports as a failed save, with a line naming the file; the file keeps it.
TEST_F(StoreTest, ACopyTheBrowserRefusedCountsAsAFailedSave) {
  Store store(file(), log_);
  std::vector<std::string> failures;
  store.onSaveFailed = [&](const std::string& reason) { failures.push_back(reason); };
  store.setInt("Coins", 2);
  store.reportLostWrite("QuotaExceededError");
  EXPECT_EQ(store.failedSaves(), 1);
  EXPECT_EQ(failures, std::vector<std::string>{"QuotaExceededError"});
  EXPECT_EQ(errorsNaming(log_, file()), 1);
  EXPECT_EQ(store.getInt("Coins"), 2) << "the file still holds the value";
}

}  // namespace
}  // namespace snack
