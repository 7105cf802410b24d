// Flag textures: each pixel is the flag's colour at its centre, averaged over a few samples so
// the crescent, the star and the discs keep soft edges at plate size.
#include "art/flag_textures.h"

#include "engine/render/texture.h"
#include "engine/render/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace art {
namespace {

constexpr int kFlagWidth = 96;
constexpr int kFlagHeight = 64;
constexpr int kSamples = 3;  // per side of a pixel
constexpr float kCardDepth = 0.02f;
constexpr float kFaceLift = 0.002f;  // the painted face stands just in front of the card's own
const glm::vec4 kCardBack{0.93f, 0.94f, 0.97f, 1.f};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

engine::TextureImage PaintFlag(int flag) {
  engine::TextureImage image;
  image.width = kFlagWidth;
  image.height = kFlagHeight;
  image.repeat = false;
  image.rgba.resize(static_cast<std::size_t>(kFlagWidth) * kFlagHeight * 4);
  for (int y = 0; y < kFlagHeight; ++y)
    for (int x = 0; x < kFlagWidth; ++x) {
      glm::vec3 sum{0.f};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Row 0 is v = 0, the bottom of the flag.
          const glm::vec2 uv{
              (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kFlagWidth * 2.f - 1.f,
              (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kFlagHeight * 2.f - 1.f};
          sum += engine::FlagColour(flag, uv);
        }
      const glm::vec3 c = sum / static_cast<float>(kSamples * kSamples);
      const std::size_t i = (static_cast<std::size_t>(y) * kFlagWidth + static_cast<std::size_t>(x)) * 4;
      image.rgba[i] = Byte(c.r);
      image.rgba[i + 1] = Byte(c.g);
      image.rgba[i + 2] = Byte(c.b);
      image.rgba[i + 3] = 255;
    }
  return image;
}

}  // namespace

void RegisterFlagTextures() {
  static const bool registered = [] {
    for (std::size_t i = 0; i < kFlagTextureNames.size(); ++i)
      engine::Textures().Register(kFlagTextureNames[i], PaintFlag(static_cast<int>(i)));
    return true;
  }();
  (void)registered;
}

MeshPtr FlagCardMesh(glm::vec2 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  // The card's own faces take the texture too (box faces map their u and v sideways), so it
  // is the face in front that reads: the card behind it stays a plain white edge.
  engine::AppendBox(*mesh, {0.f, 0.f, kCardDepth * 0.5f}, {size.x, size.y, kCardDepth}, kCardBack);
  const float z = -kFaceLift;
  const glm::vec2 h = size * 0.5f;
  const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
  const glm::vec3 normal{0.f, 0.f, -1.f};
  const glm::vec4 white{1.f};
  // Seen from -z, +x is on the screen's right (the camera mirrors x): corners walked so the
  // triangles face -z.
  mesh->vertices.push_back({{-h.x, -h.y, z}, normal, white, {0.f, 0.f}});
  mesh->vertices.push_back({{-h.x, h.y, z}, normal, white, {0.f, 1.f}});
  mesh->vertices.push_back({{h.x, h.y, z}, normal, white, {1.f, 1.f}});
  mesh->vertices.push_back({{h.x, -h.y, z}, normal, white, {1.f, 0.f}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
  return mesh;
}

}  // namespace art
