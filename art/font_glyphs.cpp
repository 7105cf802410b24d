// Glyph meshes from the font. stb_truetype is compiled static here, so it never clashes with
// the text renderer's own copy of it.
#include "art/font_glyphs.h"

#include "art/extrude.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace art {

// Turns a TrueType font into extruded meshes for the characters the game draws. GameGlyphs finds
// the bytes and LoadGlyphMeshes has FontOutlines parse them; BuildGlyphMeshes then asks for each
// character's flattened contours, and GlyphMesh scales, places and extrudes them. The digits are
// measured before anything is built, because their common scale and foot are applied to the signs
// and money symbols too. If there is no usable font, box meshes in the same order take their
// place, so callers can index either set alike.
struct FontOutlines::Data {
  // `info` keeps a raw pointer into these bytes. Both live in one heap object, so moving a
  // FontOutlines moves only the pointer to it and the parsed font stays valid.
  std::string bytes;
  stbtt_fontinfo info{};
};

// The constructor, moves and destructor are defined here because the header only declares Data,
// and unique_ptr needs the full type to delete it.
FontOutlines::FontOutlines(std::unique_ptr<Data> data) : data_(std::move(data)) {}
FontOutlines::FontOutlines(FontOutlines&&) noexcept = default;
FontOutlines& FontOutlines::operator=(FontOutlines&&) noexcept = default;
FontOutlines::~FontOutlines() = default;

std::optional<FontOutlines> FontOutlines::FromBytes(std::string bytes) {
  auto data = std::make_unique<Data>();
  // The bytes move to their final home before the pointer to them is taken; a pointer into the
  // parameter could be left dangling.
  data->bytes = std::move(bytes);
  const auto* raw = reinterpret_cast<const unsigned char*>(data->bytes.data());
  // stb_truetype gets a pointer without a length, so input this short, an empty file included, is
  // turned away before the first read.
  if (data->bytes.size() < 12) return std::nullopt;
  const int offset = stbtt_GetFontOffsetForIndex(raw, 0);
  if (offset < 0 || stbtt_InitFont(&data->info, raw, offset) == 0) return std::nullopt;
  return FontOutlines(std::move(data));
}

// Index 0 is TrueType's "missing glyph" entry, so it counts as not found.
bool FontOutlines::HasGlyph(int codepoint) const { return stbtt_FindGlyphIndex(&data_->info, codepoint) != 0; }

std::vector<Contour> FontOutlines::Outline(int codepoint, float tolerance) const {
  std::vector<Contour> contours;
  const int glyph = stbtt_FindGlyphIndex(&data_->info, codepoint);
  if (glyph == 0) return contours;
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&data_->info, glyph, &vertices);
  glm::vec2 pen{0.f};
  for (int i = 0; i < count; ++i) {
    const stbtt_vertex& v = vertices[i];
    const glm::vec2 to{static_cast<float>(v.x), static_cast<float>(v.y)};
    if (v.type == STBTT_vmove) {
      // A move stores no point. The outline ends with a segment back to its start, so the start
      // arrives as the last point: a square from (0,0) is kept as (10,0), (10,10), (0,10), (0,0).
      contours.emplace_back();
    } else if (!contours.empty() && v.type == STBTT_vcurve) {
      // A quadratic strays |p0 − 2c + p1| / (8 n²) from its n-segment polyline.
      const glm::vec2 control{static_cast<float>(v.cx), static_cast<float>(v.cy)};
      const float bend = glm::length(pen - 2.f * control + to);
      // With tolerance 7, a bend of 1000 gives sqrt(1000 / 56) = 4.2, so 5 segments, which stray
      // by 5 units. A bend of 0 is raised to one straight segment.
      const int segments = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (8.f * tolerance)))), 1, 16);
      for (int s = 1; s < segments; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(segments);
        contours.back().push_back((1.f - t) * (1.f - t) * pen + 2.f * (1.f - t) * t * control + t * t * to);
      }
      // The end is added as given rather than computed at t = 1, so rounding can't shift it.
      contours.back().push_back(to);
    } else if (!contours.empty() && v.type == STBTT_vcubic) {
      const glm::vec2 c1{static_cast<float>(v.cx), static_cast<float>(v.cy)};
      const glm::vec2 c2{static_cast<float>(v.cx1), static_cast<float>(v.cy1)};
      constexpr int kCubicSegments = 6;
      // This loop includes the last step, where t is 1 and u is 0, so the curve's end needs no
      // push of its own.
      for (int s = 1; s <= kCubicSegments; ++s) {
        const float t = static_cast<float>(s) / kCubicSegments, u = 1.f - t;
        contours.back().push_back(u * u * u * pen + 3.f * u * u * t * c1 + 3.f * u * t * t * c2 + t * t * t * to);
      }
    } else if (!contours.empty()) {
      contours.back().push_back(to);
    }
    // Moves update the pen too, since a contour's first curve starts from the move's point.
    pen = to;
  }
  stbtt_FreeShape(&data_->info, vertices);
  // Contours repeat their first point at the end; the closing edge is implied.
  for (Contour& contour : contours)
    if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
  // Fewer than three points enclose no area, so there is nothing to extrude.
  contours.erase(std::remove_if(contours.begin(), contours.end(), [](const Contour& c) { return c.size() < 3; }),
                 contours.end());
  return contours;
}

namespace {

constexpr float kSignMaxHeight = kGlyphHeight * 0.92f;
constexpr float kTolerance = 7.f;  // font units of 2048 to the em: about 0.002 at glyph size

struct Box2 {
  // Starts inside out, so the first point sets both corners, and a box that got no points still
  // has min above max.
  glm::vec2 min{1e30f}, max{-1e30f};
  void Add(const std::vector<Contour>& contours) {
    for (const Contour& c : contours)
      for (const glm::vec2 p : c) min = glm::min(min, p), max = glm::max(max, p);
  }
  [[nodiscard]] bool empty() const { return min.x > max.x; }
};

// Digit stands on the common foot, Money does the same but one glyph height lower, and Centred
// goes by the glyph's own middle.
enum class Placement { Digit, Money, Centred };

// Maps font units into mesh units: y by the digits' common scale and foot, x condensed and
// centred per glyph.
MeshPtr GlyphMesh(std::vector<Contour> contours, float scaleY, float footY, float condensedX, float maxWidth,
                  Placement placement) {
  Box2 box;
  box.Add(contours);
  // A blank glyph gives an empty mesh, not a null pointer, so the entries after it keep their
  // index.
  if (box.empty()) return std::make_shared<engine::Mesh>();
  const float width = (box.max.x - box.min.x) * condensedX;
  // Only a glyph that is still too wide is narrowed further: 0.4 against a limit of 0.3 scales x
  // by another 0.75.
  const float scaleX = width > maxWidth ? condensedX * maxWidth / width : condensedX;
  const float centreX = (box.min.x + box.max.x) * 0.5f;
  const float centreY = (box.min.y + box.max.y) * 0.5f;
  // Signs keep inside the digits' band: a slash reaches below the baseline.
  if (placement == Placement::Centred) scaleY = std::min(scaleY, kSignMaxHeight / (box.max.y - box.min.y));
  for (Contour& contour : contours)
    for (glm::vec2& p : contour) {
      // A centred glyph's middle lands at 0.3, half the band; the shift of −0.8 below then brings
      // it to −0.5.
      const float y =
          placement == Placement::Centred ? (p.y - centreY) * scaleY + kGlyphHeight * 0.5f : (p.y - footY) * scaleY;
      p = {(p.x - centreX) * scaleX, y};
    }
  engine::Mesh mesh = Extrude(contours);
  // The display's per-character offsets: money +0.1 and signs +0.3 against the digits' −0.5.
  const float shift = placement == Placement::Money ? -kGlyphHeight : placement == Placement::Centred ? -0.8f : 0.f;
  for (engine::Vertex& v : mesh.vertices) v.position.y += shift;
  return std::make_shared<engine::Mesh>(std::move(mesh));
}

}  // namespace

GlyphMeshes BuildGlyphMeshes(const FontOutlines& font) {
  GlyphMeshes glyphs;
  glyphs.fromFont = true;
  // The digits set the scale: the "0" spans the band, the widest digit fits the cell.
  Box2 zero, digits;
  zero.Add(font.Outline('0', kTolerance));
  std::vector<std::vector<Contour>> digitOutlines;
  for (int d = 0; d <= 9; ++d) {
    digitOutlines.push_back(font.Outline('0' + d, kTolerance));
    digits.Add(digitOutlines.back());
  }
  // Without a "0" there is no scale for any glyph, so the whole set becomes blocks.
  if (zero.empty()) return BuildFallbackGlyphMeshes();
  // If the "0" runs from −20 to 1480, the scale is 0.6 / 1500 = 0.0004, and a digit standing on 0
  // has its foot at 0.008.
  const float scaleY = kGlyphHeight / (zero.max.y - zero.min.y);
  const float footY = zero.min.y;
  float widest = 0.f;
  for (const auto& outline : digitOutlines) {
    Box2 box;
    box.Add(outline);
    if (!box.empty()) widest = std::max(widest, box.max.x - box.min.x);
  }
  // One factor for all the digits keeps their proportions. At scale 0.0004 a widest digit of 1000
  // units would be 0.4 wide, so x uses 0.0003; a narrow font is never stretched.
  const float condensedX = std::min(scaleY, kGlyphMaxWidth / widest);

  for (auto& outline : digitOutlines)
    glyphs.digits.push_back(GlyphMesh(std::move(outline), scaleY, footY, condensedX, kGlyphMaxWidth, Placement::Digit));
  // Appended after the ten digits, so the minus has index 10.
  const int minus = font.HasGlyph(kMinusCodepoint) ? kMinusCodepoint : '-';
  glyphs.digits.push_back(
      GlyphMesh(font.Outline(minus, kTolerance), scaleY, footY, condensedX, kGlyphMaxWidth, Placement::Centred));
  for (const int codepoint : kMoneySymbolCodepoints) {
    // A symbol the font lacks is replaced, not skipped, because the money item's index picks the
    // entry.
    const int shown = font.HasGlyph(codepoint) ? codepoint : '$';
    glyphs.money.push_back(
        GlyphMesh(font.Outline(shown, kTolerance), scaleY, footY, condensedX, kMoneyGlyphMaxWidth, Placement::Money));
  }
  // Placed as a digit to stay on the foot; centring would lift the point to mid-height.
  glyphs.math.push_back(GlyphMesh(font.Outline(kMathCodepoints[0], kTolerance), scaleY, footY, condensedX,
                                  kGlyphMaxWidth, Placement::Digit));
  for (std::size_t i = 1; i < kMathCodepoints.size(); ++i) {
    const int shown = font.HasGlyph(kMathCodepoints[i]) ? kMathCodepoints[i] : 'x';
    glyphs.math.push_back(
        GlyphMesh(font.Outline(shown, kTolerance), scaleY, footY, condensedX, kGlyphMaxWidth, Placement::Centred));
  }
  return glyphs;
}

// Fills the three lists to the same lengths and order as BuildGlyphMeshes, and leaves `fromFont`
// false.
GlyphMeshes BuildFallbackGlyphMeshes() {
  GlyphMeshes glyphs;
  const glm::vec4 white{1.f};
  auto block = [&](glm::vec3 centre, glm::vec3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    engine::AppendBox(*mesh, centre, size, white);
    return MeshPtr(mesh);
  };
  const glm::vec3 digit{kGlyphMaxWidth * 0.8f, kGlyphHeight, 0.12f};
  for (int d = 0; d <= 9; ++d) glyphs.digits.push_back(block({0.f, kGlyphHeight * 0.5f, 0.f}, digit));
  glyphs.digits.push_back(block({0.f, -0.5f, 0.f}, {0.24f, 0.08f, 0.12f}));
  for (std::size_t i = 0; i < kMoneySymbolCodepoints.size(); ++i)
    glyphs.money.push_back(block({0.f, -kGlyphHeight * 0.5f, 0.f}, digit));
  // The point is 0.08 high and centred at 0.04, so it rests on the digits' foot; the other two are
  // centred at −0.5 like the font's signs.
  glyphs.math = {block({0.f, 0.04f, 0.f}, glm::vec3(0.08f, 0.08f, 0.12f)), block({0.f, -0.5f, 0.f}, glm::vec3(0.16f)),
                 block({0.f, -0.5f, 0.f}, {0.06f, 0.36f, 0.12f})};
  return glyphs;
}

// Nothing is returned only when the file can't be opened; an empty file gives an empty string,
// which FromBytes rejects.
std::optional<std::string> ReadFontFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

GlyphMeshes LoadGlyphMeshes(std::optional<std::string> fontBytes) {
  // Absent bytes and bytes that don't parse both fall through to the one warning below.
  if (fontBytes)
    if (std::optional<FontOutlines> font = FontOutlines::FromBytes(std::move(*fontBytes)))
      return BuildGlyphMeshes(*font);
  engine::LogWarn("FONT_MISSING", std::string("no readable font at '") + kGlyphFontAsset +
                                      "' under the asset root; numbers are drawn with block glyphs");
  return BuildFallbackGlyphMeshes();
}

const GlyphMeshes& GameGlyphs() {
  // Built once per run, so a missing font is reported once.
  static const GlyphMeshes glyphs = [] {
    // The assets' copy first (the web build has only that); natively the system's copy will do.
    std::optional<std::string> bytes = engine::ReadAsset(kGlyphFontAsset);
    // The system's copy is tried only when the asset can't be read; asset bytes that aren't a font
    // lead to the blocks.
    if (!bytes) bytes = ReadFontFile(kSystemGlyphFont);
    return LoadGlyphMeshes(std::move(bytes));
  }();
  return glyphs;
}

}  // namespace art
