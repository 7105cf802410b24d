// Font: the game's one typeface baked at start-up into a signed-distance-field atlas, and the
// layout of a line of text into glyph quads. One bake serves every size: the atlas stores, per
// texel, the distance to the glyph's edge (0.5 = on the edge, larger = inside), so a shader
// cuts a crisp edge and an outline at any scale.
//
//   FontAtlas font;
//   if (font.LoadFile(path)) {                  // FONT_MISSING logged when it is not there
//     TextLayout layout;
//     LayoutText(font, "+25", 64.f, layout);    // quads in pixels, origin top-left of the box
//   }
//
// Characters baked: printable ASCII, the money symbols the game shows (€ £ ¥ ₺ ₽ ₹ ₩ ¢ ₴ ₦)
// and × ÷ • …; anything else lays out as '?'. Text is UTF-8; '\n' starts a new line.
// Left out: kerning, shaping, right-to-left text, several fonts, wrapping.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontAtlasDesc {
  float bakePixels = 48.f;  // em size of the bake; distances are measured in these pixels
  int padding = 6;          // texels of distance field around each glyph (the largest outline)
  int atlasWidth = 512;     // the height grows in powers of two to fit
};

struct Glyph {
  char32_t codepoint = 0;
  float advance = 0.f;    // bake pixels from this pen position to the next
  glm::vec2 offset{0.f};  // top-left of the quad from the pen on the baseline, y down
  glm::vec2 size{0.f};    // quad size in bake pixels (padding included); zero for a space
  glm::vec2 uvMin{0.f}, uvMax{0.f};
};

class FontAtlas {
 public:
  // Bakes from the bytes of a TrueType file. False (FONT_INVALID logged) when they are no font.
  bool Build(std::string_view ttf, const FontAtlasDesc& desc = {});
  // Reads and bakes the file; false with FONT_MISSING logged when it cannot be read.
  bool LoadFile(const std::string& path, const FontAtlasDesc& desc = {});

  [[nodiscard]] bool ready() const { return !pixels_.empty(); }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // one byte a texel
  [[nodiscard]] float bakePixels() const { return desc_.bakePixels; }
  // Bake pixels of distance between texel value 0 and 1 (twice the padding).
  [[nodiscard]] float distanceRange() const { return 2.f * static_cast<float>(desc_.padding); }
  [[nodiscard]] float ascent() const { return ascent_; }    // bake pixels above the baseline
  [[nodiscard]] float descent() const { return descent_; }  // bake pixels below it (positive)
  [[nodiscard]] float lineGap() const { return lineGap_; }
  [[nodiscard]] int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  // The glyph of a character; '?' for one the atlas lacks; null only before a bake.
  [[nodiscard]] const Glyph* Find(char32_t codepoint) const;
  [[nodiscard]] bool Has(char32_t codepoint) const;

 private:
  FontAtlasDesc desc_;
  int width_ = 0, height_ = 0;
  float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
  std::vector<Glyph> glyphs_;  // sorted by codepoint
  std::vector<std::uint8_t> pixels_;
};

struct GlyphQuad {
  glm::vec2 min{0.f}, max{0.f};  // pixels at the laid-out size, y down
  glm::vec2 uvMin{0.f}, uvMax{0.f};
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  glm::vec2 size{0.f};    // the text box: widest line × lines of ascent + descent (+ gaps)
  float baseline = 0.f;   // first line's baseline below the box top
  float pixelSize = 0.f;  // the em size asked for
};

// Lays `utf8` out at an em size of `pixelSize` pixels; an unready font gives an empty layout.
void LayoutText(const FontAtlas& font, std::string_view utf8, float pixelSize, TextLayout& out);
// Decodes UTF-8; a broken sequence gives U+FFFD for its first byte and decoding goes on.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
