// The outside-JSON guard: nesting beyond kMaxJsonDepth is refused on the text, before any
// value is built, so nothing recursive (dump, copy, destroy) ever meets a 60,000-deep value.
#include "engine/core/json.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ParseJson, RefusesNestingBeyondTheLimitWithALogLine) {
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth), true},
      {Nested(kMaxJsonDepth + 1), false},
      {Nested(60000), false},
      {std::string(60000, '{'), false},  // unclosed: still refused by depth, not by the parser's stack
      {R"({"a": [)" + Nested(kMaxJsonDepth - 2) + "]}", true},
      {R"({"a": [)" + Nested(kMaxJsonDepth - 1) + "]}", false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(ParseJson(c.text).has_value(), c.parses) << c.text.substr(0, 80);
    EXPECT_EQ(log.Has("JSON_TOO_DEEP"), !c.parses) << c.text.substr(0, 80);
  }
}

TEST(ParseJson, BracketsInsideStringsDoNotCount) {
  // Escaped quotes and backslashes must not end the string early and expose its brackets.
  const std::string deepText = std::string(1000, '[') + std::string(1000, '{');
  const std::string text = R"({"a": ")" + deepText + R"(", "b": "\"[[[[", "c": "\\", "d": [1]})";
  LogCapture log;
  const std::optional<Json> json = ParseJson(text);
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(JsonString(*json, "a"), deepText);
  EXPECT_EQ((*json)["d"][0], 1);
  EXPECT_FALSE(log.Has("JSON_TOO_DEEP"));
}

}  // namespace
}  // namespace engine
