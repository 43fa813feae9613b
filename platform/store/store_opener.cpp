#include "platform/store/store_opener.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/core/log.h"

namespace snack {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
// A lock held longer than this by another connection makes the store "in use".
constexpr int kBusyTimeoutMs = 5000;

bool isCorrupt(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool pathExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A side file with content SQLite would replay into what the file holds.
bool hasLog(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-journal"}) {
    const auto size = fs::file_size(path + suffix, ec);
    if (!ec && size > 0) return true;
  }
  return false;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// "file:" URI of a path with query, for the read-only and immutable openings.
std::string fileUri(const std::string& path, const char* query) {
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
  return uri + "?" + query;
}

// The verdict of PRAGMA integrity_check: rc is SQLITE_OK when it ran; ok when it said "ok".
bool integrityOk(sqlite3* db, std::string& reason, int& rc) {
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
    const size_t heading = first.rfind("*** ", 0) == 0 ? first.find('\n') : std::string::npos;
    if (heading != std::string::npos) first = first.substr(heading + 1);
    if (!ok) reason = "integrity check failed: " + first.substr(0, first.find('\n'));
    rc = SQLITE_OK;
  } else {
    reason = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return ok;
}

// True when the database is empty or holds our prefs(key TEXT PRIMARY KEY, value INTEGER NOT
// NULL) and nothing else of its own (SQLite's internal sqlite_* objects aside). A database with
// anything more belongs to something else and is not written into.
bool shapeOk(sqlite3* db, std::string& reason, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  bool prefs = false;
  std::string other;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = columnText(stmt, 0), name = columnText(stmt, 1);
    if (type == "table" && name == "prefs")
      prefs = true;
    else if (other.empty())
      other = type + " '" + name + "'";
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  rc = SQLITE_OK;
  if (!other.empty()) {
    reason = prefs ? "it holds a " + other + " beside the prefs table" : "no prefs table, the file holds a " + other;
    return false;
  }
  if (!prefs) return true;

  rc = sqlite3_prepare_v2(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs')", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  int columns = 0;
  bool keyOk = false, valueOk = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++columns;
    const std::string name = columnText(stmt, 0), type = columnText(stmt, 1);
    const int notNull = sqlite3_column_int(stmt, 2), pk = sqlite3_column_int(stmt, 3);
    keyOk = keyOk || (name == "key" && type == "TEXT" && pk == 1);
    valueOk = valueOk || (name == "value" && type == "INTEGER" && notNull == 1 && pk == 0);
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

// A new in-memory database holding a copy of from (or an empty one); null if even that fails.
sqlite3* memoryCopy(sqlite3* from) {
  sqlite3* memory = nullptr;
  if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
    sqlite3_close(memory);
    return nullptr;
  }
  sqlite3_extended_result_codes(memory, 1);
  bool ok = true;
  if (from) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", from, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
  }
  ok = ok && sqlite3_exec(memory, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    sqlite3_close(memory);
    return nullptr;
  }
  return memory;
}

}  // namespace

StoreOpener::Opened StoreOpener::open() {
  if (path_ == ":memory:") return inMemory();
  const std::string nothing = "this run saves nothing";
  if (std::optional<StoreProblem> problem = StoreProblem::beforeOpening(path_)) {
    log_.error(line("cannot be used", *problem, nothing));
    return inMemory();
  }
  restoreSideFilePermissions();
  const bool existed = pathExists(path_);
  sqlite3* db = nullptr;
  const Check check = openForWriting(db);
  if (check.verdict == Verdict::Sound) return {db, true};
  if (check.verdict == Verdict::Damaged) return replaceDamaged(check.reason);
  if (check.verdict == Verdict::Foreign) {
    log_.error("store " + path_ + " is another program's database (" + check.reason +
               "); it is left untouched: remove or move that file, or pass --save with another file; " + nothing);
    return inMemory();
  }

  const StoreProblem problem = StoreProblem::diagnose(path_, check.rc, check.systemErrno, check.reason);
  if (problem.inUse) {
    log_.error(line("is in use by another program", problem, nothing));
    return inMemory();
  }
  if (!existed) {
    log_.error(line("cannot be created", problem, nothing));
    return inMemory();
  }
  Snapshot snapshot = readSnapshot();
  if (snapshot.check.verdict == Verdict::Damaged) return replaceDamaged(snapshot.check.reason);
  if (snapshot.check.verdict == Verdict::Foreign) {
    log_.error("store " + path_ + " is another program's database (" + snapshot.check.reason +
               "); it is left untouched: remove or move that file, or pass --save with another file; " + nothing);
    return inMemory();
  }
  switch (snapshot.reach) {
    case Reach::Whole:
      log_.error(line("cannot be written", problem, "this run plays from the progress read from it and saves nothing"));
      break;
    case Reach::WithoutLog:
      log_.error(line("cannot be opened", problem,
                      "this run plays from the progress read from it without its newest writes, which its side "
                      "files hold, and saves nothing"));
      break;
    case Reach::Nothing:
      log_.error(line("cannot be opened", problem, "this run cannot read its progress and saves nothing"));
      break;
  }
  if (snapshot.memory) return {snapshot.memory, false};
  return inMemory();
}

StoreOpener::Check StoreOpener::connect(const std::string& target, int flags, sqlite3*& db) const {
  Check check;
  auto failed = [&](int rc, Verdict verdict) {
    check.rc = rc;
    check.verdict = isCorrupt(rc) ? Verdict::Damaged : verdict;
    if (db) {
      check.systemErrno = sqlite3_system_errno(db);
      if (check.reason.empty()) check.reason = sqlite3_errmsg(db);
    } else if (check.reason.empty()) {
      check.reason = sqlite3_errstr(rc);
    }
    sqlite3_close_v2(db);
    db = nullptr;
    return check;
  };
  db = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return failed(rc, Verdict::Failed);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Checks first: changing the journal mode writes the header, and a damaged file must go aside
  // with its original bytes.
  if (!integrityOk(db, check.reason, rc)) return failed(rc, rc == SQLITE_OK ? Verdict::Damaged : Verdict::Failed);
  if (!shapeOk(db, check.reason, rc)) return failed(rc, rc == SQLITE_OK ? Verdict::Foreign : Verdict::Failed);
  check.verdict = Verdict::Sound;
  return check;
}

StoreOpener::Check StoreOpener::openForWriting(sqlite3*& db) const {
  Check check = connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
  if (check.verdict != Verdict::Sound) return check;
  auto failed = [&](int rc) {
    check.verdict = isCorrupt(rc) ? Verdict::Damaged : Verdict::Failed;
    check.rc = rc;
    check.systemErrno = sqlite3_system_errno(db);
    check.reason = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    db = nullptr;
    return check;
  };
  // SQLite opens a file it may not write read-only, without an error.
  if (sqlite3_db_readonly(db, "main") == 1) return failed(SQLITE_READONLY);
  int rc = sqlite3_exec(db,
                        "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
                        nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // Takes the write lock the way every save will: a side file that cannot be written or a full
  // shared-memory file fails here, before play, and nothing is written.
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed(rc);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return check;
}

StoreOpener::Snapshot StoreOpener::readSnapshot() const {
  Snapshot snapshot;
  const bool log = hasLog(path_);
  const bool journal = pathExists(path_ + "-journal");
  // Each way of reading: a connection, and how much of the file it sees.
  const auto attempt = [&](const std::function<Check(sqlite3*&)>& read, Reach reach) {
    sqlite3* db = nullptr;
    snapshot.check = read(db);
    if (snapshot.check.verdict == Verdict::Sound) {
      snapshot.memory = memoryCopy(db);
      snapshot.reach = snapshot.memory ? reach : Reach::Nothing;
      sqlite3_close_v2(db);
    }
    return snapshot.check.verdict != Verdict::Failed;
  };
  const int readOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  if (attempt([&](sqlite3*& db) { return connect(fileUri(path_, "mode=ro"), readOnly, db); }, Reach::Whole))
    return snapshot;
  if (!log && attempt([&](sqlite3*& db) { return connect(fileUri(path_, "immutable=1"), readOnly, db); }, Reach::Whole))
    return snapshot;
  if (log && attempt([&](sqlite3*& db) { return readCopy(db); }, Reach::Whole)) return snapshot;
  // The file alone is whole as of its last checkpoint; not so beside a rollback journal, whose
  // half-written pages would read as damage.
  if (log && !journal) {
    const bool read = attempt([&](sqlite3*& db) { return connect(fileUri(path_, "immutable=1"), readOnly, db); },
                              Reach::WithoutLog);
    if (read && snapshot.check.verdict == Verdict::Damaged) snapshot.check.verdict = Verdict::Failed;
    if (read) return snapshot;
  }
  snapshot.check.verdict = Verdict::Failed;
  return snapshot;
}

StoreOpener::Check StoreOpener::readCopy(sqlite3*& db) const {
  Check check;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "snack-store-copy-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    check.reason = "no folder for a copy";
    return check;
  }
  const fs::path dir = pattern;
  const fs::path copy = dir / "progress.db";
  bool copied = fs::copy_file(path_, copy, ec);
  for (const char* suffix : {"-wal", "-journal"})
    if (copied && pathExists(path_ + suffix)) copied = fs::copy_file(path_ + suffix, copy.string() + suffix, ec);
  if (copied) {
    check = connect(copy.string(), SQLITE_OPEN_READWRITE, db);
  } else {
    check.reason = "cannot copy it: " + ec.message();
  }
  // The copy is read into memory before the caller closes db; the open file outlives its name.
  fs::remove_all(dir, ec);
  return check;
}

StoreOpener::Opened StoreOpener::replaceDamaged(const std::string& reason) {
  if (!moveAside(reason)) return inMemory();
  sqlite3* db = nullptr;
  const Check fresh = openForWriting(db);
  if (fresh.verdict == Verdict::Sound) return {db, true};
  const StoreProblem problem = StoreProblem::diagnose(path_, fresh.rc, fresh.systemErrno, fresh.reason);
  log_.error(line("cannot be created afresh", problem, "this run saves nothing"));
  return inMemory();
}

bool StoreOpener::moveAside(const std::string& reason) {
  auto taken = [](const std::string& base) {
    if (pathExists(base)) return true;
    for (const char* suffix : kSideSuffixes)
      if (pathExists(base + suffix)) return true;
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
    log_.error("store " + path_ + " is damaged (" + reason + ") and cannot be moved aside to " + aside + " (" +
               ec.message() + "): move it away yourself, or make its folder writable; this run saves nothing");
    return false;
  }
  // Its log may hold its newest writes, and a stale log beside a fresh file would be replayed into it.
  for (const char* suffix : kSideSuffixes)
    if (pathExists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
  log_.error("store " + path_ + " is damaged (" + reason + "); moved aside to " + aside + ", starting a fresh store");
  return true;
}

// A read-only run leaves the shared-memory file as read-only as the file was; once the file is
// writable again that stale mode would refuse every save. Side files hold nothing but the
// file's own content, so ours get the file's permissions back.
void StoreOpener::restoreSideFilePermissions() const {
  struct stat file{};
  if (stat(path_.c_str(), &file) != 0 || access(path_.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path_ + suffix;
    struct stat st{};
    if (stat(side.c_str(), &st) == 0 && st.st_uid == geteuid() && access(side.c_str(), R_OK | W_OK) != 0)
      chmod(side.c_str(), (file.st_mode & 0666) | 0600);
  }
}

std::string StoreOpener::line(const std::string& state, const StoreProblem& problem,
                              const std::string& consequence) const {
  return "store " + path_ + " " + state + " (" + problem.cause + "): " + problem.remedy + "; " + consequence;
}

StoreOpener::Opened StoreOpener::inMemory() const {
  sqlite3* memory = memoryCopy(nullptr);
  if (!memory) log_.error("cannot open an in-memory store; nothing is kept");
  return {memory, false};
}

}  // namespace snack
