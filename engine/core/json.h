// JSON without exceptions. The web build has C++ exceptions off (a throw aborts), so every
// JSON read in the engine and the game goes through these helpers: parse never throws and
// the getters check the type before converting.
#pragma once

#include "engine/core/json_fwd.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deepest nesting of arrays and objects that outside JSON may have. Real files (levels, remote
// configuration, scripts, the browser store's key list) stay within 5; the limit keeps
// recursive walks over a parsed value (dumping, copying) far from the stack's end.
inline constexpr int kMaxJsonDepth = 64;

// Parses text; nullopt on malformed input (no exception, no partial value) and on text nested
// deeper than kMaxJsonDepth (logged as JSON_TOO_DEEP, checked before anything is built).
std::optional<Json> ParseJson(std::string_view text);
// Whether arrays and objects in `text` nest deeper than `maxDepth` (strings are skipped, so
// brackets inside them do not count). Text that is not JSON may answer either way.
[[nodiscard]] bool JsonNestsDeeperThan(std::string_view text, int maxDepth);

// Typed field reads: the value when `object` is an object holding `key` with a value of that
// type (ints are accepted for floats), otherwise nullopt.
std::optional<std::string> JsonString(const Json& object, std::string_view key);
std::optional<long long> JsonInt(const Json& object, std::string_view key);
std::optional<double> JsonNumber(const Json& object, std::string_view key);
std::optional<bool> JsonBool(const Json& object, std::string_view key);

// Serialises with invalid UTF-8 replaced rather than throwing.
std::string DumpJson(const Json& value);

}  // namespace engine
