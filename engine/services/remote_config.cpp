// Remote configuration: parsing the object and the typed reads. The number and word rules
// live in engine/core/number_text.h, shared with the store's text encoding.
#include "engine/services/remote_config.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"

namespace engine {

// Bad input does not fail the call: it returns an empty configuration, from which each read gives
// its caller's default. Accepted values are all kept as text, and the typed getters parse that
// text on every read.
RemoteConfig RemoteConfig::FromJsonText(std::string_view text) {
  RemoteConfig config;
  const std::optional<Json> root = ParseJson(text);
  if (!root || !root->is_object()) {
    LogWarn("REMOTE_CONFIG_MALFORMED", root
                                           ? "remote configuration is not a JSON object; using defaults for every value"
                                           : "remote configuration is not valid JSON; using defaults for every value");
    return config;
  }
  for (const auto& [key, value] : root->items()) {
    if (value.is_string()) {
      // Stored without JSON quotes, so the string "5" and the number 5 end up as the same text and
      // read alike through GetInt.
      config.values_.emplace(key, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      // Numbers and bools are stored as their JSON text, for example true as "true".
      config.values_.emplace(key, DumpJson(value));
    } else {
      // Null, arrays and objects end up here. Only this key is dropped; the rest of the object is
      // still read.
      LogWarn("REMOTE_CONFIG_VALUE_SKIPPED", "remote value '" + key + "' is " + value.type_name() +
                                                 ", not text, a number or a bool; it reads as missing");
    }
  }
  return config;
}

// Unlike GetString, this tells a missing key (nullopt) from one stored as empty text.
std::optional<std::string> RemoteConfig::GetText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool RemoteConfig::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> RemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

// Cannot meet a bad value, since everything is stored as text: a remote 5 reads as "5". Only a
// missing key gives `def`.
std::string RemoteConfig::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(def) : it->second;
}

// emplace reports false in `second` when the key is already in the set, so a value read every
// frame warns once. The set is shared with ReportOutOfRange: a key gets one warning in total,
// whichever problem is met first.
void RemoteConfig::ReportBadValue(std::string_view key, const std::string& text, const char* type) const {
  if (!reported_.emplace(key).second) return;
  LogWarn("REMOTE_CONFIG_BAD_VALUE",
          "remote value '" + std::string(key) + "' = \"" + text + "\" is not " + type + "; using the default");
}

void RemoteConfig::ReportOutOfRange(std::string_view key, const std::string& range) const {
  if (!reported_.emplace(key).second) return;
  auto it = values_.find(key);
  LogWarn("REMOTE_CONFIG_OUT_OF_RANGE", "remote value '" + std::string(key) + "' = \"" + it->second + "\" is outside " +
                                            range + "; using the default");
}

// A value outside the range is replaced by `def`, not clamped: with 0..10 and a default of 3, a
// remote 12 gives 3, not 10. Both ends are allowed. GetInt has already turned missing or
// unreadable values into `def`, so the check then runs on the default itself.
int RemoteConfig::GetIntInRange(std::string_view key, int def, int lo, int hi) const {
  const int v = GetInt(key, def);
  if (v >= lo && v <= hi) return v;
  ReportOutOfRange(key, std::to_string(lo) + ".." + std::to_string(hi));
  return def;
}

float RemoteConfig::GetFloatInRange(std::string_view key, float def, float lo, float hi) const {
  const float v = GetFloat(key, def);
  // Written as a test for being inside, so a NaN, which fails both comparisons, would count as out
  // of range.
  if (v >= lo && v <= hi) return v;
  ReportOutOfRange(key, FloatText(lo) + ".." + FloatText(hi));
  return def;
}

// A missing key is normal and gives `def` silently; text that does not parse, such as "abc", gives
// `def` with a warning. GetFloat and GetBool follow the same pattern.
int RemoteConfig::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const std::optional<int> v = ParseIntText(it->second)) return *v;
  ReportBadValue(key, it->second, "an int");
  return def;
}

float RemoteConfig::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // The optional is tested, not the number, so a remote 0 is returned as 0 and does not fall back
  // to `def`.
  if (const std::optional<float> v = ParseFloatText(it->second)) return *v;
  ReportBadValue(key, it->second, "a float");
  return def;
}

bool RemoteConfig::GetBool(std::string_view key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // `v` holds whether parsing worked and `*v` the answer; a remote false must pass this test and
  // be returned, even when `def` is true.
  if (const std::optional<bool> v = ParseBoolText(it->second)) return *v;
  ReportBadValue(key, it->second, "a bool");
  return def;
}

}  // namespace engine
