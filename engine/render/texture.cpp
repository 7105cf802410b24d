// The texture library and the procedural image generators.
#include "engine/render/texture.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps textures under names and builds simple procedural images. A registered image is held by
// the library itself, while a drawn one is kept as a function that Find runs on demand and
// remembers through a weak pointer, so its pixels live only as long as a caller holds them. Both
// kinds take versions from one counter that starts at 1, which leaves 0 free to mean an unknown
// name. The generators size an image with Blank and fill it through Put, which does no bounds
// check.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

void Put(TextureImage& image, int x, int y, glm::vec4 c) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  image.rgba[i] = Byte(c.r);
  image.rgba[i + 1] = Byte(c.g);
  image.rgba[i + 2] = Byte(c.b);
  image.rgba[i + 3] = Byte(c.a);
}

// Sizes below 1 become 1, so the generators can divide by width or height and their images stay
// valid.
TextureImage Blank(int width, int height) {
  TextureImage image;
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  return image;
}

}  // namespace

TexturePtr TextureLibrary::Register(std::string name, TextureImage image) {
  if (!image.valid()) {
    LogWarn("TEXTURE_INVALID", "texture '" + name + "' has no pixels or the wrong size; not registered");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(Texture{name, std::move(image), nextVersion_});
  // The whole entry is replaced, including any failed flag or remembered drawing. The counter
  // moves only here, after the texture above took the same number.
  byName_.insert_or_assign(std::move(name), Entry{.texture = texture, .draw = {}, .version = nextVersion_++});
  return texture;
}

void TextureLibrary::RegisterDrawn(std::string name, std::function<TextureImage()> draw) {
  byName_.insert_or_assign(std::move(name),
                           Entry{.texture = nullptr, .draw = std::move(draw), .version = nextVersion_++});
}

std::uint64_t TextureLibrary::VersionOf(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second.version;
}

TexturePtr TextureLibrary::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.texture != nullptr || !entry.draw || entry.failed) return entry.texture;
  if (TexturePtr alive = entry.drawn.lock()) return alive;
  TextureImage image = entry.draw();
  if (!image.valid()) {
    entry.failed = true;
    LogWarn("TEXTURE_INVALID", "texture '" + it->first + "' was drawn with no pixels or the wrong size");
    return nullptr;
  }
  // The entry's own version is reused, so a redrawn picture does not look changed to whoever
  // compares versions.
  auto texture = std::make_shared<const Texture>(Texture{it->first, std::move(image), entry.version});
  entry.drawn = texture;
  return texture;
}

TextureLibrary& Textures() {
  static TextureLibrary library;
  return library;
}

TextureImage MakeGradientTexture(glm::vec4 bottom, glm::vec4 top, int height) {
  TextureImage image = Blank(1, height);
  image.repeat = false;
  for (int y = 0; y < image.height; ++y)
    Put(image, 0, y, glm::mix(bottom, top, image.height == 1 ? 0.f : static_cast<float>(y) / (image.height - 1)));
  return image;
}

TextureImage MakeStripesTexture(glm::vec4 a, glm::vec4 b, int count, int width) {
  TextureImage image = Blank(width, 1);
  image.smooth = false;
  const int bands = std::max(count, 1) * 2;
  // With count 2 and width 64 there are 4 bands of 16 texels: x = 16 gives 16 * 4 / 64 = 1, odd,
  // so b.
  for (int x = 0; x < image.width; ++x) Put(image, x, 0, (x * bands / image.width) % 2 == 0 ? a : b);
  return image;
}

TextureImage MakeSoftDiscTexture(int size) {
  TextureImage image = Blank(size, size);
  image.repeat = false;
  const float half = image.width * 0.5f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      const float a = std::clamp(1.f - d, 0.f, 1.f);
      // Smoothstep on the alpha flattens the falloff at both ends: a = 0.5 stays 0.5, while 0.25
      // drops to about 0.16.
      Put(image, x, y, {1.f, 1.f, 1.f, a * a * (3.f - 2.f * a)});
    }
  return image;
}

TextureImage MakeFadeTexture(int height) {
  TextureImage image = MakeGradientTexture({1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.f}, height);
  return image;
}

}  // namespace engine
