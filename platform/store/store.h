#pragma once
// The persistent integer key-value store behind the saved progress.
//
// SQLite database with one table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL). Nothing is
// cached: every read asks the database, so a value written anywhere (another scene, another
// process on the same file) is seen by the next reader. Keys are stored verbatim through bound
// parameters.
//
// Every write is a transaction of its own, durable before the call returns. A change that
// depends on what is stored (add to a counter, spend from it, raise it) reads and writes inside
// one write transaction, so two processes on one store never lose each other's updates: SQLite's
// write lock orders them, and a process waits for the lock (a few seconds at most) before it
// calls the store in use.
//
// Opening never loses progress (store_opener.h): only a file that fails SQLite's integrity
// verdict is moved aside; a file that cannot be written for any other reason is read into memory
// and played from there, with one error line saying why and what to do. Writes that do not reach
// the file are counted and reported through onSaveFailed; those that do, through onCommitted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace snack {

class Log;

class Store {
 public:
  // Opens (or creates) the store at path, ":memory:" for one that is meant to live in memory.
  Store(const std::string& path, Log& log);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The value under key, or fallback when the key is absent (or holds no integer).
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  // True when key has a stored integer value, whatever it is (0 included).
  bool hasKey(const std::string& key) const;
  // Every key with its value, sorted by key (for --print-store and tests).
  std::vector<std::pair<std::string, int32_t>> all() const;

  // Writes key = value. True when the write took effect: durable in the file once this returns,
  // or, in a store playing from memory, held there (and counted as a failed save). False after
  // an error line: the stored value is unchanged.
  bool setInt(const std::string& key, int32_t value);
  // Adds delta to the value under key (absent reads 0), pinned to the 32-bit limits, and returns
  // the value the key holds after the call (unchanged when the write failed).
  int32_t addInt(const std::string& key, int32_t delta);
  // Takes amount from the value under key when it holds at least that much; false, with
  // nothing written, when it does not (or the write failed). amount is never negative.
  bool takeInt(const std::string& key, int32_t amount);
  // Sets key to value when it holds less (absent reads 0); true when it raised the stored value,
  // false when it held as much already or the write failed.
  bool raiseInt(const std::string& key, int32_t value);
  // Runs body as one write transaction: its reads see no other writer's changes in between, and
  // its writes land together or not at all. body returns false to write nothing. True when its
  // writes took effect, as setInt. Calls made inside an update join it.
  bool update(const std::function<bool()>& body);

  // True when writes reach the file (or the store is in memory by choice).
  bool savesToFile() const { return mode_ != Mode::Memory; }
  const std::string& path() const { return path_; }
  // Writes of this run that did not reach the file.
  int failedSaves() const { return failedSaves_; }
  // Called after every write that did not reach the file, with its reason; may be empty.
  std::function<void(const std::string& reason)> onSaveFailed;
  // Called after every write transaction that reached the file, once it is durable, with the
  // keys it wrote in their order; may be empty. The one place every saved change passes (a
  // browser's copy of the file syncs here).
  std::function<void(const std::vector<std::string>& keys)> onCommitted;
  // A write that reached the file but not the storage behind it (the browser refused its copy:
  // quota, private browsing): an error line, then counted and reported as any failed write.
  void reportLostWrite(const std::string& reason);

 private:
  enum class Mode { File, MemoryByChoice, Memory };
  // What SQLite said when a statement of a transaction failed.
  struct Failure {
    int rc = 0;
    int systemErrno = 0;
    std::string message;
  };

  bool prepare();
  void closeDb();
  // Runs body in a write transaction, or inside the one already open; key names what it writes
  // in an error line when the transaction cannot begin.
  bool transaction(const std::string& key, const std::function<bool()>& body);
  // Begins a write transaction (BEGIN IMMEDIATE takes the write lock); false after an error line.
  bool begin(const std::string& key);
  // Commits when keep and nothing failed, else rolls back; true when the writes took effect.
  bool finish(bool keep);
  void rollbackIfOpen();
  // Writes inside the open transaction; a failure dooms the transaction.
  void write(const std::string& key, int32_t value);
  // Keeps SQLite's account of the first failure of the open transaction.
  void recordFailure(int rc);
  // Every write transaction that took effect ends here.
  void committed();
  void writeFailed(const Failure& failure);
  void saveFailed(const std::string& reason);
  void reportNonIntegers() const;
  void readFailed(const std::string& what) const;

  std::string path_;
  Log& log_;
  Mode mode_ = Mode::File;
  int failedSaves_ = 0;
  sqlite3* db_ = nullptr;  // null only if even an in-memory database failed
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool inTransaction_ = false;
  std::vector<std::string> written_;  // keys the open transaction writes, for its error line
  std::optional<Failure> failure_;    // set: the open transaction is doomed
};

}  // namespace snack
