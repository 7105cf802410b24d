// SQLite settings backend: opening with checks, typed upserts, moving a corrupt file aside.
#include "engine/platform/native/sqlite_store.h"

#include "engine/core/log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace engine::platform {
namespace {

constexpr const char* kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";

using Rows = std::vector<std::vector<std::string>>;

// Runs `sql` to the end, collecting every column as text (NULL as ""). SQLITE_OK or the error.
int Query(sqlite3* db, const char* sql, Rows& rows) {
  rows.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const unsigned char* text = sqlite3_column_text(stmt, c);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool EqualsUpper(const std::string& text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

// How far a settings table fits what this build reads and writes. A newer version of the
// game may have added columns: the key and value columns are still read, and written when
// every other column can be left to its default.
struct SchemaFit {
  enum class Kind { Exact, ExtraColumns, ReadOnly, Unusable };
  Kind kind = Kind::Unusable;
  std::string detail;  // what is wrong or different
};

SchemaFit CheckSchema(const Rows& tableList, const Rows& tableInfo) {
  using Kind = SchemaFit::Kind;
  if (tableList.empty()) return {Kind::Unusable, "no settings table"};
  const std::vector<std::string>& t = tableList[0];  // schema, name, type, ncol, wr, strict
  if (t.size() < 6 || t[2] != "table" || t[5] != "1") return {Kind::Unusable, "settings is not a strict table"};
  const std::vector<std::string>* k = nullptr;
  const std::vector<std::string>* v = nullptr;
  std::vector<const std::vector<std::string>*> others;
  for (const std::vector<std::string>& column : tableInfo) {  // cid, name, type, notnull, dflt_value, pk
    if (column.size() < 6) return {Kind::Unusable, "settings has a column PRAGMA table_info cannot describe"};
    if (column[1] == "key")
      k = &column;
    else if (column[1] == "value")
      v = &column;
    else
      others.push_back(&column);
  }
  if (k == nullptr || !EqualsUpper((*k)[2], "TEXT") || (*k)[3] != "1" || (*k)[5] != "1")
    return {Kind::Unusable, "settings.key is not TEXT PRIMARY KEY NOT NULL"};
  if (v == nullptr || !EqualsUpper((*v)[2], "ANY") || (*v)[3] != "1" || (*v)[5] != "0")
    return {Kind::Unusable, "settings.value is not ANY NOT NULL"};
  if (others.empty()) return {Kind::Exact, {}};
  std::string names;
  bool writable = true;
  for (const std::vector<std::string>* column : others) {
    names += (names.empty() ? "" : ", ") + (*column)[1];
    // Part of the primary key: "ON CONFLICT(key)" no longer names a unique key. NOT NULL
    // without a default: an insert of key and value alone is refused.
    if ((*column)[5] != "0" || ((*column)[3] == "1" && (*column)[4].empty())) writable = false;
  }
  if (!writable) return {Kind::ReadOnly, "settings has columns this version cannot fill (" + names + ")"};
  return {Kind::ExtraColumns, "settings has columns this version does not know (" + names + ")"};
}

// The error of a connection that may read but not write: the file or its folder is
// read-only, or the -wal/-shm beside it cannot be made.
bool IsReadOnlyError(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

// A file: URI for sqlite3_open_v2 with SQLITE_OPEN_URI; every byte outside the unreserved
// set is percent-encoded, so spaces, '?' and '#' in a path stay part of it.
std::string FileUri(const std::string& path, const char* query) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '/' ||
                       c == '.' || c == '_' || c == '-' || c == '~';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[u >> 4];
      uri += kHex[u & 0xf];
    }
  }
  return uri + "?" + query;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Moves `from` to `to` when it exists; a leftover -wal must not be replayed into a fresh file,
// so one that cannot be moved is removed.
bool MoveIfPresent(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT) return true;
  return std::remove(from.c_str()) == 0 || errno == ENOENT;
}

bool MoveAside(const std::string& path, std::string& aside, std::string& whyNot) {
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (Exists(candidate) || Exists(candidate + "-wal") || Exists(candidate + "-shm")) continue;
    if (std::rename(path.c_str(), candidate.c_str()) != 0) {
      whyNot = "cannot rename it (" + std::string(std::strerror(errno)) + ")";
      return false;
    }
    if (!MoveIfPresent(path + "-wal", candidate + "-wal") || !MoveIfPresent(path + "-shm", candidate + "-shm")) {
      whyNot = "cannot move its -wal/-shm files (" + std::string(std::strerror(errno)) + ")";
      return false;
    }
    aside = candidate;
    return true;
  }
  whyNot = "too many corrupt copies already";
  return false;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
  // Read and write if we can; else read only (a read-only file or mount), and on a mount where
  // not even the -shm beside the file can be made, as an immutable file.
  std::string whyNotWritable;
  for (const Access access : {Access::ReadWrite, Access::ReadOnly, Access::Immutable}) {
    bool tryNext = false;
    OpenResult result = OpenAs(path, access, tryNext);
    if (!tryNext) {
      if (result.store && access != Access::ReadWrite)
        result.store->readOnlyWhy_ = "the settings file cannot be written: " + whyNotWritable;
      return result;
    }
    if (access == Access::ReadWrite) whyNotWritable = result.reason;
  }
  return {nullptr, OpenStatus::Failed, "cannot be read or written: " + whyNotWritable};
}

SqliteStore::OpenResult SqliteStore::OpenAs(const std::string& path, Access access, bool& tryNext) {
  tryNext = false;
  sqlite3* db = nullptr;
  const bool writable = access == Access::ReadWrite;
  const std::string name =
      writable ? path : FileUri(path, access == Access::ReadOnly ? "mode=ro" : "mode=ro&immutable=1");
  const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const int openRc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // The store owns the handle from here on, even when opening failed.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  auto failure = [&store, &tryNext, access](int rc, const std::string& what) {
    const int primary = rc & 0xff;
    const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    if (!corrupt && access != Access::Immutable && IsReadOnlyError(rc)) tryNext = true;
    const char* message = store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
    return OpenResult{nullptr, corrupt ? OpenStatus::Corrupt : OpenStatus::Failed, what + ": " + message};
  };
  if (openRc != SQLITE_OK) return failure(openRc, "open");
  // A file the system lets us read only opens "read-write" as read-only.
  if (writable && sqlite3_db_readonly(db, "main") == 1) {
    tryNext = true;
    return {nullptr, OpenStatus::Failed, "the file is read-only"};
  }
  // Another process holding the file should not make us give up at once.
  sqlite3_busy_timeout(db, 2000);

  Rows rows;
  if (const int rc = Query(db, "PRAGMA quick_check", rows); rc != SQLITE_OK) return failure(rc, "quick_check");
  if (rows.size() != 1 || rows[0].empty() || rows[0][0] != "ok") {
    return {nullptr, OpenStatus::Corrupt, "quick_check: " + (rows.empty() || rows[0].empty() ? "" : rows[0][0])};
  }
  if (writable) {
    // WAL persists in the file; synchronous must be set on every connection.
    if (const int rc = Query(db, "PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK) return failure(rc, "journal_mode");
    if (rows.empty() || rows[0].empty() || rows[0][0] != "wal") {
      LogInfo("STORE_JOURNAL_MODE", "settings file is not in WAL mode; writes stay durable, only slower");
    }
    if (const int rc = Query(db, "PRAGMA synchronous=FULL", rows); rc != SQLITE_OK) return failure(rc, "synchronous");
  }

  if (const int rc = Query(db, "SELECT count(*) FROM sqlite_schema", rows); rc != SQLITE_OK) {
    return failure(rc, "schema");
  }
  if (!rows.empty() && rows[0][0] == "0") {
    if (!writable) return {nullptr, OpenStatus::Failed, "the read-only file has no settings table"};
    if (const int rc = Query(db, kCreateTable, rows); rc != SQLITE_OK) return failure(rc, "create table");
  } else {
    Rows tableList;
    Rows tableInfo;
    if (const int rc = Query(db, "PRAGMA table_list(settings)", tableList); rc != SQLITE_OK) {
      return failure(rc, "table_list");
    }
    if (const int rc = Query(db, "PRAGMA table_info(settings)", tableInfo); rc != SQLITE_OK) {
      return failure(rc, "table_info");
    }
    const SchemaFit fit = CheckSchema(tableList, tableInfo);
    switch (fit.kind) {
      case SchemaFit::Kind::Exact: break;
      case SchemaFit::Kind::ExtraColumns:
        LogInfo("STORE_SCHEMA_EXTRA_COLUMNS", fit.detail + "; reading and writing key and value, the rest is kept");
        break;
      case SchemaFit::Kind::ReadOnly: store->readOnlyWhy_ = fit.detail; break;
      case SchemaFit::Kind::Unusable: return {nullptr, OpenStatus::Corrupt, "wrong schema: " + fit.detail};
    }
  }
  if (!store->Prepare()) return failure(sqlite3_errcode(db), "prepare");
  return {std::move(store), OpenStatus::Ok, {}};
}

bool SqliteStore::Prepare() {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const statements[] = {
      {&upsert_,
       "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&erase_, "DELETE FROM settings WHERE key = ?1"},
      {&select_, "SELECT value FROM settings WHERE key = ?1"},
      {&list_, "SELECT key FROM settings ORDER BY key"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) return false;
  }
  return true;
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* stmt : {upsert_, erase_, select_, list_}) sqlite3_finalize(stmt);
  // Closing the last connection checkpoints the WAL into the main file.
  sqlite3_close(db_);
}

bool SqliteStore::Fail() {
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

std::vector<std::string> SqliteStore::List() {
  std::vector<std::string> keys;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list_, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(list_, 0)));
  }
  if (rc != SQLITE_DONE) Fail();
  sqlite3_reset(list_);
  return keys;
}

std::optional<StoreValue> SqliteStore::Read(const std::string& key) {
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<StoreValue> value;
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_type(select_, 0)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_column_int64(select_, 0);
        if (i >= INT_MIN && i <= INT_MAX) value = static_cast<int>(i);
        break;
      }
      case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(select_, 0);
        if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) value = static_cast<float>(d);
        break;
      }
      case SQLITE_TEXT:
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        break;
      default: break;  // blobs are never written by us
    }
  } else if (rc != SQLITE_DONE) {
    Fail();
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return value;
}

bool SqliteStore::Write(const std::string& key, const StoreValue& value) {
  if (readOnlyWhy_) {
    lastError_ = *readOnlyWhy_;
    return false;
  }
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(upsert_, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  // Autocommit: the step returns once the WAL frame is synced.
  const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
  if (!done) Fail();
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return done;
}

bool SqliteStore::Erase(const std::string& key) {
  if (readOnlyWhy_) {
    lastError_ = *readOnlyWhy_;
    return false;
  }
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const bool done = sqlite3_step(erase_) == SQLITE_DONE;
  if (!done) Fail();
  sqlite3_reset(erase_);
  sqlite3_clear_bindings(erase_);
  return done;
}

bool SqliteStore::CheckIntegrity() {
  Rows rows;
  return Query(db_, "PRAGMA integrity_check", rows) == SQLITE_OK && rows.size() == 1 && rows[0][0] == "ok";
}

std::unique_ptr<SqliteStore> OpenSettingsFile(const std::string& path, std::string& whyNot) {
  SqliteStore::OpenResult result = SqliteStore::Open(path);
  if (result.status == SqliteStore::OpenStatus::Corrupt) {
    std::string aside;
    if (!MoveAside(path, aside, whyNot)) {
      whyNot = "'" + path + "' is corrupt (" + result.reason + ") and " + whyNot;
      return nullptr;
    }
    LogWarn("STORE_CORRUPT_MOVED_ASIDE", "settings file '" + path + "' was unusable (" + result.reason +
                                             "); moved it to '" + aside + "' and started a fresh store");
    result = SqliteStore::Open(path);
  }
  if (result.status != SqliteStore::OpenStatus::Ok) {
    whyNot = "cannot use '" + path + "' (" + result.reason + ")";
    return nullptr;
  }
  return std::move(result.store);
}

}  // namespace engine::platform
