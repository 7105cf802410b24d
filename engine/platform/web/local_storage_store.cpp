// Web settings store: the browser's localStorage, one entry per key ("digitrunner:" + key),
// the value tagged with its type ("i:12", "f:0.5", "s:text") so an int and the text "12" stay
// apart. localStorage writes are synchronous, so a returned write is stored. When the browser
// refuses storage (private mode, disabled) the store lives in memory for the session. A full
// localStorage is still read (STORE_FULL): writes that fit go on being stored, the others are
// kept for the session (STORE_WRITE_FAILED, "localStorage is full").
// Leaves out: IDBFS, sharing changes between open tabs.
#include "engine/platform/store_backend.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/platform/web/js_imports.h"

#include <string>
#include <vector>

namespace engine::platform {
namespace {

// Copies what the last read or list parked in JS; `length` as the call returned it.
std::string TakeParked(int length) {
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  digitrunner_storage_take(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string Encode(const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return "f:" + FloatText(*f);
  return "s:" + std::get<std::string>(value);
}

std::optional<StoreValue> Decode(const std::string& text) {
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string_view body = std::string_view(text).substr(2);
  switch (text[0]) {
    case 'i':
      if (const std::optional<int> i = ParseIntText(body)) return StoreValue(*i);
      return std::nullopt;
    case 'f':
      if (const std::optional<float> f = ParseFloatText(body)) return StoreValue(*f);
      return std::nullopt;
    case 's': return StoreValue(std::string(body));
    default: return std::nullopt;
  }
}

class LocalStorageStore final : public StoreBackend {
 public:
  std::vector<std::string> List() override {
    std::vector<std::string> keys;
    const int length = digitrunner_storage_list();
    if (length < 0) {
      lastError_ = "localStorage could not be listed";
      return keys;
    }
    const std::optional<Json> list = ParseJson(TakeParked(length));
    if (!list || !list->is_array()) return keys;
    for (const Json& key : *list) {
      if (key.is_string()) keys.push_back(key.get<std::string>());
    }
    return keys;
  }

  std::optional<StoreValue> Read(const std::string& key) override {
    const int length = digitrunner_storage_read(key.data(), static_cast<int>(key.size()));
    if (length == -2) lastError_ = "localStorage could not be read";
    if (length < 0) return std::nullopt;
    return Decode(TakeParked(length));
  }

  bool Write(const std::string& key, const StoreValue& value) override {
    const std::string text = Encode(value);
    const int written =
        digitrunner_storage_write(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size()));
    if (written == 1) return true;
    lastError_ = written == 2 ? "localStorage is full" : "localStorage refused the write (private mode)";
    return false;
  }

  bool Erase(const std::string& key) override {
    if (digitrunner_storage_erase(key.data(), static_cast<int>(key.size())) == 1) return true;
    lastError_ = "localStorage refused the removal";
    return false;
  }

  std::string_view name() const override { return "localStorage"; }
  std::string lastError() const override { return lastError_; }

 private:
  std::string lastError_;
};

}  // namespace

std::unique_ptr<SettingsStore> OpenPersistentStore(const std::string& /*dataDir*/) {
  const int available = digitrunner_storage_available();
  if (available == 2) {
    LogWarn("STORE_FULL",
            "the browser's storage is full: saved progress is read, new progress is stored while it "
            "fits and otherwise kept until the page closes");
  } else if (available != 1) {
    LogError("STORE_FALLBACK_MEMORY",
             "the browser refuses localStorage (private mode or disabled); progress is kept until the page closes");
    return std::make_unique<SettingsStore>(std::make_unique<MemoryStore>());
  }
  return std::make_unique<SettingsStore>(std::make_unique<LocalStorageStore>());
}

std::string DefaultDataDir() { return {}; }

}  // namespace engine::platform
