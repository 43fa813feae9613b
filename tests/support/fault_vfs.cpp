/*
 * Puts a layer between SQLite and its default VFS that can turn chosen calls into errors. SQLite
 * opens a file through vfsOpen, which lays the wrapped VFS's own file behind ours and gives ours
 * kMethods; from then on each file call finds that inner file and forwards to it. Opens, writes,
 * syncs, locks and shared-memory maps first ask the registered FaultVfs, which counts the call and
 * decides whether it fails. The callbacks are plain functions, so they reach that object and the
 * wrapped VFS through two file-level pointers, which the constructor sets before it registers.
 */
#include "tests/support/fault_vfs.h"

#include <sqlite3.h>

#include <cassert>

namespace snack::test {

namespace {

FaultVfs* active = nullptr;    // the registered one
sqlite3_vfs* wrapped = nullptr;  // the default VFS it sits on

// Our file: the methods below, then the wrapped VFS's own file in the bytes that follow.
struct File {
  // Must stay the first member: SQLite hands every callback a sqlite3_file*, and inner() casts
  // that same address to File*.
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }
const sqlite3_io_methods& real(sqlite3_file* f) { return *inner(f)->pMethods; }

// Turns the object's answer into a SQLite code: 0 lets the call through, and -1 becomes usual,
// which each caller supplies. After failAt(Call::Sync, 2, false), the first sync gets 0 and is
// forwarded, the second gets -1 and returns SQLITE_IOERR_FSYNC.
int fault(FaultVfs::Call kind, int usual) {
  const int code = active->fault(kind);
  return code == -1 ? usual : code;
}

int fileClose(sqlite3_file* f) { return real(f).xClose(inner(f)); }
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return real(f).xRead(inner(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  if (const int rc = fault(FaultVfs::Call::Write, SQLITE_IOERR_WRITE)) return rc;
  return real(f).xWrite(inner(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f).xTruncate(inner(f), size); }
int fileSync(sqlite3_file* f, int flags) {
  if (const int rc = fault(FaultVfs::Call::Sync, SQLITE_IOERR_FSYNC)) return rc;
  return real(f).xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f).xFileSize(inner(f), size); }
int fileLock(sqlite3_file* f, int level) {
  if (const int rc = fault(FaultVfs::Call::Lock, SQLITE_IOERR_LOCK)) return rc;
  return real(f).xLock(inner(f), level);
}
int fileUnlock(sqlite3_file* f, int level) { return real(f).xUnlock(inner(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return real(f).xCheckReservedLock(inner(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f).xFileControl(inner(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return real(f).xSectorSize(inner(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return real(f).xDeviceCharacteristics(inner(f)); }
int fileShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
  if (const int rc = fault(FaultVfs::Call::ShmMap, SQLITE_IOERR_SHMMAP)) return rc;
  return real(f).xShmMap(inner(f), page, pageSize, extend, out);
}
// Shares the Lock count with fileLock, so a file lock followed by a shared-memory lock are
// occurrences 1 and 2. Unlocks are not counted.
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
  // Taking a lock may fail; letting one go always works.
  if (flags & SQLITE_SHM_LOCK)
    if (const int rc = fault(FaultVfs::Call::Lock, SQLITE_IOERR_SHMLOCK)) return rc;
  return real(f).xShmLock(inner(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { real(f).xShmBarrier(inner(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f).xShmUnmap(inner(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f).xFetch(inner(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return real(f).xUnfetch(inner(f), offset, page); }

// The entries follow the field order of sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch methods are present as well.
const sqlite3_io_methods kMethods = {
    3,          fileClose,        fileRead,       fileWrite,          fileTruncate,  fileSync,
    fileSize,   fileLock,         fileUnlock,     fileCheckReservedLock, fileControl, fileSectorSize,
    fileDeviceCharacteristics,    fileShmMap,     fileShmLock,        fileShmBarrier, fileShmUnmap,
    fileFetch,  fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // Cleared before the fault check, so that an injected failure leaves SQLite no methods to call
  // and nothing to close.
  file->base.pMethods = nullptr;
  // The inner file starts right after our struct, in the room that makeVfs reserves through
  // szOsFile.
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  file->inner->pMethods = nullptr;
  if (const int rc = fault(FaultVfs::Call::Open, SQLITE_CANTOPEN)) return rc;
  const int rc = wrapped->xOpen(wrapped, name, file->inner, flags, outFlags);
  // SQLite closes a file whose methods are set even when the open failed.
  if (file->inner->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) { return wrapped->xDelete(wrapped, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return wrapped->xAccess(wrapped, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return wrapped->xFullPathname(wrapped, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return wrapped->xDlOpen(wrapped, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { wrapped->xDlError(wrapped, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return wrapped->xDlSym(wrapped, handle, symbol); }
void vfsDlClose(sqlite3_vfs*, void* handle) { wrapped->xDlClose(wrapped, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return wrapped->xRandomness(wrapped, size, out); }
int vfsSleep(sqlite3_vfs*, int microseconds) { return wrapped->xSleep(wrapped, microseconds); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return wrapped->xCurrentTime(wrapped, out); }
int vfsGetLastError(sqlite3_vfs*, int size, char* out) { return wrapped->xGetLastError(wrapped, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return wrapped->xCurrentTimeInt64(wrapped, out); }

// Reads wrapped, so that must be set first. Version 2 covers the fields up to xCurrentTimeInt64.
sqlite3_vfs makeVfs() {
  sqlite3_vfs vfs{};
  vfs.iVersion = 2;
  // SQLite allocates this many bytes for each file it opens, enough for our struct and the wrapped
  // file behind it.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + wrapped->szOsFile;
  vfs.mxPathname = wrapped->mxPathname;
  vfs.zName = "snack-fault";
  vfs.xOpen = vfsOpen;
  vfs.xDelete = vfsDelete;
  vfs.xAccess = vfsAccess;
  vfs.xFullPathname = vfsFullPathname;
  vfs.xDlOpen = vfsDlOpen;
  vfs.xDlError = vfsDlError;
  vfs.xDlSym = vfsDlSym;
  vfs.xDlClose = vfsDlClose;
  vfs.xRandomness = vfsRandomness;
  vfs.xSleep = vfsSleep;
  vfs.xCurrentTime = vfsCurrentTime;
  vfs.xGetLastError = vfsGetLastError;
  vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  return vfs;
}

}  // namespace

FaultVfs::FaultVfs() {
  assert(!active && "one fault VFS at a time");
  // Looked up before registering: afterwards the default would be this VFS, and every forwarded
  // call would come back to itself.
  wrapped = sqlite3_vfs_find(nullptr);
  // SQLite keeps the pointer it is given, so the struct has static storage; it is filled anew for
  // each FaultVfs.
  static sqlite3_vfs vfs;
  vfs = makeVfs();
  vfs_ = &vfs;
  active = this;
  sqlite3_vfs_register(vfs_, 1);
}

// Connections opened through this VFS must be closed before this runs, since their file calls
// still use active. The wrapped VFS becomes the default again.
FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(vfs_);
  sqlite3_vfs_register(wrapped, 1);
  active = nullptr;
}

// An nth of 0 matches no call, so the kind passed here does not matter.
void FaultVfs::reset() { failAt(Call::Open, 0, false); }

void FaultVfs::failAt(Call kind, int nth, bool sticky, int errorCode) {
  calls_ = {};
  failures_ = 0;
  kind_ = kind;
  nth_ = nth;
  sticky_ = sticky;
  errorCode_ = errorCode;
}

// Counts every call, failed ones and other kinds included. With nth 2, call 1 passes and call 2
// fails; call 3 fails only if sticky. The usual error is left to the caller as -1 because one kind
// can have several: Lock stands for both SQLITE_IOERR_LOCK and SQLITE_IOERR_SHMLOCK.
int FaultVfs::fault(Call kind) {
  const int n = ++calls_[static_cast<size_t>(kind)];
  if (nth_ == 0 || kind != kind_ || (n != nth_ && !(sticky_ && n > nth_))) return SQLITE_OK;
  ++failures_;
  return errorCode_ != 0 ? errorCode_ : -1;
}

const char* FaultVfs::name(Call kind) {
  switch (kind) {
    case Call::Open: return "open";
    case Call::Write: return "write";
    case Call::Sync: return "sync";
    case Call::Lock: return "lock";
    case Call::ShmMap: return "shm-map";
  }
  return "?";
}

}  // namespace snack::test
