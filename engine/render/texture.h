// Procedural textures by name: RGBA images made on the CPU (a gradient, stripes, a trail's
// fade) that a material names in "_MainTex". Art registers them at start-up; the GL renderer
// uploads one on first use and again after a lost context, and whenever its version moves.
//
//   engine::Textures().Register("FinishGradient", engine::MakeGradientTexture(top, bottom));
//   material.mainTexture = "FinishGradient";
//
// A texture may instead be registered as drawn on demand (RegisterDrawn): its pixels are made
// when first asked for and let go once nobody holds them, for pictures seldom on screen.
// A name that was never registered draws as plain white (TEXTURE_UNKNOWN, once per name).
// The interface shows one as a picture through an Image with the sprite "tex:<name>"
// (ui_batch.h), packed with the frame's other pictures into the overlay's picture atlas.
// Left out: image files, mipmaps, compressed formats.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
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

// Where named pictures come from (the texture library, or a painter of interface icons).
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The version Find would give, without drawing anything; 0 for a name it does not know.
  [[nodiscard]] virtual std::uint64_t VersionOf(std::string_view name) const = 0;
  // nullptr for a name it does not know or an image that could not be made.
  [[nodiscard]] virtual TexturePtr Find(std::string_view name) const = 0;
};

class TextureLibrary : public PictureSource {
 public:
  // Registers (or replaces) the image under `name`. An invalid image is refused
  // (TEXTURE_INVALID) and nullptr returned.
  TexturePtr Register(std::string name, TextureImage image);
  // Registers (or replaces) a texture whose image `draw` makes when Find first asks for it.
  // The pixels live while a TexturePtr to them does; the next Find after that draws again
  // (same version: the drawing must not change). An invalid drawing makes Find return
  // nullptr from then on (TEXTURE_INVALID, once).
  void RegisterDrawn(std::string name, std::function<TextureImage()> draw);
  [[nodiscard]] std::uint64_t VersionOf(std::string_view name) const override;
  [[nodiscard]] TexturePtr Find(std::string_view name) const override;

 private:
  struct Entry {
    TexturePtr texture;                    // a registered image
    std::function<TextureImage()> draw;    // or how to draw one
    std::weak_ptr<const Texture> drawn{};  // the last drawing, while someone holds it
    std::uint64_t version = 0;
    bool failed = false;  // the drawing was invalid: said once, not drawn again
  };
  mutable std::map<std::string, Entry, std::less<>> byName_;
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
