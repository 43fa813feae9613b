#pragma once
// Why a store file cannot be used, in words a player can act on.
//
// SQLite answers a refused open or write with a code ("unable to open database file", "attempt
// to write a readonly database") that names neither the file at fault nor the mend. The cause
// is found instead by looking at the file system: the folder, the file and its side files (who
// owns them, what they allow this account), the free space; SQLite's code and the system error
// behind it only decide between causes the file system cannot tell apart (a lock, a full disk).
#include <optional>
#include <string>

namespace snack {

struct StoreProblem {
  std::string cause;   // what is wrong, e.g. "the disk is full"
  std::string remedy;  // what the player can do, e.g. "free some space on the disk"
  bool inUse = false;  // another connection holds a lock: nothing about the file is wrong

  // A path that cannot be a store file whatever SQLite does: it names a folder (or ends in '/'),
  // its folder does not exist, or it is not a regular file (a pipe, a device).
  static std::optional<StoreProblem> beforeOpening(const std::string& path);
  // The cause of a failure SQLite reported with result code rc (extended) and system error
  // systemErrno (0 when none), on the store at path.
  static StoreProblem diagnose(const std::string& path, int rc, int systemErrno, const std::string& sqliteMessage);
};

}  // namespace snack
