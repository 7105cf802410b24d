/*
 * Turns text into a JSON value and reads typed fields from it, with nullopt for failure. Parsing
 * scans the bracket depth first and only then builds the value; the getters look their key up
 * through one shared helper and convert after a type check.
 */
#include "engine/core/json.h"

#include "engine/core/log.h"

#include <string>

namespace engine {
namespace {

// The pointer refers into object, so it lasts only while that is alive and unchanged. A key
// holding null is found here and then turned down by the getters' type checks.
const Json* Field(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

bool JsonNestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, "[[1]]" reaches 2 at the second bracket and the scan ends there.
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<Json> ParseJson(std::string_view text) {
  // Checked on the text: a value nested 60,000 deep is never built, so nothing recursive
  // ever meets it.
  if (JsonNestsDeeperThan(text, kMaxJsonDepth)) {
    LogWarn("JSON_TOO_DEEP", "JSON text nests arrays or objects deeper than " + std::to_string(kMaxJsonDepth) +
                                 " levels; it is refused as malformed");
    return std::nullopt;
  }
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // A failed parse comes back as a discarded value; the text null is valid and returns a JSON
  // null, not nullopt.
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<std::string> JsonString(const Json& object, std::string_view key) {
  const Json* v = Field(object, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get_ref<const std::string&>();
}

std::optional<long long> JsonInt(const Json& object, std::string_view key) {
  const Json* v = Field(object, key);
  // 3.0 is stored as a float, so it gives nullopt here.
  if (v == nullptr || !v->is_number_integer()) return std::nullopt;
  return v->get<long long>();
}

std::optional<double> JsonNumber(const Json& object, std::string_view key) {
  const Json* v = Field(object, key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> JsonBool(const Json& object, std::string_view key) {
  const Json* v = Field(object, key);
  if (v == nullptr || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
