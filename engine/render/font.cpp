// Font bake (stb_truetype's distance fields, shelf-packed into one atlas) and text layout.
// This file holds the engine's one copy of the stb_truetype implementation.
#include "engine/render/font.h"

#include "engine/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>  // by folder: the web build puts the folder, not its files, on the path

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Find tries this after the character asked for, and Build rejects a font without it, so a lookup
// in a finished atlas always has a glyph to return.
constexpr char32_t kFallback = U'?';
// DecodeUtf8 puts this in place of a broken byte. It is not among the baked characters, so Find
// turns it into '?'.
constexpr char32_t kReplacement = 0xFFFD;
// Texel value on the outline, about 0.5 once sampled as 0 to 1. Build spreads it over the padding:
// with 6 texels the field drops by 128 / 6, about 21.3, per pixel and reaches 0 at the outer rim.
constexpr unsigned char kOnEdge = 128;
// Money symbols the shop and offers print, and a few signs for multipliers and lists.
constexpr char32_t kExtraCharacters[] = {U'€', U'£', U'¥', U'₺', U'₽', U'₹', U'₩',
                                         U'¢', U'₴', U'₦', U'×', U'÷',   U'•', U'…'};

// The sort matters beyond this list: Build appends glyphs in this order, and Has and Find search
// them by halves.
std::vector<char32_t> BakedCharacters() {
  std::vector<char32_t> list;
  for (char32_t c = 32; c < 127; ++c) list.push_back(c);
  list.insert(list.end(), std::begin(kExtraCharacters), std::end(kExtraCharacters));
  std::sort(list.begin(), list.end());
  return list;
}

// Gives the smallest power of two not below v, and 1 for zero or less; 300 gives 512, 256 stays
// 256.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

// Each lead byte gives the number of bytes that follow and the top bits; each following byte adds
// six more. For '€' (E2 82 AC), E2 gives 2 with two to follow, 82 makes it 0x82, and AC makes it
// 0x20AC.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // A continuation byte (10xxxxxx) in lead position fits none of the patterns and gets -1.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {  // a stray or cut-off sequence
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Steps over the lead byte alone, so a good character right after a cut-off one survives: E2
      // 41 gives U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

bool FontAtlas::Build(std::string_view ttf, const FontAtlasDesc& desc) {
  *this = FontAtlas();
  stbtt_fontinfo info;
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  // stb_truetype is told no length, so the size test has to run before the calls that read the
  // header.
  if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 || !stbtt_InitFont(&info, data, 0)) {
    LogWarn("FONT_INVALID", "the font file is no TrueType font; text will not be drawn");
    return false;
  }
  desc_ = desc;
  // Scaling by the em square makes bakePixels an em size, which is what lets LayoutText scale by
  // pixelSize / bakePixels.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, desc.bakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  // The font stores descent as a negative number below the baseline; the sign is turned so that
  // ascent + descent is a line's height.
  descent_ = static_cast<float>(-descent) * scale;
  lineGap_ = static_cast<float>(gap) * scale;

  // Bake every glyph, then pack the bitmaps on shelves (tallest first keeps shelves full).
  struct Baked {
    Glyph glyph;
    std::vector<std::uint8_t> bitmap;
    int w = 0, h = 0, x = 0, y = 0;
  };
  std::vector<Baked> baked;
  // The lower bound of 1 keeps a padding of zero from dividing by zero.
  const float pixelDistanceScale = static_cast<float>(kOnEdge) / static_cast<float>(std::max(desc.padding, 1));
  for (char32_t c : BakedCharacters()) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // Index 0 is the font's "missing" box. Skipping it lets Find answer with '?' instead; a space
    // is kept regardless.
    if (index == 0 && c != U' ') continue;  // the font lacks it
    Baked b;
    b.glyph.codepoint = c;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    b.glyph.advance = static_cast<float>(advance) * scale;
    int xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&info, scale, index, desc.padding, kOnEdge, pixelDistanceScale, &b.w, &b.h, &xoff, &yoff);
    if (sdf != nullptr) {
      b.bitmap.assign(sdf, sdf + static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
      stbtt_FreeSDF(sdf, nullptr);
      b.glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
      b.glyph.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
    } else {
      b.w = b.h = 0;  // blank glyphs (space) have no bitmap
    }
    baked.push_back(std::move(b));
  }
  // The shelves are filled through pointers so that baked itself stays in codepoint order. It must
  // not grow from here on, or the pointers would dangle.
  std::vector<Baked*> byHeight;
  for (Baked& b : baked) byHeight.push_back(&b);
  std::stable_sort(byHeight.begin(), byHeight.end(), [](const Baked* a, const Baked* b) { return a->h > b->h; });
  constexpr int kGap = 1;  // keeps neighbours out of each other's filtering
  int x = kGap, y = kGap, shelf = 0;
  for (Baked* b : byHeight) {
    if (b->w == 0) continue;
    // The gap on the right counts too: in a 512 atlas a glyph 40 wide fits at x = 471 but moves to
    // the next shelf at 472.
    if (x + b->w + kGap > desc.atlasWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    b->x = x;
    b->y = y;
    x += b->w + kGap;
    shelf = std::max(shelf, b->h);
  }
  width_ = desc.atlasWidth;
  // y is the top of the last shelf, so its height is still to be added: y = 201 with a shelf of 50
  // needs 252 rows and gets 256.
  height_ = NextPowerOfTwo(y + shelf + kGap);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  for (Baked& b : baked) {
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.bitmap.begin() + static_cast<std::ptrdiff_t>(row) * b.w, b.w,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(b.y + row) * width_ + b.x);
    if (b.w > 0) {
      // Texture coordinates have to wait until here because they divide by the final height.
      b.glyph.uvMin = {static_cast<float>(b.x) / static_cast<float>(width_),
                       static_cast<float>(b.y) / static_cast<float>(height_)};
      b.glyph.uvMax = {static_cast<float>(b.x + b.w) / static_cast<float>(width_),
                       static_cast<float>(b.y + b.h) / static_cast<float>(height_)};
    }
    glyphs_.push_back(b.glyph);
  }
  if (!Has(kFallback)) {
    LogWarn("FONT_INVALID", "the font has no '?' to stand in for missing characters; text will not be drawn");
    *this = FontAtlas();
    return false;
  }
  return true;
}

// A file that cannot be opened also drops any earlier bake, as a failed Build does.
bool FontAtlas::LoadFile(const std::string& path, const FontAtlasDesc& desc) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *this = FontAtlas();
    LogWarn("FONT_MISSING", "no font at " + path + "; text will not be drawn");
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Build(bytes, desc);
}

bool FontAtlas::Has(char32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, char32_t c) { return g.codepoint < c; });
  return it != glyphs_.end() && it->codepoint == codepoint;
}

const Glyph* FontAtlas::Find(char32_t codepoint) const {
  // The pointer returned points into glyphs_, so another Build or LoadFile on this atlas
  // invalidates it.
  for (char32_t c : {codepoint, kFallback}) {
    auto it =
        std::lower_bound(glyphs_.begin(), glyphs_.end(), c, [](const Glyph& g, char32_t x) { return g.codepoint < x; });
    if (it != glyphs_.end() && it->codepoint == c) return &*it;
  }
  return nullptr;
}

// Walks a pen along the baseline, scaling bake pixels by s: baked at 48 and laid out at 24, s is
// 0.5 and an advance of 30 moves the pen 15. The result is reset before the early return, so a
// reused layout never keeps old quads.
void LayoutText(const FontAtlas& font, std::string_view utf8, float pixelSize, TextLayout& out) {
  out.quads.clear();
  out.size = glm::vec2(0.f);
  out.baseline = 0.f;
  out.pixelSize = pixelSize;
  if (!font.ready() || pixelSize <= 0.f || utf8.empty()) return;
  const float s = pixelSize / font.bakePixels();
  const float lineHeight = (font.ascent() + font.descent()) * s;
  const float lineStep = lineHeight + font.lineGap() * s;
  out.baseline = font.ascent() * s;
  float penX = 0.f, baseline = out.baseline, widest = 0.f;
  int lines = 1;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      widest = std::max(widest, penX);
      penX = 0.f;
      baseline += lineStep;
      ++lines;
      continue;
    }
    const Glyph* g = font.Find(c);
    if (g == nullptr) continue;
    if (g->size.x > 0.f) {
      GlyphQuad q;
      q.min = {penX + g->offset.x * s, baseline + g->offset.y * s};
      q.max = q.min + g->size * s;
      q.uvMin = g->uvMin;
      q.uvMax = g->uvMax;
      out.quads.push_back(q);
    }
    penX += g->advance * s;
  }
  widest = std::max(widest, penX);
  // The line gap counts only between lines, and a trailing '\n' still adds a line.
  out.size = {widest, lineHeight + static_cast<float>(lines - 1) * lineStep};
}

}  // namespace engine
