/*
 * Turns a failed store open or write into a cause and a remedy by testing likely culprits in a
 * fixed order and returning the first that fits. A lock is settled from SQLite's code alone; after
 * it come the path, the file, its side files and the folder, then the disk and the system error.
 * The order matters: a later test assumes the earlier ones found nothing, and SQLite's own wording
 * is used only when none of them fits. Nothing here changes the file system.
 */
#include "platform/store/store_problem.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace snack {

namespace {

namespace fs = std::filesystem;

// Below this much free space a failed write is put down to a full disk.
constexpr unsigned long long kNearlyFullBytes = 64 * 1024;

// The mask drops the file type bits and keeps the permission, set-id and sticky bits: 0100644
// gives "0644". Four digits and the terminator fit the buffer.
std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
  return text;
}

// getpwuid_r can return 0 and still find no entry, so found is tested too. An unknown account, or
// an entry too large for the buffer, comes out as "uid 1000".
std::string accountName(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return "uid " + std::to_string(uid);
}

// A bare name has an empty parent, which stands for the current folder: "a.db" gives ".",
// "/tmp/a.db" gives "/tmp".
std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// What keeps this account from reading and writing file (named what in the cause); nothing when
// it may, or when the file is not there.
std::optional<StoreProblem> unusable(const std::string& file, const std::string& what) {
  struct stat st{};
  if (stat(file.c_str(), &st) != 0 || access(file.c_str(), R_OK | W_OK) == 0) return std::nullopt;
  // Ownership is tested before the mode: an account that does not own the file cannot normally
  // change its mode, so advice to make it writable would not help.
  if (st.st_uid != geteuid()) {
    const std::string owner = accountName(st.st_uid);
    return StoreProblem{what + " belongs to another account (" + owner + ", mode " + octal(st.st_mode) + ")",
                        "give it back to this account (chown) or play as " + owner};
  }
  if (access(file.c_str(), R_OK) != 0)
    return StoreProblem{what + " cannot be read (mode " + octal(st.st_mode) + ")", "make it readable and writable"};
  return StoreProblem{what + " is read-only", "make it writable"};
}

bool diskNearlyFull(const std::string& folder) {
  struct statvfs disk{};
  // The block count is widened before the multiplication so that it cannot overflow a 32-bit type.
  // With 4096-byte blocks, 15 free (61440 bytes) count as nearly full and 16 (65536) do not. A
  // failed statvfs counts as not full.
  return statvfs(folder.c_str(), &disk) == 0 &&
         static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kNearlyFullBytes;
}

}  // namespace

std::optional<StoreProblem> StoreProblem::beforeOpening(const std::string& path) {
  const StoreProblem notAFile{"", "pass --save with a file name"};
  std::error_code ec;
  // Tested on the text, because a name ending in '/' means a folder even when nothing exists there
  // yet.
  if (!path.empty() && path.back() == '/') return StoreProblem{"it names a folder", notAFile.remedy};
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return StoreProblem{"it is a folder", notAFile.remedy};
  // A missing file is not regular either, so existence is tested first: a path with no file yet
  // must pass, for a new store can be created there.
  if (fs::exists(status) && !fs::is_regular_file(status))
    return StoreProblem{"it is not a regular file", "pass --save with a regular file"};
  const std::string folder = folderOf(path);
  const fs::file_status folderStatus = fs::status(folder, ec);
  if (!fs::exists(folderStatus))
    return StoreProblem{"the folder " + folder + " does not exist",
                        "create it, or pass --save with a file in a folder that does"};
  if (!fs::is_directory(folderStatus))
    return StoreProblem{folder + " is not a folder", "pass --save with a file in a folder"};
  return std::nullopt;
}

StoreProblem StoreProblem::diagnose(const std::string& path, int rc, int systemErrno, const std::string& sqliteMessage) {
  // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
  // SQLITE_BUSY.
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return StoreProblem{sqliteMessage, "close the other program or copy of the game that has it open, and start again",
                        true};
  if (std::optional<StoreProblem> before = beforeOpening(path)) return *before;
  // The file first: SQLite gives the side files it makes the file's own permissions.
  if (auto file = unusable(path, "the file")) return *file;
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    if (auto side = unusable(path + suffix, "its side file " + path + suffix)) return *side;
  const std::string folder = folderOf(path);
  // Creating a file in a folder takes both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return StoreProblem{"its folder " + folder + " is read-only, and the store keeps side files beside it",
                        "make the folder writable, or pass --save with a file in a writable folder"};
  // The free space is measured last, for failures whose codes do not mention a full disk or a
  // used-up quota.
  if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT || diskNearlyFull(folder))
    return StoreProblem{"the disk is full", "free some space on the disk"};
  if (systemErrno == EFBIG)
    return StoreProblem{"the file has reached the size limit set for this process", "raise the limit (ulimit -f)"};
  if (systemErrno == EROFS)
    return StoreProblem{"its disk is mounted read-only", "mount it writable, or pass --save with a file on another disk"};
  std::string cause = sqliteMessage;
  if (systemErrno != 0) cause += ": " + std::string(std::strerror(systemErrno));
  return StoreProblem{cause, "check the disk; the file is left as it is"};
}

}  // namespace snack
