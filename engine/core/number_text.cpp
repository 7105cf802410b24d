// Number text: the grammar is checked by hand. Doubles convert through a stream fixed to the
// classic locale. Floats are rounded once, straight from the decimal text: through
// std::from_chars where the library has it for floats (no locale at all), else (Emscripten's
// library) through strtof, with the text's '.' given as the process locale's decimal point
// (strtof follows LC_NUMERIC).
#include "engine/core/number_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#include <charconv>
#include <system_error>
#define DIGITRUNNER_FLOAT_FROM_CHARS 1
#endif

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits starting at `i`.
size_t Digits(std::string_view text, size_t i) {
  size_t n = 0;
  while (i + n < text.size() && IsDigit(text[i + n])) ++n;
  return n;
}

bool IsFloatGrammar(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t whole = Digits(text, i);
  i += whole;
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = Digits(text, i);
    i += fraction;
  }
  if (whole == 0 && fraction == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponent = Digits(text, i);
    if (exponent == 0) return false;
    i += exponent;
  }
  return i == text.size();
}

#ifdef DIGITRUNNER_FLOAT_FROM_CHARS
// The power of ten of the first significant digit of a text of the float grammar that is not
// all zeros ("120" 2, "-0.05" -2, "3e7" 7); a long exponent is held far past any float's.
long long LeadingPowerOfTen(std::string_view text) {
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  long long power = 0;
  bool found = false;
  const size_t whole = Digits(text, i);
  for (size_t k = 0; k < whole && !found; ++k)
    if (text[i + k] != '0') {
      power = static_cast<long long>(whole - k) - 1;
      found = true;
    }
  i += whole;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const size_t fraction = Digits(text, i);
    for (size_t k = 0; k < fraction && !found; ++k)
      if (text[i + k] != '0') {
        power = -static_cast<long long>(k) - 1;
        found = true;
      }
    i += fraction;
  }
  long long exponent = 0;
  if (i < text.size()) {  // the exponent: [eE] [+-]? digits
    ++i;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    constexpr long long kFar = 1LL << 40;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kFar);
    if (negative) exponent = -exponent;
  }
  return power + exponent;
}
#endif

std::optional<double> ReadDouble(std::string_view text) {
  if (!IsFloatGrammar(text)) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (in.fail() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerWord[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<int> ParseIntText(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    // Stop before the accumulator itself could overflow; any such value is out of range.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Rounded straight to a float: going through a double first would round twice
// ("16777217.000000001" would read 16777216).
std::optional<float> ParseFloatText(std::string_view text) {
  if (!IsFloatGrammar(text)) return std::nullopt;
#ifdef DIGITRUNNER_FLOAT_FROM_CHARS
  const std::string_view number = text.front() == '+' ? text.substr(1) : text;  // from_chars takes no '+'
  float value = 0.f;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Past FLT_MAX it would be infinite: refused. Too small for a float, it reads as the zero it
    // rounds to, with its sign.
    if (LeadingPowerOfTen(number) >= 0) return std::nullopt;
    return number.front() == '-' ? -0.f : 0.f;
  }
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
#else
  // strtof reads the process locale's decimal point, so ours is swapped for it: the text has
  // no other character it could mean.
  const char* point = std::localeconv()->decimal_point;
  std::string local;
  local.reserve(text.size() + 2);
  for (const char c : text) {
    if (c == '.')
      local += (point != nullptr && *point != '\0') ? point : ".";
    else
      local += c;
  }
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(local.c_str(), &end);
  // Past FLT_MAX (rounded) it is infinite; a value too small for a float reads as its
  // rounding (0 or a subnormal), as a double cast did.
  if (end != local.c_str() + local.size() || !std::isfinite(value)) return std::nullopt;
  return value;
#endif
}

std::optional<bool> ParseBoolText(std::string_view text) {
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::string FloatText(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Nine significant digits always bring a float back; take the fewest, but rather "100"
  // than "1e+02" when a few more digits avoid the exponent.
  std::string shortest;
  for (int precision = 1; precision <= 9; ++precision) {
    out.str("");
    out.precision(precision);
    out << static_cast<double>(value);
    const std::string text = out.str();
    const std::optional<float> back = ParseFloatText(text);
    if (!back || *back != value) continue;
    if (shortest.empty()) shortest = text;
    if (text.find('e') == std::string::npos) return text;
  }
  return shortest.empty() ? out.str() : shortest;
}

double FloatForJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  return ReadDouble(FloatText(value)).value_or(static_cast<double>(value));
}

}  // namespace engine
