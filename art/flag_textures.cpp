// Flag textures: each pixel is the flag's colour at its centre, averaged over a few samples so
// the crescent, the star and the discs keep soft edges at plate size.
#include "art/flag_textures.h"

#include "engine/render/texture.h"

#include <glm/geometric.hpp>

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

const glm::vec3 kRed{0.86f, 0.12f, 0.18f};
const glm::vec3 kWhite{1.f};
const glm::vec3 kBlue{0.1f, 0.22f, 0.6f};

float Disc(glm::vec2 p, float r) { return glm::length(p) - r; }

// Five points, one straight up: the distance to the star's edge (negative inside).
float Star(glm::vec2 p, float r, float inner) {
  const glm::vec2 k1{0.809016994f, -0.587785252f};
  const glm::vec2 k2{-k1.x, k1.y};
  p.x = std::abs(p.x);
  p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
  p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.f, 1.f);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, r);
  const float side = p.y * ba.x - p.x * ba.y;
  return glm::length(p - ba * h) * (side < 0.f ? -1.f : 1.f);
}

// The flag's colour at uv (-1..1 over the flag, y up), as the interface paints it.
glm::vec3 FlagColour(int flag, glm::vec2 uv) {
  const glm::vec2 wide = uv * glm::vec2(1.5f, 1.f);  // the flag is 3:2
  switch (flag) {
    case 0: {  // a white crescent and star on red
      const float moon =
          std::max(Disc(wide - glm::vec2(-0.35f, 0.f), 0.5f), -Disc(wide - glm::vec2(-0.22f, 0.f), 0.4f));
      const float star = Star(wide - glm::vec2(0.25f, 0.f), 0.22f, 0.1f);
      return std::min(moon, star) < 0.f ? kWhite : kRed;
    }
    case 1:  // black, red, gold
      return uv.y > 0.333f ? glm::vec3(0.05f) : uv.y > -0.333f ? kRed : glm::vec3(1.f, 0.8f, 0.f);
    case 2:  // a blue globe in a gold diamond on green
      if (Disc(wide, 0.42f) < 0.f) return kBlue;
      if (std::abs(wide.x) / 1.3f + std::abs(wide.y) / 0.85f < 1.f) return {1.f, 0.85f, 0.f};
      return {0.f, 0.6f, 0.25f};
    case 3:  // a red disc on white
      return Disc(wide, 0.55f) < 0.f ? kRed : kWhite;
    case 4:  // stripes with a blue canton
      if (uv.x < -0.1f && uv.y > 0.f) return kBlue;
      return std::fmod((uv.y + 1.f) * 3.5f, 1.f) < 0.5f ? kRed : kWhite;
    case 5:  // blue, white, red upright bands
      return uv.x < -0.333f ? kBlue : uv.x < 0.333f ? kWhite : kRed;
    default:  // saffron, white with a blue wheel, green
      if (std::abs(uv.y) < 0.333f) return std::abs(Disc(wide, 0.25f)) < 0.06f ? kBlue : kWhite;
      return uv.y > 0.f ? glm::vec3(1.f, 0.6f, 0.2f) : glm::vec3(0.07f, 0.53f, 0.03f);
  }
}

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
          sum += FlagColour(flag, uv);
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
