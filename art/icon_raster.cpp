// The icon rasteriser: transform, frame, depth-buffered scanline triangles, then every covered
// sample shaded once and a box filter down to the picture.
#include "art/icon_raster.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

constexpr int kSamples = 2;  // per pixel along each axis
// Light and ambient in view space (x right, y up, z away from the camera).
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.35f, 0.55f, -0.75f));
const glm::vec3 kHalfway = glm::normalize(kTowardsLight + glm::vec3(0.f, 0.f, -1.f));  // light and camera
// Bright: a face turned to the camera shows nearly its own colour, tops a little lighter, the
// flank turned from the light about half.
constexpr float kAmbientSky = 0.7f;
constexpr float kAmbientGround = 0.45f;
constexpr float kDirect = 0.6f;
constexpr float kHighlight = 0.55f;

struct ViewVertex {
  glm::vec3 position;  // view space; then x and y in samples, y down
  glm::vec3 normal;
  glm::vec3 colour;
};

// x^32 by squaring: a tight highlight without a call to pow for every sample.
float Pow32(float x) {
  for (int i = 0; i < 5; ++i) x *= x;
  return x;
}

glm::vec3 Shade(glm::vec3 base, glm::vec3 normal, const IconPart& part) {
  if (!part.lit) return base;
  const glm::vec3 n = glm::normalize(normal);
  const float ambient = glm::mix(kAmbientGround, kAmbientSky, 0.5f + 0.5f * n.y);
  const float direct = kDirect * std::max(glm::dot(n, kTowardsLight), 0.f);
  const float highlight =
      part.gloss > 0.f ? part.gloss * kHighlight * Pow32(std::max(glm::dot(n, kHalfway), 0.f)) : 0.f;
  return glm::min(base * (ambient + direct) + glm::vec3(highlight), glm::vec3(1.f));
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

engine::TextureImage IconRasteriser::Draw(const std::vector<IconPart>& parts, int size, const IconView& view) {
  engine::TextureImage image;
  image.width = image.height = std::max(size, 1);
  image.repeat = false;
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);

  // The world is left-handed: a positive turn about x would tip the top away from the camera.
  const glm::mat4 turn = glm::rotate(glm::mat4(1.f), glm::radians(-view.pitchDegrees), glm::vec3(1.f, 0.f, 0.f)) *
                         glm::rotate(glm::mat4(1.f), glm::radians(view.yawDegrees), glm::vec3(0.f, 1.f, 0.f));
  std::vector<std::vector<ViewVertex>> transformed(parts.size());
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].mesh == nullptr) continue;
    const glm::mat4 toView = turn * parts[p].place;
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toView)));
    transformed[p].reserve(parts[p].mesh->vertices.size());
    for (const engine::Vertex& v : parts[p].mesh->vertices) {
      const glm::vec3 at(toView * glm::vec4(v.position, 1.f));
      transformed[p].push_back({at, normals * v.normal, glm::vec3(v.colour * parts[p].colour)});
      lo = glm::min(lo, glm::vec2(at));
      hi = glm::max(hi, glm::vec2(at));
    }
  }
  if (hi.x < lo.x) return image;

  // Frame: the larger side spans `fill` of the square, the bounds' middle on its middle.
  const int side = image.width * kSamples;
  const auto samples = static_cast<std::size_t>(side) * side;
  depth_.assign(samples, std::numeric_limits<float>::max());
  part_.assign(samples, -1);
  surface_.resize(samples);
  const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
  const float scale = view.fill * static_cast<float>(side) / extent;
  const glm::vec2 middle = (lo + hi) * 0.5f;
  const float half = static_cast<float>(side) * 0.5f;
  for (auto& vertices : transformed)
    for (ViewVertex& v : vertices) {
      v.position.x = half + (v.position.x - middle.x) * scale;
      v.position.y = half - (v.position.y - middle.y) * scale;
    }

  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].mesh == nullptr) continue;
    const auto& vertices = transformed[p];
    const auto& indices = parts[p].mesh->indices;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      const ViewVertex& v0 = vertices[indices[t]];
      const ViewVertex& v1 = vertices[indices[t + 1]];
      const ViewVertex& v2 = vertices[indices[t + 2]];
      const glm::vec2 a(v0.position), b(v1.position), c(v2.position);
      // Twice the signed area, in samples with y down: positive for a face turned to the camera.
      // Faces turned away are hidden by the near ones anyway; skipping them halves the work.
      const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      if (area <= 1e-9f) continue;
      // Scanlines: each row visits only the span where all three barycentric weights are >= 0,
      // so the long slivers of a glyph's triangulation cost what they cover, not their box.
      // w1 = k1x x + k1y y + m1, w2 likewise, w0 = 1 - w1 - w2.
      const float inv = 1.f / area;
      const float k1x = (c.y - a.y) * inv, k1y = -(c.x - a.x) * inv, m1 = -(a.x * k1x + a.y * k1y);
      const float k2x = -(b.y - a.y) * inv, k2y = (b.x - a.x) * inv, m2 = -(a.x * k2x + a.y * k2y);
      const float xMin = std::min({a.x, b.x, c.x}), xMax = std::max({a.x, b.x, c.x});
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
      const int y1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float left = xMin, right = xMax;
        const float rows[3][2] = {
            {k1x, k1y * py + m1}, {k2x, k2y * py + m2}, {-k1x - k2x, 1.f - (k1y + k2y) * py - m1 - m2}};
        for (const auto& [k, m] : rows) {
          if (std::abs(k) < 1e-12f) {
            if (m < 0.f) right = left - 1.f;
          } else if (k > 0.f) {
            left = std::max(left, -m / k);
          } else {
            right = std::min(right, -m / k);
          }
        }
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(side - 1, static_cast<int>(std::floor(right - 0.5f)));
        for (int x = x0; x <= x1; ++x) {
          const float px = static_cast<float>(x) + 0.5f;
          const float w1 = k1x * px + k1y * py + m1;
          const float w2 = k2x * px + k2y * py + m2;
          const float w0 = 1.f - w1 - w2;
          const float z = w0 * v0.position.z + w1 * v1.position.z + w2 * v2.position.z;
          const std::size_t i = static_cast<std::size_t>(y) * side + x;
          if (z >= depth_[i]) continue;
          depth_[i] = z;
          part_[i] = static_cast<int>(p);
          surface_[i] = {w0 * v0.normal + w1 * v1.normal + w2 * v2.normal,
                         w0 * v0.colour + w1 * v1.colour + w2 * v2.colour};
        }
      }
    }
  }

  // Box filter, stored straight. A pixel inside one part is shaded once from its samples'
  // average surface; one on an edge between parts shades each sample.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::size_t at[kSamples * kSamples];
      int count = 0;
      bool onePart = true;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const std::size_t i = static_cast<std::size_t>(y * kSamples + sy) * side + x * kSamples + sx;
          if (part_[i] < 0) continue;
          if (count > 0 && part_[i] != part_[at[0]]) onePart = false;
          at[count++] = i;
        }
      if (count == 0) continue;
      glm::vec3 c(0.f);
      if (onePart) {
        Surface mean{glm::vec3(0.f), glm::vec3(0.f)};
        for (int k = 0; k < count; ++k) {
          mean.normal += surface_[at[k]].normal;
          mean.colour += surface_[at[k]].colour;
        }
        c = Shade(mean.colour / static_cast<float>(count), mean.normal, parts[static_cast<std::size_t>(part_[at[0]])]);
      } else {
        for (int k = 0; k < count; ++k)
          c += Shade(surface_[at[k]].colour, surface_[at[k]].normal, parts[static_cast<std::size_t>(part_[at[k]])]);
        c /= static_cast<float>(count);
      }
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(static_cast<float>(count) / (kSamples * kSamples));
    }
  return image;
}

}  // namespace art
