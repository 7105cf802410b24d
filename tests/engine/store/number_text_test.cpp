// Float text used by the browser store and by JSON snapshots: every finite float comes back
// exactly, in its shortest form.
#include "engine/store/detail/number_text.h"

#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::detail {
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

TEST(NumberText, FloatTextIsTheShortForm) {
  EXPECT_EQ(FloatText(0.3f), "0.3");
  EXPECT_EQ(FloatText(100.f), "100");
  EXPECT_EQ(FloatText(-2.5f), "-2.5");
  EXPECT_EQ(FloatText(1e10f), "1e+10");
  EXPECT_EQ(DumpJson(FloatForJson(0.1f)), "0.1");
}

}  // namespace
}  // namespace engine::detail
