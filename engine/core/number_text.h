// Text forms of numbers that read the same in every process locale: '.' is always the decimal
// point and nothing follows LC_NUMERIC or the global C++ locale. Used where numbers travel as
// text: remote tuning values, the browser store's encoding, float values shown as JSON.
// Leaves out thousands separators, hex, "inf"/"nan" and surrounding spaces: all rejected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// [+-]?[0-9]+ as the whole text; nullopt when it is anything else or outside int.
std::optional<int> ParseIntText(std::string_view text);

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)? as the whole text, finite as a
// float; nullopt otherwise ("1,5", " 7", "1e40").
std::optional<float> ParseFloatText(std::string_view text);

// "true" / "false" in any letter case; nullopt for anything else ("1", "yes").
std::optional<bool> ParseBoolText(std::string_view text);

// Shortest text that ParseFloatText reads back as the same float (finite values only).
std::string FloatText(float value);

// The double of FloatText(value): a float shown through JSON then reads 0.3, not
// 0.30000001192092896, and still converts back to the same float.
double FloatForJson(float value);

}  // namespace engine
