// Remote configuration: tuning values that arrive as a JSON object of key -> text, read through
// four typed reads with a default. Anything missing or malformed falls back to the default,
// so the game plays the same with no remote file at all.
//
// Loading: RemoteConfig::FromJsonText(text). Not JSON or not an object: one
// REMOTE_CONFIG_MALFORMED line and no values. A number or bool value is kept as its JSON text
// (12 -> "12", true -> "true"); arrays, objects and null are skipped (REMOTE_CONFIG_VALUE_SKIPPED).
// Where the text comes from is the platform's business (engine/platform/remote_config_source.h).
//
// Reading (the game relies on these rules exactly, whatever the process locale):
//   GetInt    [+-]?digits, the whole text, within int: "12" "-3" "+4"; not " 7" "1.5" "x" ""
//   GetFloat  '.' as the decimal point, optional exponent: "0.4" "-2" "1e3" ".5"; not "1,5" "inf"
//   GetBool   true / false in any letter case: "True" "FALSE"; not "1" "yes"
//   GetString the text as it is
// A present value that does not read as the asked type gives the default and one
// REMOTE_CONFIG_BAD_VALUE line per key (reads may happen every frame). The ranged reads also
// give the default for a value outside [lo, hi], with one REMOTE_CONFIG_OUT_OF_RANGE line per key.
// Leaves out: fetching, caching, change notification, nested values.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RemoteConfig {
 public:
  RemoteConfig() = default;  // no values: every read gives its default
  [[nodiscard]] static RemoteConfig FromJsonText(std::string_view text);

  [[nodiscard]] std::optional<std::string> GetText(std::string_view key) const;
  [[nodiscard]] bool Has(std::string_view key) const;
  [[nodiscard]] std::vector<std::string> Keys() const;  // sorted

  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def) const;
  [[nodiscard]] int GetInt(std::string_view key, int def) const;
  [[nodiscard]] float GetFloat(std::string_view key, float def) const;
  [[nodiscard]] bool GetBool(std::string_view key, bool def) const;
  [[nodiscard]] int GetIntInRange(std::string_view key, int def, int lo, int hi) const;
  [[nodiscard]] float GetFloatInRange(std::string_view key, float def, float lo, float hi) const;

 private:
  void ReportBadValue(std::string_view key, const std::string& text, const char* type) const;
  void ReportOutOfRange(std::string_view key, const std::string& range) const;

  std::map<std::string, std::string, std::less<>> values_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
