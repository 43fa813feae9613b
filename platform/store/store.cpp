#include "platform/store/store.h"

// Opening, in order:
//   1. open the file (created when missing) and check it: integrity_check must say "ok", and the
//      database must be empty or hold prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
//   2. a damaged file (no database, or one failing its integrity check) is renamed aside with its
//      side files (-wal, -shm, -journal): its log may hold its newest writes, and a stale log
//      beside a fresh file would be replayed into it;
//   3. if no file can be made, the store lives in ":memory:" so play goes on without saving.
// Files that are sound but not ours to write are never renamed: a read-only file is opened
// read-only (its progress is read; writes fail), and a database without our prefs table, or with
// one of another shape, belongs to something else: it is left alone and the store runs in memory.
// A file only locked by another connection is left alone too, and the store runs in memory.
//
// Durability: WAL journal with synchronous=FULL. Each setInt is one autocommit transaction and
// the log is synced at its commit, so the value is on disk when setInt returns, with fewer
// syncs per write than a rollback journal needs.
//
// A value outside int32 (only possible by editing the file) reads clamped to the int32 range.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "platform/core/log.h"

namespace snack {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kBusyTimeoutMs = 1000;

bool isBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int32_t clampToInt32(sqlite3_int64 v) {
  return static_cast<int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

bool pathExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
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

// Runs PRAGMA integrity_check; true when the database reports "ok".
bool checkIntegrity(sqlite3* db, std::string& reason, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  // The first row is "ok", or problems under a "*** in database main ***" line; later rows may
  // fail outright on a badly damaged file, so only the first is read.
  rc = sqlite3_step(stmt);
  bool ok = false;
  if (rc == SQLITE_ROW) {
    std::string first = columnText(stmt, 0);
    ok = first == "ok";
    size_t heading = first.rfind("*** ", 0) == 0 ? first.find('\n') : std::string::npos;
    if (heading != std::string::npos) first = first.substr(heading + 1);
    first = first.substr(0, first.find('\n'));
    if (!ok) reason = "integrity check failed: " + first;
    rc = SQLITE_OK;
  } else {
    reason = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return ok;
}

// True when the database is empty or its prefs table has exactly our two columns. A database
// with other tables but no prefs belongs to something else and is not written into.
bool checkShape(sqlite3* db, std::string& reason, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT count(*), coalesce(sum(name = 'prefs'), 0) FROM sqlite_master "
                          "WHERE type = 'table'",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK || (rc = sqlite3_step(stmt)) != SQLITE_ROW) {
    reason = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return false;
  }
  rc = SQLITE_OK;
  int tables = sqlite3_column_int(stmt, 0);
  bool hasPrefs = sqlite3_column_int(stmt, 1) > 0;
  sqlite3_finalize(stmt);
  if (tables == 0) return true;
  if (!hasPrefs) {
    reason = "no prefs table, the file holds other tables";
    return false;
  }

  rc = sqlite3_prepare_v2(
      db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs')", -1, &stmt,
      nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  int columns = 0;
  bool keyOk = false;
  bool valueOk = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++columns;
    std::string name = columnText(stmt, 0);
    std::string type = columnText(stmt, 1);
    int notNull = sqlite3_column_int(stmt, 2);
    int pk = sqlite3_column_int(stmt, 3);
    if (name == "key" && type == "TEXT" && pk == 1) keyOk = true;
    if (name == "value" && type == "INTEGER" && notNull == 1 && pk == 0) valueOk = true;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  rc = SQLITE_OK;
  if (columns != 2 || !keyOk || !valueOk) {
    reason = "prefs table has the wrong columns";
    return false;
  }
  return true;
}

// "file:" URI of a path, opened as immutable: no locks, no shared memory, nothing written.
std::string immutableUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

bool hasPrefsTable(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &stmt,
                         nullptr) == SQLITE_OK)
    found = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

}  // namespace

Store::Store(const std::string& path, Log& log) : path_(path), log_(log) {
  const std::string inMemory = "; progress is kept in memory only";
  std::string reason;
  bool existed = pathExists(path_);
  OpenResult result = open(path_, reason);
  if (path_ == ":memory:") mode_ = Mode::MemoryByChoice;
  if (result == OpenResult::Ok) return;
  if (result == OpenResult::ReadOnly) {
    mode_ = Mode::ReadOnly;
    log_.error("store " + path_ + " is read-only: progress is read from it, but nothing new can be saved");
    return;
  }

  std::error_code ec;
  if (result == OpenResult::InUse) {
    log_.error("store " + path_ + " is in use by another program (" + reason + ")" + inMemory);
  } else if (result == OpenResult::Foreign) {
    log_.error("store " + path_ + " is another program's database (" + reason +
               "); it is left untouched: remove or move that file, or pass --save with another file" + inMemory);
  } else if (!existed) {
    log_.error("cannot create store " + path_ + " (" + reason + ")" + inMemory);
  } else if (!fs::is_regular_file(path_, ec)) {
    log_.error("store " + path_ + " is not a file (" + reason + ")" + inMemory);
  } else if (!moveAside(reason)) {
    log_.error("store " + path_ + " stays where it is" + inMemory);
  } else if (open(path_, reason) == OpenResult::Ok) {
    return;
  } else {
    log_.error("cannot create a fresh store " + path_ + " (" + reason + ")" + inMemory);
  }
  fallBackToMemory();
}

Store::~Store() { closeDb(); }

void Store::fallBackToMemory() {
  std::string reason;
  mode_ = Mode::MemoryFallback;
  if (open(":memory:", reason) != OpenResult::Ok) {
    log_.error("cannot open an in-memory store (" + reason + "); nothing is kept");
  }
}

Store::OpenResult Store::open(const std::string& file, std::string& reason, bool immutable) {
  closeDb();
  int rc = immutable
               ? sqlite3_open_v2(immutableUri(file).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
               : sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, OpenResult result) {
    if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    closeDb();
    return isBusy(code) ? OpenResult::InUse : result;
  };
  reason.clear();
  if (rc != SQLITE_OK) return fail(rc, OpenResult::Damaged);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the checks pass, closing must not checkpoint or delete the write-ahead log: it may
  // hold the newest part of a file that is about to go aside.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite opens a file it may not write read-only, without an error.
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

  // Checks first: changing the journal mode writes the header, and a damaged file must go aside
  // with its original bytes.
  if (!checkIntegrity(db_, reason, rc)) {
    // A read-only write-ahead-log store in a folder we may not write cannot make its shared
    // memory file; read it as a file nothing changes instead (its log, if any, stays unread).
    if (readOnly && !immutable && (rc & 0xff) == SQLITE_READONLY) return open(file, reason, true);
    return fail(rc, OpenResult::Damaged);
  }
  // A sound database of another shape is someone else's; an error while reading it is damage.
  if (!checkShape(db_, reason, rc)) return fail(rc, rc == SQLITE_OK ? OpenResult::Foreign : OpenResult::Damaged);
  if (readOnly) {
    // An empty read-only file has no prefs table to prepare against: every key reads absent.
    if (!hasPrefsTable(db_)) return OpenResult::ReadOnly;
    if (!prepare(reason)) return fail(sqlite3_errcode(db_), OpenResult::Damaged);
    return OpenResult::ReadOnly;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  rc = sqlite3_exec(
      db_,
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
      nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, OpenResult::Damaged);
  if (!prepare(reason)) return fail(sqlite3_errcode(db_), OpenResult::Damaged);
  return OpenResult::Ok;
}

bool Store::prepare(std::string& reason) {
  // INSERT OR REPLACE rather than an upsert clause: same effect on a two-column table and it
  // works with older system SQLite builds.
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"SELECT value FROM prefs WHERE key = ?1", &select_},
      {"INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &upsert_},
      {"SELECT key, value FROM prefs ORDER BY key", &all_},
  };
  for (const auto& [sql, stmt] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void Store::closeDb() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &all_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Store::moveAside(const std::string& reason) {
  auto taken = [](const std::string& base) {
    if (pathExists(base)) return true;
    for (const char* suffix : kSideSuffixes) {
      if (pathExists(base + suffix)) return true;
    }
    return false;
  };
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path_ + ".corrupt-" + std::to_string(n);
    if (!taken(aside)) break;
  }

  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    log_.error("store " + path_ + " is damaged (" + reason + ") and cannot be moved aside to " +
               aside + " (" + ec.message() + ")");
    return false;
  }
  for (const char* suffix : kSideSuffixes) {
    if (pathExists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
  }
  log_.error("store " + path_ + " is damaged (" + reason + "); moved aside to " + aside +
             ", starting a fresh store");
  return true;
}

int32_t Store::getInt(const std::string& key, int32_t fallback) const {
  if (!select_) return fallback;
  ResetOnExit reset{select_};
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return clampToInt32(sqlite3_column_int64(select_, 0));
  if (rc != SQLITE_DONE) {
    log_.error("cannot read \"" + key + "\" from store " + path_ + " (" + sqlite3_errmsg(db_) +
               ")");
  }
  return fallback;
}

void Store::setInt(const std::string& key, int32_t value) {
  const std::string what = "cannot write \"" + key + "\" to store " + path_;
  if (!upsert_) {
    const std::string reason = mode_ == Mode::ReadOnly ? "the file is read-only" : "the store is not open";
    log_.error(what + " (" + reason + ")");
    saveFailed(reason);
    return;
  }
  ResetOnExit reset{upsert_};
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE) {
    const bool readOnly = (rc & 0xff) == SQLITE_READONLY;
    const std::string reason = readOnly ? "the file is read-only" : sqlite3_errmsg(db_);
    log_.error(what + " (" + reason + ")");
    saveFailed(reason);
  } else if (mode_ == Mode::MemoryFallback) {
    saveFailed("progress is kept in memory only");  // the opening logged why
  }
}

void Store::saveFailed(const std::string& reason) {
  ++failedSaves_;
  if (onSaveFailed) onSaveFailed(reason);
}

bool Store::hasKey(const std::string& key) const {
  if (!select_) return false;
  ResetOnExit reset{select_};
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log_.error("cannot read \"" + key + "\" from store " + path_ + " (" + sqlite3_errmsg(db_) +
               ")");
  }
  return rc == SQLITE_ROW;
}

std::vector<std::pair<std::string, int32_t>> Store::all() const {
  std::vector<std::pair<std::string, int32_t>> entries;
  if (!all_) return entries;
  ResetOnExit reset{all_};
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    entries.emplace_back(columnText(all_, 0), clampToInt32(sqlite3_column_int64(all_, 1)));
  }
  if (rc != SQLITE_DONE) {
    log_.error("cannot list store " + path_ + " (" + sqlite3_errmsg(db_) + ")");
  }
  return entries;
}

}  // namespace snack
