#pragma once
// A SQLite VFS of the tests' own that wraps the default one and fails a chosen kind of call at
// its Nth occurrence: opening a file, writing, syncing, taking a lock (of the file or of the
// shared memory), or mapping shared memory. Once registered as the default it sits under every
// connection opened afterwards, the store's included, so tests see how the store takes faults
// that a disk, a kernel or another process would cause.
//
// A failed call does nothing and returns its error: a write writes no byte, a sync syncs
// nothing, a lock is not taken. Every other call goes straight to the wrapped VFS.
#include <array>
#include <string>

struct sqlite3_vfs;

namespace snack::test {

class FaultVfs {
 public:
  enum class Call { Open, Write, Sync, Lock, ShmMap };
  static constexpr int kCalls = 5;

  // Registers the VFS as the default one until destroyed. One at a time.
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // Zeroes the counts and fails nothing from here on.
  void reset();
  // Zeroes the counts and fails the nth call of kind from here on (1: the next one), with
  // errorCode (0: the usual I/O error of that kind); with sticky, every later one of that kind too.
  void failAt(Call kind, int nth, bool sticky, int errorCode = 0);
  // Calls of kind since the last reset or failAt.
  int calls(Call kind) const { return calls_[static_cast<size_t>(kind)]; }
  // Calls failed since the last reset or failAt.
  int failures() const { return failures_; }

  static const char* name(Call kind);

  // For the wrapper's methods: counts a call of kind; 0 when it goes through, else the error it
  // fails with (-1: the usual one of its kind).
  int fault(Call kind);

 private:
  sqlite3_vfs* vfs_;
  std::array<int, kCalls> calls_{};
  int failures_ = 0;
  Call kind_ = Call::Open;
  int nth_ = 0;  // 0: fail nothing
  bool sticky_ = false;
  int errorCode_ = 0;
};

}  // namespace snack::test
