// Glyph meshes from the shipped font: every glyph the digit display draws exists, is modelled
// in the band the display expects, is closed and outward-facing, and stays within budget.
#include "art/font_glyphs.h"

#include "art/triangulate.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <optional>

namespace {

constexpr int kTriangleBudget = 600;

class GlyphFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> bytes = art::ReadFontFile(art::kSystemGlyphFont);
    ASSERT_TRUE(bytes.has_value()) << "the system font is part of the build's packages";
    font_ = new std::optional<art::FontOutlines>(art::FontOutlines::FromBytes(std::move(*bytes)));
    ASSERT_TRUE(font_->has_value());
    glyphs_ = new art::GlyphMeshes(art::BuildGlyphMeshes(**font_));
  }
  static void TearDownTestSuite() {
    delete glyphs_;
    delete font_;
  }
  static std::optional<art::FontOutlines>* font_;
  static art::GlyphMeshes* glyphs_;
};
std::optional<art::FontOutlines>* GlyphFixture::font_ = nullptr;
art::GlyphMeshes* GlyphFixture::glyphs_ = nullptr;

// Where a glyph lands in the digits' band once the display has applied its offset: the band
// is y 0..0.6 in a digit's own units.
struct Band {
  float offset;  // the display's offset minus the digits' −0.5
  bool fillsHeight;
};

void ExpectInBand(const engine::Mesh& mesh, const Band& band, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(mesh.vertices.empty());
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  const float bottom = lo.y + band.offset, top = hi.y + band.offset;
  constexpr float kSlack = 0.02f;  // round glyphs overshoot the baseline a hair
  if (band.fillsHeight) {
    EXPECT_NEAR(top - bottom, art::kGlyphHeight, 0.12f);
    EXPECT_GE(bottom, -kSlack);
    EXPECT_LE(top, art::kGlyphHeight + kSlack);
  } else {
    EXPECT_GT(bottom, -kSlack);
    EXPECT_LT(top, art::kGlyphHeight + kSlack);
  }
  EXPECT_LE(hi.x - lo.x, art::kMoneyGlyphMaxWidth + 1e-4f);
  EXPECT_NEAR(hi.x + lo.x, 0.f, 1e-3f) << "centred on the slot";
  EXPECT_LE(static_cast<int>(mesh.indices.size() / 3), kTriangleBudget);
}

// Each triangle's winding agrees with its vertex normals (faces point outward), and the mesh
// is watertight in projection: front and back faces cover the same area.
void ExpectOutwardAndSolid(const engine::Mesh& mesh) {
  float front = 0.f, back = 0.f;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const engine::Vertex& a = mesh.vertices[mesh.indices[i]];
    const engine::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const engine::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GE(glm::dot(face, a.normal + b.normal + c.normal), -1e-7f);
    if (a.normal.z < -0.99f && b.normal.z < -0.99f && c.normal.z < -0.99f) front += glm::length(face) * 0.5f;
    if (a.normal.z > 0.99f && b.normal.z > 0.99f && c.normal.z > 0.99f) back += glm::length(face) * 0.5f;
  }
  EXPECT_GT(back, 0.f);
  // The bevel insets the front face by under a hundredth all round: smaller, but not by half.
  EXPECT_LT(front, back);
  EXPECT_GT(front, back * 0.6f);
}

TEST_F(GlyphFixture, EveryDisplayedGlyphIsBuiltFromTheFont) {
  EXPECT_TRUE(glyphs_->fromFont);
  EXPECT_EQ(glyphs_->digits.size(), 11u);
  EXPECT_EQ(glyphs_->money.size(), art::kMoneySymbolCodepoints.size());
  EXPECT_EQ(glyphs_->math.size(), 3u);
  for (const int codepoint : art::kMoneySymbolCodepoints) EXPECT_TRUE((*font_)->HasGlyph(codepoint)) << codepoint;
}

TEST_F(GlyphFixture, GlyphsLandInTheDigitBand) {
  for (int d = 0; d <= 9; ++d) ExpectInBand(*glyphs_->digits[static_cast<std::size_t>(d)], {0.f, true}, "digit");
  ExpectInBand(*glyphs_->digits[10], {0.8f, false}, "minus");
  for (const auto& money : glyphs_->money) {
    // Symbols reach below the baseline and above the digits; only their middle must match.
    const float middle = (money->boundsMin().y + money->boundsMax().y) * 0.5f + 0.6f;
    EXPECT_NEAR(middle, art::kGlyphHeight * 0.5f, 0.12f);
    EXPECT_LE(money->boundsMax().x - money->boundsMin().x, art::kMoneyGlyphMaxWidth + 1e-4f);
  }
  ExpectInBand(*glyphs_->math[0], {0.f, false}, "decimal point");
  ExpectInBand(*glyphs_->math[1], {0.8f, false}, "multiply");
  ExpectInBand(*glyphs_->math[2], {0.8f, false}, "divide");
  // Signs sit at the digits' middle.
  for (const auto* sign : {glyphs_->digits[10].get(), glyphs_->math[1].get()})
    EXPECT_NEAR((sign->boundsMin().y + sign->boundsMax().y) * 0.5f, -0.5f, 1e-3f);
}

TEST_F(GlyphFixture, GlyphMeshesFaceOutwardAndAreSolid) {
  for (const auto& mesh : glyphs_->digits) ExpectOutwardAndSolid(*mesh);
  for (const auto& mesh : glyphs_->money) ExpectOutwardAndSolid(*mesh);
  for (const auto& mesh : glyphs_->math) ExpectOutwardAndSolid(*mesh);
}

TEST_F(GlyphFixture, OutlinesOfDigitsWithHolesTriangulate) {
  struct HoleCase {
    int codepoint;
    int holes;
  };
  for (const HoleCase c : {HoleCase{'0', 1}, HoleCase{'8', 2}, HoleCase{'%', 2}, HoleCase{'6', 1}, HoleCase{'1', 0}}) {
    SCOPED_TRACE(c.codepoint);
    const std::vector<art::Contour> outline = (*font_)->Outline(c.codepoint, 7.f);
    const art::Triangulation t = art::Triangulate(outline);
    EXPECT_EQ(t.holeCount, c.holes);
    float solid = 0.f;
    for (std::size_t i = 0; i < outline.size(); ++i)
      solid += std::abs(art::SignedArea(outline[i])) * (t.isHole[i] ? -1.f : 1.f);
    std::vector<glm::vec2> p;
    for (const auto& contour : outline) p.insert(p.end(), contour.begin(), contour.end());
    float covered = 0.f;
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
      const glm::vec2 a = p[t.indices[i]], b = p[t.indices[i + 1]], q = p[t.indices[i + 2]];
      covered += 0.5f * ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x));
    }
    EXPECT_NEAR(covered, solid, solid * 1e-3f);
  }
}

TEST(GlyphFallback, NoFontLogsFontMissingAndBlockGlyphsStandIn) {
  EXPECT_FALSE(art::FontOutlines::FromBytes("").has_value());
  EXPECT_FALSE(art::FontOutlines::FromBytes(std::string(64, 'x')).has_value());
  engine::LogCapture log;
  EXPECT_FALSE(art::LoadGlyphMeshes(std::nullopt).fromFont);
  EXPECT_EQ(log.Count("FONT_MISSING"), 1);
  const art::GlyphMeshes blocks = art::LoadGlyphMeshes(std::string("not a font at all, not at all"));
  EXPECT_EQ(log.Count("FONT_MISSING"), 2);
  EXPECT_FALSE(blocks.fromFont);
  EXPECT_EQ(blocks.digits.size(), 11u);
  EXPECT_EQ(blocks.money.size(), art::kMoneySymbolCodepoints.size());
  EXPECT_EQ(blocks.math.size(), 3u);
}

}  // namespace
