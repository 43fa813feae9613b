#include "platform/store/store.h"

// Durability: WAL journal with synchronous=FULL. Each write transaction begins IMMEDIATE (it
// takes the write lock before it reads, so no other writer slips in between its read and its
// write) and its commit syncs the log, so a value is on disk when the call returns, with fewer
// syncs per write than a rollback journal needs.
//
// A failed statement may make SQLite roll the whole transaction back on its own; from then on
// the transaction is doomed: later writes of its body are skipped (they would otherwise commit
// one by one) and the end rolls back whatever is left.
//
// A value outside int32 (only possible by editing the file) reads clamped to the int32 range; a
// value that is no integer at all reads as absent.
#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/store/store_opener.h"
#include "platform/store/store_problem.h"

namespace snack {

namespace {

int32_t clampToInt32(sqlite3_int64 v) {
  return static_cast<int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Resets a shared statement however the call leaves it, so the next call starts clean and no
// read transaction stays open.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

}  // namespace

Store::Store(const std::string& path, Log& log) : path_(path), log_(log) {
  const StoreOpener::Opened opened = StoreOpener(path_, log_).open();
  db_ = opened.db;
  mode_ = opened.toFile ? Mode::File : path_ == ":memory:" ? Mode::MemoryByChoice : Mode::Memory;
  if (db_ && !prepare()) {
    log_.error("cannot use store " + path_ + " (" + sqlite3_errmsg(db_) + "); nothing is kept");
    closeDb();
    return;
  }
  reportNonIntegers();
}

Store::~Store() { closeDb(); }

bool Store::prepare() {
  // INSERT OR REPLACE rather than an upsert clause: same effect on a two-column table and it
  // works with older system SQLite builds.
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'integer'", &select_},
      {"INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &upsert_},
      {"SELECT key, value FROM prefs WHERE typeof(value) = 'integer' ORDER BY key", &all_},
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
  };
  for (const auto& [sql, stmt] : statements)
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) return false;
  return true;
}

void Store::closeDb() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &all_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Values edited by hand into text or reals would otherwise read as whatever number they start
// with ('12abc' as 12).
void Store::reportNonIntegers() const {
  if (!db_) return;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, quote(value) FROM prefs WHERE typeof(value) != 'integer' ORDER BY key",
                         -1, &stmt, nullptr) != SQLITE_OK)
    return;
  std::string listed;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    listed += (listed.empty() ? "" : ", ") + quoted(columnText(stmt, 0)) + " = " + columnText(stmt, 1);
  sqlite3_finalize(stmt);
  if (!listed.empty())
    log_.error("store " + path_ + " holds values that are not integers, which read as absent until written again: " +
               listed);
}

int32_t Store::getInt(const std::string& key, int32_t fallback) const {
  if (!select_) return fallback;
  ResetOnExit reset{select_};
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return clampToInt32(sqlite3_column_int64(select_, 0));
  if (rc != SQLITE_DONE) readFailed(quoted(key));
  return fallback;
}

bool Store::hasKey(const std::string& key) const {
  if (!select_) return false;
  ResetOnExit reset{select_};
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) readFailed(quoted(key));
  return rc == SQLITE_ROW;
}

std::vector<std::pair<std::string, int32_t>> Store::all() const {
  std::vector<std::pair<std::string, int32_t>> entries;
  if (!all_) return entries;
  ResetOnExit reset{all_};
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW)
    entries.emplace_back(columnText(all_, 0), clampToInt32(sqlite3_column_int64(all_, 1)));
  if (rc != SQLITE_DONE) readFailed("the keys");
  return entries;
}

void Store::readFailed(const std::string& what) const {
  const StoreProblem problem =
      StoreProblem::diagnose(path_, sqlite3_extended_errcode(db_), sqlite3_system_errno(db_), sqlite3_errmsg(db_));
  log_.error("cannot read " + what + " from store " + path_ + " (" + problem.cause + ")");
}

bool Store::setInt(const std::string& key, int32_t value) {
  return transaction(key, [&] {
    write(key, value);
    return true;
  });
}

int32_t Store::addInt(const std::string& key, int32_t delta) {
  int32_t after = 0;
  const bool added = transaction(key, [&] {
    after = saturatingAdd(getInt(key, 0), delta);
    write(key, after);
    return true;
  });
  return added ? after : getInt(key, 0);
}

bool Store::takeInt(const std::string& key, int32_t amount) {
  if (amount < 0) return false;
  return transaction(key, [&] {
    const int32_t held = getInt(key, 0);
    if (held < amount) return false;
    write(key, held - amount);
    return true;
  });
}

bool Store::raiseInt(const std::string& key, int32_t value) {
  return transaction(key, [&] {
    if (getInt(key, 0) >= value) return false;
    write(key, value);
    return true;
  });
}

bool Store::update(const std::function<bool()>& body) { return transaction("", body); }

bool Store::transaction(const std::string& key, const std::function<bool()>& body) {
  if (inTransaction_) return body();
  if (!begin(key)) return false;
  bool keep = false;
  try {
    keep = body();
  } catch (...) {
    inTransaction_ = false;
    rollbackIfOpen();
    throw;
  }
  return finish(keep);
}

bool Store::begin(const std::string& key) {
  if (!db_) {
    log_.error("cannot write " + quoted(key) + " to store " + path_ + " (the store is not open)");
    saveFailed("the store is not open");
    return false;
  }
  written_.clear();
  failure_.reset();
  const int rc = sqlite3_step(begin_);
  if (rc != SQLITE_DONE) recordFailure(rc);
  sqlite3_reset(begin_);
  if (failure_) {
    if (!key.empty()) written_.push_back(key);
    writeFailed(*failure_);
    return false;
  }
  inTransaction_ = true;
  return true;
}

bool Store::finish(bool keep) {
  inTransaction_ = false;
  if (keep && !failure_) {
    const int rc = sqlite3_step(commit_);
    if (rc != SQLITE_DONE) recordFailure(rc);
    sqlite3_reset(commit_);
  }
  rollbackIfOpen();
  if (failure_) {
    writeFailed(*failure_);
    return false;
  }
  if (keep) committed();
  return keep;
}

void Store::rollbackIfOpen() {
  if (sqlite3_get_autocommit(db_)) return;  // nothing open: committed, or rolled back by SQLite
  sqlite3_step(rollback_);
  sqlite3_reset(rollback_);
}

void Store::write(const std::string& key, int32_t value) {
  written_.push_back(key);
  if (failure_) return;
  // SQLite may already have rolled the transaction back after an earlier failure.
  if (sqlite3_get_autocommit(db_)) {
    failure_ = Failure{SQLITE_ABORT, 0, "the transaction was rolled back"};
    return;
  }
  ResetOnExit reset{upsert_};
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  if (const int rc = sqlite3_step(upsert_); rc != SQLITE_DONE) recordFailure(rc);
}

void Store::recordFailure(int rc) {
  if (!failure_) failure_ = Failure{rc, sqlite3_system_errno(db_), sqlite3_errmsg(db_)};
}

void Store::committed() {
  if (mode_ == Mode::Memory) {
    saveFailed("progress is kept in memory only");  // the opening said why
    return;
  }
  if (onCommitted) onCommitted(written_);
}

void Store::writeFailed(const Failure& failure) {
  const StoreProblem problem = StoreProblem::diagnose(path_, failure.rc, failure.systemErrno, failure.message);
  std::string keys;
  for (size_t i = 0; i < written_.size(); ++i) {
    if (std::find(written_.begin(), written_.begin() + i, written_[i]) != written_.begin() + i) continue;
    keys += (keys.empty() ? "" : ", ") + quoted(written_[i]);
  }
  const std::string what = keys.empty() ? "to store " + path_ : keys + " to store " + path_;
  const std::string reason = problem.inUse ? "it is in use by another program: " + problem.cause : problem.cause;
  log_.error("cannot write " + what + " (" + reason + "): " + problem.remedy);
  saveFailed(reason);
}

void Store::reportLostWrite(const std::string& reason) {
  log_.error("progress in " + path_ + " did not reach the device's storage (" + reason + ")");
  saveFailed(reason);
}

void Store::saveFailed(const std::string& reason) {
  ++failedSaves_;
  if (onSaveFailed) onSaveFailed(reason);
}

}  // namespace snack
