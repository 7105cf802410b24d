// The game's glyph meshes: digits, the minus sign, the money symbols and the operator signs,
// extruded from the outlines of the bold font that ships in the assets
// ("fonts/DejaVuSans-Bold.ttf"). Each glyph is modelled where the digit display expects it:
// a digit's foot at y 0 and its top at kGlyphHeight (the display lowers digits by 0.5 in a
// slot at 0.5, so every number's digits fill one band); money symbols 0.6 lower (raised 0.1);
// the minus and the multiply and divide signs centred at y −0.5 (raised 0.3, to the digits'
// middle); the decimal point on the digits' foot. Glyphs are centred on x 0 and condensed to
// at most kGlyphMaxWidth, so rows at the tightest spacing (0.32) never touch.
// The meshes are built once per run and shared by every number and every skin.
// Missing font: FONT_MISSING is logged once and simple block glyphs stand in.
// Left out: kerning, text layout, glyphs the game never draws.
#pragma once

#include "art/triangulate.h"

#include "engine/render/mesh.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace art {

inline constexpr const char* kGlyphFontAsset = "fonts/DejaVuSans-Bold.ttf";
inline constexpr const char* kSystemGlyphFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr float kGlyphHeight = 0.6f;
inline constexpr float kGlyphMaxWidth = 0.3f;
inline constexpr float kMoneyGlyphMaxWidth = 0.34f;  // symbols stand at the row's end: a little more room

// Money symbols in shop order (the money item index picks one).
inline constexpr std::array<int, 8> kMoneySymbolCodepoints = {
    0x24,    // $
    0x20AC,  // €
    0xA3,    // £
    0xA5,    // ¥
    0x20BA,  // ₺
    0x20B9,  // ₹
    0x20A9,  // ₩
    0xA2,    // ¢
};
inline constexpr int kMinusCodepoint = 0x2212;                           // the true minus: as wide as a digit's bar
inline constexpr std::array<int, 3> kMathCodepoints = {'.', 0xD7, '/'};  // decimal point, ×, ÷ as "/"

// Reads outlines from TrueType data. Holds its own copy of the bytes.
class FontOutlines {
 public:
  // Nothing when the bytes are not a font.
  [[nodiscard]] static std::optional<FontOutlines> FromBytes(std::string bytes);
  FontOutlines(FontOutlines&&) noexcept;
  FontOutlines& operator=(FontOutlines&&) noexcept;
  ~FontOutlines();

  [[nodiscard]] bool HasGlyph(int codepoint) const;
  // Closed contours in font units (y up), curves flattened until they stray less than
  // `tolerance` font units from the true curve. Empty for a missing or blank glyph.
  [[nodiscard]] std::vector<Contour> Outline(int codepoint, float tolerance) const;

 private:
  struct Data;
  explicit FontOutlines(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

using MeshPtr = std::shared_ptr<const engine::Mesh>;

struct GlyphMeshes {
  std::vector<MeshPtr> digits;  // 0–9, 10 the minus
  std::vector<MeshPtr> money;   // kMoneySymbolCodepoints order
  std::vector<MeshPtr> math;    // decimal point, multiply, divide
  bool fromFont = false;
};

// Extrudes every game glyph from `font`.
[[nodiscard]] GlyphMeshes BuildGlyphMeshes(const FontOutlines& font);
// Block glyphs for a run without the font.
[[nodiscard]] GlyphMeshes BuildFallbackGlyphMeshes();

// A font file by plain path (the system's copy, for native runs and tests).
[[nodiscard]] std::optional<std::string> ReadFontFile(const char* path);

// The glyphs from `fontBytes`; nothing or not a font: FONT_MISSING and the block glyphs.
[[nodiscard]] GlyphMeshes LoadGlyphMeshes(std::optional<std::string> fontBytes);

// The run's glyphs, built on first use from the asset font (FONT_MISSING once without it).
[[nodiscard]] const GlyphMeshes& GameGlyphs();

}  // namespace art
