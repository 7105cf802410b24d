// The font atlas baked from the system's DejaVu Sans Bold, a missing or broken font, text
// layout, and UTF-8 decoding.
#include "engine/render/font.h"
#include "engine/core/log.h"
#include "tests/engine/render/test_font.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Checks a baked distance-field atlas, the text layout that reads it, and UTF-8 decoding. The
// atlas is baked once for the whole suite and the tests share it read-only; they are skipped when
// the font could not be loaded. The failure and decoding tests stand outside the fixture, so they
// run without the installed font. Layout scales the atlas's advances and line metrics from the
// bake size to the asked size, and the expectations redo that sum by hand.
class FontTest : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test. A failed load deletes the atlas and leaves the
  // pointer null, which is the one sign SetUp checks for.
  static void SetUpTestSuite() {
    font_ = new FontAtlas();
    if (!font_->LoadFile(kTestFontPath)) {
      delete font_;
      font_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    // Deleting null does nothing, so a failed load needs no check here.
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is not run, so font() does not dereference a
    // null pointer.
    if (font_ == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  static const FontAtlas& font() { return *font_; }

 private:
  static FontAtlas* font_;
};
FontAtlas* FontTest::font_ = nullptr;

TEST_F(FontTest, AtlasHoldsEveryBakedCharacterWithSaneMetrics) {
  const FontAtlas& f = font();
  EXPECT_EQ(f.width(), 512);
  EXPECT_GT(f.height(), 0);
  // A power of two has one bit set, so the AND with the value below it is 0: 256 & 255 = 0, but
  // 384 & 383 = 256. Zero would pass as well, hence the check above.
  EXPECT_EQ(f.height() & (f.height() - 1), 0) << "height is a power of two";
  EXPECT_EQ(f.pixels().size(), static_cast<size_t>(f.width() * f.height()));
  for (char32_t c = 32; c < 127; ++c) EXPECT_TRUE(f.Has(c)) << static_cast<int>(c);
  for (char32_t c : {U'€', U'₺', U'₹', U'×'}) EXPECT_TRUE(f.Has(c)) << static_cast<int>(c);
  EXPECT_FALSE(f.Has(U'₿')) << "the font has no bitcoin sign";
  // Find returns a pointer, so equality means that the very same glyph entry is used. Has still
  // tells the two characters apart.
  EXPECT_EQ(f.Find(U'₿'), f.Find(U'?')) << "a missing character stands in as '?'";

  const float em = f.bakePixels();
  EXPECT_GT(f.ascent(), 0.7f * em);
  EXPECT_LT(f.ascent(), 1.2f * em);
  EXPECT_GT(f.descent(), 0.1f * em);
  // Digits share one advance, so a counting number does not wobble.
  for (char32_t d = U'0'; d <= U'9'; ++d) EXPECT_FLOAT_EQ(f.Find(d)->advance, f.Find(U'0')->advance);
  EXPECT_GT(f.Find(U'W')->advance, f.Find(U'i')->advance);
  // A capital stands on the baseline: its quad reaches from about cap height above to the
  // padding below, and is padded on every side.
  const Glyph& h = *f.Find(U'H');
  // y grows downward from the baseline, so offset.y is negative for the top edge and offset.y +
  // size.y is the bottom edge, 6 pixels of padding below the baseline.
  EXPECT_NEAR(h.offset.y + h.size.y, 6.f, 1.5f);
  EXPECT_NEAR(-h.offset.y, 0.73f * em + 6.f, 2.5f);
  EXPECT_EQ(f.Find(U' ')->size, glm::vec2(0.f)) << "a space has no quad";
}

TEST_F(FontTest, GlyphRectanglesDoNotOverlapAndStayInTheAtlas) {
  const FontAtlas& f = font();
  std::vector<const Glyph*> glyphs;
  // Starts at 33 because the space, 32, has an empty quad.
  for (char32_t c = 33; c < 127; ++c) glyphs.push_back(f.Find(c));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& a = *glyphs[i];
    EXPECT_GE(a.uvMin.x, 0.f);
    EXPECT_GE(a.uvMin.y, 0.f);
    EXPECT_LE(a.uvMax.x, 1.f);
    EXPECT_LE(a.uvMax.y, 1.f);
    // The uv values are fractions of the atlas, so multiplying by its width must give back the
    // quad's width in texels.
    EXPECT_NEAR((a.uvMax.x - a.uvMin.x) * f.width(), a.size.x, 1e-3f);
    for (size_t j = i + 1; j < glyphs.size(); ++j) {
      const Glyph& b = *glyphs[j];
      // Two rectangles are apart when, on at least one axis, one ends where or before the other
      // begins. Shared edges count as apart.
      const bool apart =
          a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x || a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
      EXPECT_TRUE(apart) << static_cast<char>(a.codepoint) << " overlaps " << static_cast<char>(b.codepoint);
    }
  }
}

TEST_F(FontTest, DistanceFieldIsInsideInTheStrokeAndOutsideInThePadding) {
  const FontAtlas& f = font();
  // Turns a place in the quad into an atlas texel by truncation; the pixels are one byte each, row
  // after row. Keep u and v below 1, since 1 lands on the texel past the quad.
  auto texel = [&](const Glyph& g, float u, float v) {  // u, v: 0..1 over the glyph's quad
    const int x = static_cast<int>((g.uvMin.x + (g.uvMax.x - g.uvMin.x) * u) * f.width());
    const int y = static_cast<int>((g.uvMin.y + (g.uvMax.y - g.uvMin.y) * v) * f.height());
    return f.pixels()[static_cast<size_t>(y * f.width() + x)];
  };
  const Glyph& dot = *f.Find(U'.');
  EXPECT_GT(texel(dot, 0.5f, 0.5f), 128) << "the middle of the full stop is ink";
  EXPECT_LT(texel(dot, 0.02f, 0.02f), 128) << "the padding corner is outside";
  const Glyph& o = *f.Find(U'O');
  EXPECT_LT(texel(o, 0.5f, 0.5f), 128) << "the hole of the O is outside";
}

TEST_F(FontTest, LayoutAdvancesScalesAndBreaksLines) {
  const FontAtlas& f = font();
  // The first result stays in a for comparison while b is laid out again and again, so LayoutText
  // must replace the old quads: appending would give 4 instead of 2 for "1 2".
  TextLayout a, b;
  LayoutText(f, "12", 48.f, a);
  ASSERT_EQ(a.quads.size(), 2u);
  // Digits have equal advances, so "12" is two advances wide, scaled from the bake size to 48.
  EXPECT_NEAR(a.size.x, 2.f * f.Find(U'1')->advance * 48.f / f.bakePixels(), 1e-3f);
  EXPECT_NEAR(a.size.y, (f.ascent() + f.descent()) * 48.f / f.bakePixels(), 1e-3f);
  EXPECT_LT(a.quads[0].max.x, a.quads[1].max.x) << "left to right";

  LayoutText(f, "12", 96.f, b);
  EXPECT_NEAR(b.size.x, 2.f * a.size.x, 1e-3f);
  EXPECT_NEAR(b.quads[1].min.x, 2.f * a.quads[1].min.x, 1e-3f);

  LayoutText(f, "1 2", 48.f, b);
  EXPECT_EQ(b.quads.size(), 2u) << "the space moves the pen but draws nothing";
  EXPECT_GT(b.size.x, a.size.x);

  LayoutText(f, "12\n1", 48.f, b);
  EXPECT_EQ(b.quads.size(), 3u);
  EXPECT_NEAR(b.size.x, a.size.x, 1e-3f) << "the widest line sets the width";
  EXPECT_GT(b.size.y, 1.9f * a.size.y);
  // The line break yields no quad, so index 2 is the digit on the second line.
  EXPECT_GT(b.quads[2].min.y, b.quads[0].max.y - 1.f) << "the second line lies below the first";

  TextLayout unknown, question;
  LayoutText(f, "₿", 48.f, unknown);
  LayoutText(f, "?", 48.f, question);
  EXPECT_EQ(unknown.size, question.size);
}

TEST(FontFailures, MissingOrBrokenFontLogsAndLaysOutNothing) {
  // Created before the calls under test so that their log entries are captured.
  LogCapture log;
  FontAtlas font;
  EXPECT_FALSE(font.LoadFile("/nonexistent/NoSuchFont.ttf"));
  EXPECT_TRUE(log.Has("FONT_MISSING"));
  EXPECT_FALSE(font.ready());
  EXPECT_EQ(font.Find(U'A'), nullptr);
  TextLayout layout;
  LayoutText(font, "123", 48.f, layout);
  EXPECT_TRUE(layout.quads.empty());
  EXPECT_EQ(layout.size, glm::vec2(0.f));

  EXPECT_FALSE(font.Build(std::string(4096, 'x')));
  EXPECT_TRUE(log.Has("FONT_INVALID"));
  EXPECT_FALSE(font.ready());
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  // A hex escape swallows every hex digit that follows, so the literals are split before "a".
  // After a broken byte, decoding resumes at the next one: E2 followed by "ab" keeps both letters,
  // and the cut-off E2 82 gives one U+FFFD per byte. A whole sequence joins its payload bits: E2
  // 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC.
  const Case cases[] = {
      {"a1", U"a1"},
      {"\xE2\x82\xAC", U"€"},               // three bytes
      {"x\xC3\x97y", U"x×y"},               // two bytes
      {"\xF0\x9F\x98\x80", U"\U0001F600"},  // four bytes
      {"\xFF"
       "a",
       U"\uFFFDa"},                   // never a lead byte
      {"\xE2\x82", U"\uFFFD\uFFFD"},  // cut off at the end
      {"\xE2"
       "ab",
       U"\uFFFDab"},  // continuation missing
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace engine
