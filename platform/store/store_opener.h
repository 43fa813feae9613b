#pragma once
// Opening a store file, and the judgement of what is wrong with one that does not open.
//
// Only SQLite's own verdict makes a file damaged: it is no database, or integrity_check does not
// say "ok". Such a file is renamed aside with its side files (never deleted) and a fresh store
// started. Everything else that stops a file from opening for writing (a lock, an I/O error, a
// full disk, the permissions of the file, its folder or its side files) says nothing about what
// it holds: the file is left as it is, what it holds is read into memory and played from, and
// one error line says what happened and what the player can do. The next run, with the cause
// gone, uses the file again. A sound database of another shape belongs to another program: it
// is left untouched and the store starts empty in memory.
//
// In order:
//   1. a path that can be no store file (a folder, a missing folder, a pipe) is not handed to SQLite;
//   2. side files of ours that a read-only run left read-only get the file's permissions back;
//   3. the file is opened for writing and checked: integrity_check, then the shape (empty, or our
//      prefs table alone), then WAL with synchronous=FULL, then a write transaction begun and
//      rolled back, so a store that cannot take writes is known at once, not at the first save;
//   4. if that fails for any reason but damage, what the file holds is read, best first: through
//      a read-only connection; as an immutable file when it has no log to replay; from a private
//      copy of the file and its log; as an immutable file without its log's newest writes.
// Until the checks pass, closing a connection must not checkpoint or delete the write-ahead log:
// it may hold the newest part of a file that is about to go aside.
#include <string>

#include "platform/store/store_problem.h"

struct sqlite3;

namespace snack {

class Log;

class StoreOpener {
 public:
  struct Opened {
    sqlite3* db = nullptr;  // the connection to play from; null only if even memory failed
    bool toFile = false;    // the connection is the file itself; else an in-memory database
  };

  StoreOpener(const std::string& path, Log& log) : path_(path), log_(log) {}

  // Opens path as described above; every reason the result is not the file is logged once.
  Opened open();

 private:
  enum class Verdict { Sound, Damaged, Foreign, Failed };
  // What a connection attempt found; the system error and message are SQLite's at the failure.
  struct Check {
    Verdict verdict = Verdict::Failed;
    int rc = 0;
    int systemErrno = 0;
    std::string reason;
  };
  // How much of the file an in-memory copy holds.
  enum class Reach { Whole, WithoutLog, Nothing };
  struct Snapshot {
    sqlite3* memory = nullptr;
    Reach reach = Reach::Nothing;
    Check check;  // Damaged or Foreign when a reading found so
  };

  // Opens target (a path, or a "file:" URI when flags ask for one) and checks what it holds. On
  // Sound db is the open connection; on anything else db is closed and null.
  Check connect(const std::string& target, int flags, sqlite3*& db) const;
  // Opens the file for writing and proves that writes can land (steps 3).
  Check openForWriting(sqlite3*& db) const;
  Snapshot readSnapshot() const;
  // Reads a private copy of the file and its side files; Failed when no copy could be made.
  Check readCopy(sqlite3*& db) const;
  Opened replaceDamaged(const std::string& reason);
  // Renames the file and its side files to the first unused "<path>.corrupt-N".
  bool moveAside(const std::string& reason);
  void restoreSideFilePermissions() const;
  // "store <path> <state> (<cause>): <remedy>; <consequence>"
  std::string line(const std::string& state, const StoreProblem& problem, const std::string& consequence) const;
  // A fresh empty in-memory store.
  Opened inMemory() const;

  std::string path_;
  Log& log_;
};

}  // namespace snack
