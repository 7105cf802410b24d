// The settings store: the persistent key-value store that holds all saved progress.
//
// Values are typed: int, float or text. A read names the type it wants and gives the default
// when the key is missing or holds another type (an int 12 is not the text "12"). A write
// replaces the value and its type. Every write goes through to the backend before it returns
// (write-through: nothing to save or flush); reads come from the copy kept in memory, which is
// loaded once when the store is made.
//
// Backends implement StoreBackend: MemoryStore here (tests, and the fallback when nothing
// persistent can be opened); SQLite (native) and localStorage (web) behind
// engine/platform/store_backend.h. A backend write that fails is logged (STORE_WRITE_FAILED)
// and the value still holds in memory for the rest of the session. It is said once per key
// and cause: a full disk or localStorage refuses every write of a key again, and a line each
// time would bury the log; once a write of that key goes through, a later failure is said again. A backend that can
// only be read (a read-only file) says so once (STORE_READ_ONLY); its values are read and every write stays in memory.
//
// A saved value the backend cannot read back (a blob, an integer past int, "i:7x" in the
// browser) is logged (STORE_VALUE_UNREADABLE) and reads give their default, but the key still
// exists for HasKey: "is there a saved game" must not turn into "no" because one value is
// damaged. The damaged value stays in the backend until the key is written or deleted.
//
// Non-finite floats are refused (STORE_VALUE_NOT_FINITE): no backend or JSON keeps them.
// Keys are plain text without NUL characters. Not thread-safe; no change notification other
// than the one write listener, which the app uses to put every write into the event log:
//   store.SetWriteListener([&events](std::string_view key, const Json& value) {
//     events.Write("store", {{"key", key}, {"value", value}});
//   });
#pragma once

#include "engine/core/json_fwd.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StoreValue = std::variant<int, float, std::string>;

// What a persistent backend provides. Calls may fail (false / nullopt); the store logs.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  [[nodiscard]] virtual std::vector<std::string> List() = 0;
  // nullopt when missing or held in a form this build cannot read back.
  [[nodiscard]] virtual std::optional<StoreValue> Read(const std::string& key) = 0;
  // Durable when it returns true.
  virtual bool Write(const std::string& key, const StoreValue& value) = 0;
  virtual bool Erase(const std::string& key) = 0;
  [[nodiscard]] virtual std::string_view name() const = 0;  // "memory", "sqlite", "localStorage"
  // Why the last call failed, for the log line; may be empty.
  [[nodiscard]] virtual std::string lastError() const { return {}; }
  // Why nothing can be written, for a backend opened read-only; nullopt when it can write.
  [[nodiscard]] virtual std::optional<std::string> whyReadOnly() const { return std::nullopt; }
};

class MemoryStore final : public StoreBackend {
 public:
  [[nodiscard]] std::vector<std::string> List() override;
  [[nodiscard]] std::optional<StoreValue> Read(const std::string& key) override;
  bool Write(const std::string& key, const StoreValue& value) override;
  bool Erase(const std::string& key) override;
  [[nodiscard]] std::string_view name() const override { return "memory"; }

 private:
  std::map<std::string, StoreValue> values_;
};

class SettingsStore {
 public:
  // (key, value) after each write; value is null after DeleteKey.
  using WriteListener = std::function<void(std::string_view key, const Json& value)>;

  SettingsStore();  // in memory only
  explicit SettingsStore(std::unique_ptr<StoreBackend> backend);

  [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float def = 0.f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const;
  // True for every saved key, readable or not.
  [[nodiscard]] bool HasKey(std::string_view key) const;
  [[nodiscard]] std::vector<std::string> Keys() const;  // the readable keys, sorted

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Every key and value as one object (ints as integers, floats as numbers, text as strings),
  // for state dumps.
  [[nodiscard]] Json ToJson() const;

  void SetWriteListener(WriteListener listener) { listener_ = std::move(listener); }
  [[nodiscard]] std::string_view backendName() const { return backend_->name(); }

 private:
  void Set(std::string_view key, StoreValue value);
  [[nodiscard]] const StoreValue* Find(std::string_view key) const;
  // The outcome of a backend write or removal of `key`: a failure is logged unless the last
  // failure of that key said the same cause.
  void NoteWrite(const std::string& key, bool written, std::string_view what, std::string_view outcome);

  std::unique_ptr<StoreBackend> backend_;
  std::map<std::string, StoreValue, std::less<>> values_;
  std::set<std::string, std::less<>> unreadable_;            // saved, but not in a form this build reads
  std::map<std::string, std::string, std::less<>> failing_;  // key → the cause its last failed write gave
  bool readOnly_ = false;
  WriteListener listener_;
};

// A value as it appears in ToJson and in the write listener.
Json StoreValueToJson(const StoreValue& value);

}  // namespace engine
