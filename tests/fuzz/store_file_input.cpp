// The store's opening path on files of any content: damaged, foreign and partial files and logs.
//
// The first byte chooses how the rest makes the files beside progress.db, the others are the
// bytes themselves:
//   0  the database file is the bytes
//   1  a sound store, overwritten at a 16-byte-aligned offset (two bytes) by the rest
//   2  a sound store cut to a length (two bytes, in 16-byte steps)
//   3  a sound store with the bytes as its write-ahead log
//   4  a sound store and the log a killed writer left, the log overwritten at an offset by the rest
//   5  another program's sound database, overwritten at an offset by the rest
// Before the store opens the files, a copy of them is judged directly with SQLite. The rules:
// only a file SQLite calls damaged is moved aside, and then whole; a sound store of ours reads
// every integer key the copy holds; another program's database is left byte for byte; and the
// store takes a write and reads it back, whatever it opened.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/fuzz/fuzz_inputs.h"

namespace snack::fuzz {
namespace {

namespace fs = std::filesystem;

void require(bool rule) {
  if (!rule) __builtin_trap();
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder of this process for the inputs' files, emptied before each input.
const fs::path& workFolder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "snack-fuzz-store-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { fs::remove_all(workFolder()); });
    return fs::path(pattern);
  }();
  return dir;
}

void exec(sqlite3* db, const char* sql) { require(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK); }

// The files of a database made by sql, as (main file, log) bytes; with keepLog, as a writer killed
// before closing leaves them, the last statement only in the log.
std::pair<std::string, std::string> madeFiles(const char* sql, const char* last, bool keepLog) {
  const fs::path dir = workFolder() / "made";
  fs::remove_all(dir);
  fs::create_directory(dir);
  const fs::path file = dir / "made.db";
  sqlite3* db = nullptr;
  require(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
  exec(db, "PRAGMA journal_mode=WAL");
  exec(db, sql);
  if (keepLog) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    exec(db, last);
  }
  std::pair<std::string, std::string> files{readBytes(file), readBytes(file.string() + "-wal")};
  sqlite3_close(db);
  fs::remove_all(dir);
  return files;
}

constexpr const char* kStore =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT INTO prefs VALUES('Coins', 1200), ('3_Level1Stars', 3), ('SoundStatus', 0), ('Tutorial.Donut', 1);";

const std::pair<std::string, std::string>& soundStore() {
  static const auto files = madeFiles(kStore, "", false);
  return files;
}

const std::pair<std::string, std::string>& killedWriter() {
  static const auto files = madeFiles(kStore, "INSERT OR REPLACE INTO prefs VALUES('Coins', 1300)", true);
  return files;
}

const std::pair<std::string, std::string>& foreignDatabase() {
  static const auto files =
      madeFiles("CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5);", "", false);
  return files;
}

std::string overwritten(std::string base, size_t offset, const std::string& bytes) {
  if (offset > base.size()) offset = base.size();
  if (base.size() < offset + bytes.size()) base.resize(offset + bytes.size());
  base.replace(offset, bytes.size(), bytes);
  return base;
}

// What SQLite itself says of the files at path.
struct Verdict {
  bool known = false;    // the judging ran to a verdict
  bool damaged = false;  // no database, or integrity_check not "ok"
  bool ours = false;     // sound, and empty or our prefs table alone
  std::map<std::string, int64_t> keys;  // our integer values
};

// Runs sql and calls row for each row; false, and the verdict damaged or unknown, when it fails.
bool query(sqlite3* db, const char* sql, Verdict& v, const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (row) row(stmt);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return true;
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  v.known = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  v.damaged = v.known;
  return false;
}

std::string text(sqlite3_stmt* stmt, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return bytes ? std::string(bytes, size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

Verdict judge(const fs::path& path) {
  Verdict v;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return v;
  }
  sqlite3_extended_result_codes(db, 1);
  std::string integrity;
  int objects = 0, prefs = 0, columns = 0, ourColumns = 0;
  const bool read =
      query(db, "PRAGMA integrity_check", v, [&](sqlite3_stmt* s) { if (integrity.empty()) integrity = text(s, 0); }) &&
      query(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", v,
            [&](sqlite3_stmt* s) {
              ++objects;
              prefs += text(s, 0) == "table" && text(s, 1) == "prefs";
            }) &&
      query(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs')", v, [&](sqlite3_stmt* s) {
        ++columns;
        const std::string name = text(s, 0), type = text(s, 1);
        const int notNull = sqlite3_column_int(s, 2), pk = sqlite3_column_int(s, 3);
        ourColumns += (name == "key" && type == "TEXT" && pk == 1) || (name == "value" && type == "INTEGER" && notNull == 1 && pk == 0);
      });
  if (read) {
    v.known = true;
    v.damaged = integrity != "ok";
    v.ours = !v.damaged && objects == prefs && (prefs == 0 || (columns == 2 && ourColumns == 2));
  }
  if (v.ours && prefs)
    query(db, "SELECT key, value FROM prefs WHERE typeof(value) = 'integer'", v,
          [&](sqlite3_stmt* s) { v.keys[text(s, 0)] = sqlite3_column_int64(s, 1); });
  sqlite3_close(db);
  return v;
}

int32_t clamped(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

int storeFileInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto offsetIn = [&](const std::string& bytes) { return bytes.size() < 2 ? 0 : (uint8_t(bytes[0]) << 8 | uint8_t(bytes[1])) * 16; };
  const std::string payload = rest.size() < 2 ? "" : rest.substr(2);
  std::string file, log;
  switch (data[0] % 6) {
    case 0: file = rest; break;
    case 1: file = overwritten(soundStore().first, offsetIn(rest), payload); break;
    case 2: file = soundStore().first.substr(0, offsetIn(rest)); break;
    case 3: file = soundStore().first, log = rest; break;
    case 4: file = killedWriter().first, log = overwritten(killedWriter().second, offsetIn(rest), payload); break;
    default: file = overwritten(foreignDatabase().first, offsetIn(rest), payload); break;
  }

  const fs::path dir = workFolder() / "input";
  const fs::path copy = workFolder() / "copy";
  for (const fs::path& d : {dir, copy}) {
    fs::remove_all(d);
    fs::create_directory(d);
  }
  const fs::path path = dir / "progress.db";
  writeBytes(path, file);
  writeBytes(copy / "progress.db", file);
  if (!log.empty()) {
    writeBytes(path.string() + "-wal", log);
    writeBytes(copy / "progress.db-wal", log);
  }
  const Verdict verdict = judge(copy / "progress.db");

  Log quiet;
  bool saved = false;
  {
    Store store(path.string(), quiet);
    saved = store.savesToFile();
    const bool movedAside = fs::exists(path.string() + ".corrupt-1");
    if (verdict.known) require(movedAside == verdict.damaged);
    if (movedAside) require(readBytes(path.string() + ".corrupt-1") == file);
    // A sound store may still be one SQLite will not write (its header says so): then it is read.
    if (verdict.known && verdict.ours) {
      std::map<std::string, int64_t> read;
      for (const auto& [key, value] : store.all()) read[key] = value;
      std::map<std::string, int64_t> expected;
      for (const auto& [key, value] : verdict.keys) expected[key] = clamped(value);
      require(read == expected);
    }
    store.setInt("Fuzz.Written", 7);
    require(store.getInt("Fuzz.Written") == 7);
  }
  if (verdict.known && !verdict.damaged && !verdict.ours) require(readBytes(path) == file);
  Store again(path.string(), quiet);
  if (saved && again.savesToFile() && (verdict.ours || verdict.damaged)) require(again.getInt("Fuzz.Written") == 7);
  return 0;
}

}  // namespace snack::fuzz
