// Settings store: the in-memory copy, write-through to the backend, and the memory backend.
// Leaves persistence details (files, durability, corruption) to the platform backends.
#include "engine/store/store.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"

#include <cmath>
#include <utility>

namespace engine {

std::vector<std::string> MemoryStore::List() {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

std::optional<StoreValue> MemoryStore::Read(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::Write(const std::string& key, const StoreValue& value) {
  values_[key] = value;
  return true;
}

// Erasing a key that is not there also counts as success.
bool MemoryStore::Erase(const std::string& key) {
  values_.erase(key);
  return true;
}

// Tries the variant's types in turn; what is neither int nor float must be text, so the last
// std::get matches.
Json StoreValueToJson(const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return FloatForJson(*f);
  return std::get<std::string>(value);
}

SettingsStore::SettingsStore() : SettingsStore(std::make_unique<MemoryStore>()) {}

SettingsStore::SettingsStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  // A null backend is replaced here, so the other methods can use backend_ without checking it.
  if (!backend_) backend_ = std::make_unique<MemoryStore>();
  // Asked once, before loading: with readOnly_ set, Set() and DeleteKey() pass over the backend
  // but still change the copy in memory.
  if (const std::optional<std::string> why = backend_->whyReadOnly()) {
    readOnly_ = true;
    LogWarn("STORE_READ_ONLY", "the " + std::string(backend_->name()) + " store can only be read (" + *why +
                                   "); saved progress is read, and this session's changes are kept until exit only");
  }
  for (const std::string& key : backend_->List()) {
    std::optional<StoreValue> value = backend_->Read(key);
    if (value) {
      values_.emplace(key, std::move(*value));
    } else {
      unreadable_.insert(key);
      LogWarn("STORE_VALUE_UNREADABLE", "the saved value of '" + key +
                                            "' cannot be read; its reads give their default, the key still counts "
                                            "as saved, and the other keys are kept");
    }
  }
}

// The pointer leads into values_ and stays good until that key is deleted; nullptr covers a
// missing key and an unreadable one alike.
const StoreValue* SettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  const StoreValue* v = Find(key);
  // get_if matches the held type exactly and converts nothing: a key saved by SetFloat as 3.0
  // gives the default here.
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  const StoreValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  const StoreValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr || unreadable_.find(key) != unreadable_.end();
}

// Unreadable keys are left out, so HasKey() can be true for a key that is not listed.
std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
  // Stopped before Set(), so neither the backend, the copy in memory nor the listener sees a NaN
  // or an infinity.
  if (!std::isfinite(value)) {
    LogWarn("STORE_VALUE_NOT_FINITE",
            "refused to save a non-finite float under '" + std::string(key) + "'; the old value stays");
    return;
  }
  Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::Set(std::string_view key, StoreValue value) {
  std::string name(key);
  // A failed write does not stop the rest: memory still takes the value and the listener still
  // hears of it.
  if (!readOnly_) NoteWrite(name, backend_->Write(name, value), "save", "it is kept for this session only");
  // Made before the move below takes the value away, and converted only when somebody listens.
  Json shown = listener_ ? StoreValueToJson(value) : Json();
  if (auto damaged = unreadable_.find(name); damaged != unreadable_.end()) unreadable_.erase(damaged);
  values_.insert_or_assign(name, std::move(value));
  // The listener gets its own copies: it may write to the store again.
  if (listener_) listener_(name, shown);
}

void SettingsStore::DeleteKey(std::string_view key) {
  std::string name(key);
  if (!readOnly_) NoteWrite(name, backend_->Erase(name), "delete", "it is gone for this session only");
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (auto damaged = unreadable_.find(key); damaged != unreadable_.end()) unreadable_.erase(damaged);
  if (listener_) listener_(name, Json());
}

void SettingsStore::NoteWrite(const std::string& key, bool written, std::string_view what, std::string_view outcome) {
  if (written) {
    failing_.erase(key);
    return;
  }
  // Read right after the failed call, since lastError() speaks of the last call only.
  std::string cause = backend_->lastError();
  // try_emplace leaves an existing entry alone, so it->second is still the former cause. Failing
  // twice with "disk full" logs once; another cause logs again and replaces it. Saves and deletes
  // of a key share the entry, so a delete that fails for the same cause as the save before it adds
  // no line.
  auto [it, first] = failing_.try_emplace(key, cause);
  if (!first && it->second == cause) return;  // said already, and nothing has changed
  it->second = std::move(cause);
  LogWarn("STORE_WRITE_FAILED", "could not " + std::string(what) + " '" + key + "' in the " +
                                    std::string(backend_->name()) + " store (" + it->second + "); " +
                                    std::string(outcome));
}

Json SettingsStore::ToJson() const {
  // Starting from an object makes an empty store dump as an empty object, not as null. Unreadable
  // keys do not appear.
  Json all = Json::object();
  for (const auto& [key, value] : values_) all[key] = StoreValueToJson(value);
  return all;
}

}  // namespace engine
