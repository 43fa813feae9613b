#pragma once
// The persistent integer key-value store behind the saved progress.
//
// SQLite database with one table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL). Every write
// is its own durable transaction, finished before setInt returns. Nothing is cached: every read
// asks the database, so a value written anywhere is seen by the next reader. Keys are stored
// verbatim through bound parameters. A file that cannot be opened or fails its integrity check is
// renamed aside (never deleted) and a fresh store is started, with an error line in the log.
#include <cstdint>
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
  // Writes key = value; durable once this returns.
  void setInt(const std::string& key, int32_t value);
  // True when key has a stored value, whatever it is (0 included).
  bool hasKey(const std::string& key) const;
  // Every key with its value, sorted by key (for --print-store and tests).
  std::vector<std::pair<std::string, int32_t>> all() const;
  const std::string& path() const { return path_; }

 private:
  enum class OpenResult { Ok, Damaged, InUse };
  // Opens file and checks it holds a sound prefs table; on failure db_ stays null.
  OpenResult open(const std::string& file, std::string& reason);
  // Renames the file and its side files to the first unused "<path>.corrupt-N".
  bool moveAside(const std::string& reason);
  bool prepare(std::string& reason);
  void closeDb();

  std::string path_;
  Log& log_;
  sqlite3* db_ = nullptr;  // null only if even an in-memory database failed
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace snack
