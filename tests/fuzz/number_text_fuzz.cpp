// The number text that remote values and the browser store travel in, against references built
// another way: an integer by its digits, a float by the C library's correctly rounded strtof
// (the fuzzer runs in the "C" locale), and every float's shortest text read back as that float.
#include "tests/fuzz/fuzz_check.h"

#include "engine/core/number_text.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using engine::FloatForJson;
using engine::FloatText;
using engine::ParseBoolText;
using engine::ParseFloatText;
using engine::ParseIntText;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> ReferenceInt(std::string_view text) {
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  const bool negative = i == 1 && text[0] == '-';
  if (i == text.size()) return std::nullopt;
  for (std::size_t j = i; j < text.size(); ++j)
    if (!IsDigit(text[j])) return std::nullopt;
  while (i + 1 < text.size() && text[i] == '0') ++i;  // leading zeros say nothing
  if (text.size() - i > 10) return std::nullopt;
  long long magnitude = 0;
  for (; i < text.size(); ++i) magnitude = magnitude * 10 + (text[i] - '0');
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// The documented grammar, written as a scan of its own.
bool IsFloatText(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

std::optional<float> ReferenceFloat(std::string_view text) {
  if (!IsFloatText(text)) return std::nullopt;
  const std::string copy(text);
  const float value = std::strtof(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The shortest text and the JSON double of a finite float both bring back that float.
void CheckFloatText(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = FloatText(value);
  const std::optional<float> back = ParseFloatText(text);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == value);
  FUZZ_CHECK(static_cast<float>(FloatForJson(value)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  FUZZ_CHECK(ParseIntText(text) == ReferenceInt(text));

  const std::optional<float> parsed = ParseFloatText(text);
  const std::optional<float> reference = ReferenceFloat(text);
  FUZZ_CHECK(parsed.has_value() == reference.has_value());
  if (parsed) {
    FUZZ_CHECK(SameFloat(*parsed, *reference));
    CheckFloatText(*parsed);
  }

  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::optional<bool> flag = ParseBoolText(text);
  FUZZ_CHECK(flag == (lower == "true" ? std::optional(true) : lower == "false" ? std::optional(false) : std::nullopt));

  // The first four bytes as a float's bits: every finite float, subnormals and -0 among them.
  if (size >= sizeof(float)) {
    float bits = 0.f;
    std::memcpy(&bits, data, sizeof bits);
    CheckFloatText(bits);
  }
  return 0;
}
