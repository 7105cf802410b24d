// The native settings backend: one SQLite file, table
//   settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT
// (ANY + STRICT keeps the type of each value: the text "12" stays text, 12 stays an integer).
// Every write is its own autocommitted upsert on a connection in WAL mode with
// synchronous=FULL, so a write that returned survives a crash, kill -9 or power loss.
// Opening checks the file (PRAGMA quick_check and the table's shape); a file that fails is
// reported as corrupt, never repaired or overwritten here. A table with columns of a newer
// version besides key and value is still used (STORE_SCHEMA_EXTRA_COLUMNS), read-only when an
// insert of key and value alone would be refused. A file that can be read but not written (a
// read-only file or mount) opens read-only: whyReadOnly() says why, and writes fail.
// Leaves out: migrations, sharing a file between processes (the second one waits briefly,
// then fails to open).
#pragma once

#include "engine/store/store.h"

#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::platform {

class SqliteStore final : public StoreBackend {
 public:
  enum class OpenStatus { Ok, Corrupt, Failed };  // Failed: unusable but not known to be bad
  struct OpenResult {
    std::unique_ptr<SqliteStore> store;  // set when Ok
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
  };
  // Opens or creates the file at `path`; the containing folder must exist.
  [[nodiscard]] static OpenResult Open(const std::string& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  [[nodiscard]] std::vector<std::string> List() override;
  [[nodiscard]] std::optional<StoreValue> Read(const std::string& key) override;
  bool Write(const std::string& key, const StoreValue& value) override;
  bool Erase(const std::string& key) override;
  [[nodiscard]] std::string_view name() const override { return "sqlite"; }
  [[nodiscard]] std::string lastError() const override { return lastError_; }
  [[nodiscard]] std::optional<std::string> whyReadOnly() const override { return readOnlyWhy_; }

  // Full PRAGMA integrity_check; true when the file answers "ok".
  [[nodiscard]] bool CheckIntegrity();

 private:
  enum class Access { ReadWrite, ReadOnly, Immutable };
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  // One way of opening; `tryNext` when the file may still open with less access.
  static OpenResult OpenAs(const std::string& path, Access access, bool& tryNext);
  bool Prepare();
  bool Fail();  // records the connection's error; returns false

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::string lastError_;
  std::optional<std::string> readOnlyWhy_;
};

// Opens the settings file at `path`. A corrupt file is renamed to <path>.corrupt-N (with its
// -wal and -shm) and logged as STORE_CORRUPT_MOVED_ASIDE, then a fresh file starts. nullptr
// when no usable file results; the reason is in `whyNot`.
[[nodiscard]] std::unique_ptr<SqliteStore> OpenSettingsFile(const std::string& path, std::string& whyNot);

}  // namespace engine::platform
