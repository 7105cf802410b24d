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

TEST(NumberText, FloatTextIsCorrectlyRoundedAtTheHalfwayPoints) {
  // Exact ties between two floats go to the even one; a digit past a tie, however far, decides.
  constexpr float kOneUp = 1.00000011920928955078125f;  // 1 + 2^-23
  struct Case {
    const char* text;
    float expected;
  };
  for (const Case c : {
           Case{"1.000000059604644775390625", 1.f},  // 1 + 2^-24, the tie: to the even 1
           Case{"1.000000059604644775390625000000000000001", kOneUp}, Case{"1.0000000596046447753906249999999999", 1.f},
           Case{"1.000000178813934326171875", 1.00000023841857910156250f},  // 1 + 3 * 2^-24: up to even
           Case{"+16777217.000000001", 16777218.f},
           Case{"7."
                "006492321624085354618647916449580656401309709382578858785341419448955413429303007433190941810607910156"
                "25e-46",
                0.f},  // half the smallest subnormal: a tie, to zero
           Case{"7.0064923216240853547e-46", FLT_TRUE_MIN}, Case{"-1e-50", -0.f},
           Case{"0.000000000000000000000000000000000000000000000000001e51", 1.f},
           Case{"3.4028235677973366163753939545814256844e38", FLT_MAX},  // just below the tie with 2^128
       }) {
    const std::optional<float> read = ParseFloatText(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.expected) << c.text;
    EXPECT_EQ(std::signbit(*read), std::signbit(c.expected)) << c.text;
  }
  // The tie with 2^128 rounds to it: past every float.
  EXPECT_FALSE(ParseFloatText("3.40282356779733661637539395458142568448e38").has_value());
  EXPECT_FALSE(ParseFloatText("1e99999999999999999999").has_value());
  EXPECT_EQ(ParseFloatText("1e-99999999999999999999"), 0.f);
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
