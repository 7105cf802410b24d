// JSON without exceptions. The web build has C++ exceptions off (a throw aborts), so every
// JSON read in the engine and the game goes through these helpers: parse never throws and
// the getters check the type before converting.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Parses text; nullopt on malformed input (no exception, no partial value).
std::optional<Json> ParseJson(std::string_view text);

// Typed field reads: the value when `object` is an object holding `key` with a value of that
// type (ints are accepted for floats), otherwise nullopt.
std::optional<std::string> JsonString(const Json& object, std::string_view key);
std::optional<long long> JsonInt(const Json& object, std::string_view key);
std::optional<double> JsonNumber(const Json& object, std::string_view key);
std::optional<bool> JsonBool(const Json& object, std::string_view key);

// Serialises with invalid UTF-8 replaced rather than throwing.
std::string DumpJson(const Json& value);

}  // namespace engine
