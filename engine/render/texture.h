// Procedural textures by name: RGBA images made on the CPU (a gradient, stripes, a trail's
// fade) that a material names in "_MainTex". Art registers them at start-up; the GL renderer
// uploads one on first use and again after a lost context, and whenever its version moves.
//
//   engine::Textures().Register("FinishGradient", engine::MakeGradientTexture(top, bottom));
//   material.mainTexture = "FinishGradient";
//
// A name that was never registered draws as plain white (TEXTURE_UNKNOWN, once per name).
// The interface shows one as a picture through an Image with the sprite "tex:<name>"
// (ui_batch.h), packed with the frame's other pictures into the overlay's picture atlas.
// Left out: image files, mipmaps, compressed formats.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba{};  // width * height * 4 bytes, first row at v = 0
  bool repeat = true;                // wrap (scrolling offsets) or clamp at the edges
  bool smooth = true;                // linear or nearest filtering

  [[nodiscard]] bool valid() const {
    return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
  }
};

// A registered texture: the image and a version that moves on every Register of its name.
struct Texture {
  std::string name{};
  TextureImage image{};
  std::uint64_t version = 0;
};
using TexturePtr = std::shared_ptr<const Texture>;

class TextureLibrary {
 public:
  // Registers (or replaces) the image under `name`. An invalid image is refused
  // (TEXTURE_INVALID) and nullptr returned.
  TexturePtr Register(std::string name, TextureImage image);
  [[nodiscard]] TexturePtr Find(std::string_view name) const;

 private:
  std::map<std::string, TexturePtr, std::less<>> byName_;
  std::uint64_t nextVersion_ = 1;
};

// The process-wide library; textures, like meshes and materials, outlive scene reloads.
TextureLibrary& Textures();

// Small generators for the procedural looks the game uses.
// From `bottom` at v = 0 to `top` at v = 1 (one column, stretched across).
[[nodiscard]] TextureImage MakeGradientTexture(glm::vec4 bottom, glm::vec4 top, int height = 64);
// `count` bands of a then b along u.
[[nodiscard]] TextureImage MakeStripesTexture(glm::vec4 a, glm::vec4 b, int count = 2, int width = 64);
// White in the middle fading to clear at the edge: blob shadows, glows.
[[nodiscard]] TextureImage MakeSoftDiscTexture(int size = 64);
// Opaque white at v = 0 fading to clear at v = 1, for trails.
[[nodiscard]] TextureImage MakeFadeTexture(int height = 64);

}  // namespace engine
