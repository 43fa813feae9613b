#pragma once
// The persistent integer key-value store behind the saved progress.
//
// SQLite database with one table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL). Every write
// is its own durable transaction, finished before setInt returns. Nothing is cached: every read
// asks the database, so a value written anywhere is seen by the next reader. Keys are stored
// verbatim through bound parameters.
//
// Opening never loses progress: only a file that fails its integrity check (or is no database at
// all) is renamed aside (never deleted) and a fresh store started. A read-only store is read as
// it is and every write fails with an error line; another program's database (no prefs table of
// ours) is left untouched and the store runs in memory, with an error line naming the file to
// remove or move. A write that does not reach the file (a full disk, a read-only file, a store
// kept in memory after a failed opening) is counted and reported through onSaveFailed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace snack {

class Log;

class Store {
 public:
  // Opens (or creates) the store at path; recovers from a damaged file as described above.
  Store(const std::string& path, Log& log);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The value under key, or fallback when the key is absent.
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  // Writes key = value; durable once this returns, unless it failed: then an error line is
  // logged (unless the store is in memory after a failed opening, which said so already) and
  // onSaveFailed is called. The value still reads back from an in-memory store.
  void setInt(const std::string& key, int32_t value);
  // True when key has a stored value, whatever it is (0 included).
  bool hasKey(const std::string& key) const;
  // Every key with its value, sorted by key (for --print-store and tests).
  std::vector<std::pair<std::string, int32_t>> all() const;
  const std::string& path() const { return path_; }
  // Writes of this run that did not reach the file.
  int failedSaves() const { return failedSaves_; }
  // Called after every write that did not reach the file, with its reason; may be empty.
  std::function<void(const std::string& reason)> onSaveFailed;

 private:
  enum class OpenResult { Ok, ReadOnly, Damaged, Foreign, InUse };
  enum class Mode { File, ReadOnly, MemoryByChoice, MemoryFallback };
  // Opens file and checks it holds a sound prefs table; on failure db_ stays null.
  // immutable: read-only, without locks or shared memory (a read-only file in a read-only folder).
  OpenResult open(const std::string& file, std::string& reason, bool immutable = false);
  // Runs in memory after the file could not be used.
  void fallBackToMemory();
  void saveFailed(const std::string& reason);
  // Renames the file and its side files to the first unused "<path>.corrupt-N".
  bool moveAside(const std::string& reason);
  bool prepare(std::string& reason);
  void closeDb();

  std::string path_;
  Log& log_;
  Mode mode_ = Mode::File;
  int failedSaves_ = 0;
  sqlite3* db_ = nullptr;  // null only if even an in-memory database failed
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace snack
