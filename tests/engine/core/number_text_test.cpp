// Float text used by the browser store and by JSON snapshots: every finite float comes back
// exactly, in its shortest form.
#include "engine/core/number_text.h"

#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

TEST(NumberText, EveryFloatRoundTripsThroughItsText) {
  int checked = 0;
  // A stride over all bit patterns reaches every exponent, subnormals and both signs.
  for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 262147) {
    const std::uint32_t pattern = static_cast<std::uint32_t>(bits);
    float value = 0.f;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = FloatText(value);
    const std::optional<float> back = ParseFloatText(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(*back, value) << text;
    ASSERT_EQ(Json(FloatForJson(value)).get<float>(), value) << text;
    ++checked;
  }
  for (float edge : {FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777217.f, -0.f}) {
    EXPECT_EQ(ParseFloatText(FloatText(edge)), edge) << FloatText(edge);
  }
  EXPECT_GT(checked, 15000);
}

TEST(NumberText, FloatTextIsRoundedOnceStraightToAFloat) {
  // Through a double the first two round to 16777217.0, a tie that goes to the even 16777216.
  struct Case {
    const char* text;
    float expected;
  };
  for (const Case c :
       {Case{"16777217.000000001", 16777218.f}, Case{"16777216.999999999", 16777216.f}, Case{"16777217", 16777216.f},
        Case{"0.1", 0.1f}, Case{"-2.5e3", -2500.f}, Case{"3.4028235e38", FLT_MAX}, Case{"1e-50", 0.f}}) {
    const std::optional<float> read = ParseFloatText(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.expected) << c.text;
  }
  for (const char* outside : {"3.5e38", "1e39", "-1e39"}) EXPECT_FALSE(ParseFloatText(outside).has_value()) << outside;
}

TEST(NumberText, FloatTextIsTheShortForm) {
  EXPECT_EQ(FloatText(0.3f), "0.3");
  EXPECT_EQ(FloatText(100.f), "100");
  EXPECT_EQ(FloatText(-2.5f), "-2.5");
  EXPECT_EQ(FloatText(1e10f), "1e+10");
  EXPECT_EQ(DumpJson(FloatForJson(0.1f)), "0.1");
}

}  // namespace
}  // namespace engine
