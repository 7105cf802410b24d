// Picture atlas: the registered textures (texture.h) that the interface shows as pictures
// ("tex:<name>" sprites, see ui_batch.h) and its icons and flags painted at the size shown
// (names starting '#', ui_icons.h), packed into one RGBA image so the UI stays one draw.
// The overlay renderer asks it each frame for the names on screen; it repacks, and moves its
// version, only when that set of names or one of their textures' versions changes, so the GPU
// copy is uploaded again only then.
//
//   atlas.Update({"ShopIcon/Pet0", "ShopIcon/Pet1"});   // names never registered are left out
//   if (const PictureRect* r = atlas.Find("ShopIcon/Pet0")) ... r->uvMin, r->uvMax
//
// It holds the textures it packed, so a picture drawn on demand (TextureLibrary::RegisterDrawn)
// is drawn once while it stays on screen, and let go when it leaves.
// Pixels are stored premultiplied (so filtering never darkens a soft edge), each picture with
// a one-texel border repeating its edge, so a stretched picture never samples its neighbours.
// Pictures that do not fit the largest atlas (kMaxPictureAtlasSize, what every WebGL 2 device
// allows) are left out (UI_PICTURE_ATLAS_FULL, once per pack) and draw as missing ones do.
// Pictures are always filtered linearly, whatever their texture asks. Once the pixels are on
// the GPU the owner may drop the CPU copy (ReleasePixels); Invalidate makes the next Update
// pack again, e.g. after a lost context.
// Left out: mipmaps, rotation while packing, evicting pictures one at a time.
#pragma once

#include "engine/render/texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int kMaxPictureAtlasSize = 2048;

struct PictureRect {
  glm::vec2 uvMin{0.f};  // the picture's top-left corner in the atlas (v runs down its rows)
  glm::vec2 uvMax{0.f};  // its bottom-right corner
};

class PictureAtlas {
 public:
  // Holds exactly the pictures of `source` named in `names` (any order, repeats allowed).
  void Update(std::vector<std::string> names, const PictureSource& source = Textures());

  // Where a picture sits; nullptr when it is not in the atlas.
  [[nodiscard]] const PictureRect* Find(std::string_view name) const;
  [[nodiscard]] int width() const { return width_; }  // 0 while empty
  [[nodiscard]] int height() const { return height_; }
  // Rows from v = 0; empty after ReleasePixels until the next pack.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Frees the pixels, keeping where each picture sits and the version.
  void ReleasePixels();
  // The next Update packs (and moves the version) even if nothing changed.
  void Invalidate() { repack_ = true; }
  // Moves on every repack; 0 before the first.
  [[nodiscard]] std::uint64_t version() const { return version_; }

 private:
  void Pack(const std::vector<TexturePtr>& textures);
  [[nodiscard]] TexturePtr Held(std::string_view name, std::uint64_t version) const;

  // What was asked for last: each name with its texture's version (0: not registered).
  std::vector<std::pair<std::string, std::uint64_t>> request_;
  std::map<std::string, PictureRect, std::less<>> rects_;
  std::vector<TexturePtr> held_;  // what was packed last
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  std::uint64_t version_ = 0;
  bool repack_ = false;
};

}  // namespace engine
