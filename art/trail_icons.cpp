// Trail icons: one distance field of the ribbon's curve, shared by every trail, then each
// trail's colours and texture laid over it.
#include "art/trail_icons.h"

#include "art/icon_rim.h"
#include "art/skins.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The ribbon, in a unit square with y down: from the tail at the lower left up to the head.
constexpr std::array<vec2, 4> kCurve = {vec2(0.06f, 0.9f), vec2(0.36f, 0.96f), vec2(0.4f, 0.38f), vec2(0.64f, 0.34f)};
constexpr int kCurveSteps = 40;
constexpr std::size_t kCoarseStep = 4;  // kCurveSteps is a multiple of it
// The ribbon shows the part of the trail nearest the runner, where its texture reads best, and
// fades out over its own last stretch.
constexpr float kShownLength = 0.45f;
constexpr float kEndFade = 0.4f;
constexpr float kTailHalfWidth = 0.035f;
constexpr float kHeadHalfWidth = 0.15f;
constexpr float kBallRadius = 0.17f;
constexpr vec2 kBallNudge{0.04f, -0.01f};  // ahead of the ribbon's end, so the ribbon trails it
const vec3 kTowardsLight = glm::normalize(vec3(-0.5f, -0.65f, 0.6f));       // y down, z out of the picture
const vec3 kHalfway = glm::normalize(kTowardsLight + vec3(0.f, 0.f, 1.f));  // light and viewer
// The "no trail" sign.
constexpr vec2 kSignCentre{0.5f, 0.5f};
constexpr float kSignRadius = 0.42f;
constexpr float kSignRing = 0.085f;
constexpr float kSignSlash = 0.05f;
constexpr vec3 kSignRed{0.94f, 0.27f, 0.27f};
constexpr vec3 kSignFace{1.f, 1.f, 1.f};
constexpr vec3 kNoTrailGrey{0.7f, 0.73f, 0.8f};

vec2 Bezier(float t) {
  const float u = 1.f - t;
  return u * u * u * kCurve[0] + 3.f * u * u * t * kCurve[1] + 3.f * u * t * t * kCurve[2] + t * t * t * kCurve[3];
}

// Per pixel: how far along the ribbon its nearest point is (0 tail, 1 head), how far off it,
// and the ribbon's half width there.
struct Field {
  std::vector<float> along, distance, halfWidth;
};

Field MakeField(int size) {
  std::array<vec2, kCurveSteps + 1> points;
  for (int i = 0; i <= kCurveSteps; ++i)
    points[static_cast<std::size_t>(i)] = Bezier(static_cast<float>(i) / kCurveSteps);
  Field f;
  const auto n = static_cast<std::size_t>(size) * size;
  f.along.resize(n);
  f.distance.resize(n);
  f.halfWidth.resize(n);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const vec2 p = (vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / static_cast<float>(size);
      // The nearest point of the polyline lies on a segment beside its nearest vertex (the curve
      // never doubles back near itself): found among every fourth vertex, then its neighbours.
      auto nearestFrom = [&](std::size_t first, std::size_t last, std::size_t step) {
        std::size_t nearest = first;
        float nearestD2 = 1e9f;
        for (std::size_t i = first; i <= last; i += step) {
          const vec2 d = p - points[i];
          if (glm::dot(d, d) < nearestD2) {
            nearestD2 = glm::dot(d, d);
            nearest = i;
          }
        }
        return nearest;
      };
      const std::size_t coarse = nearestFrom(0, points.size() - 1, kCoarseStep);
      const std::size_t nearest = nearestFrom(coarse > kCoarseStep ? coarse - kCoarseStep : 0,
                                              std::min(coarse + kCoarseStep, points.size() - 1), 1);
      float best = 1e9f, bestAlong = 0.f;
      for (std::size_t i = nearest > 0 ? nearest - 1 : 0; i < std::min(nearest + 1, points.size() - 1); ++i) {
        const vec2 a = points[i], ba = points[i + 1] - a;
        const float h = std::clamp(glm::dot(p - a, ba) / glm::dot(ba, ba), 0.f, 1.f);
        const vec2 d = p - a - ba * h;
        if (glm::dot(d, d) < best) {
          best = glm::dot(d, d);
          bestAlong = (static_cast<float>(i) + h) / kCurveSteps;
        }
      }
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      f.along[i] = bestAlong;
      f.distance[i] = std::sqrt(best);
      f.halfWidth[i] = glm::mix(kTailHalfWidth, kHeadHalfWidth, std::pow(bestAlong, 0.8f));
    }
  return f;
}

// The texture's colour at `s` (0..1) along its longer side, as a trail stretches it.
vec4 SampleAlong(const engine::TextureImage* texture, float s) {
  if (texture == nullptr || !texture->valid()) return vec4(1.f);
  const bool wide = texture->width >= texture->height;
  const int length = wide ? texture->width : texture->height;
  const float at = std::clamp(s, 0.f, 1.f) * static_cast<float>(length) - 0.5f;
  const int i0 = std::clamp(static_cast<int>(std::floor(at)), 0, length - 1);
  const int i1 = std::min(i0 + 1, length - 1);
  const float k = std::clamp(at - std::floor(at), 0.f, 1.f);
  auto texel = [&](int i) {
    const std::uint8_t* px = &texture->rgba[static_cast<std::size_t>(i) * 4 * (wide ? 1 : texture->width)];
    return vec4(px[0], px[1], px[2], px[3]) / 255.f;
  };
  return glm::mix(texel(i0), texel(i1), k);
}

float Cover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.f, 1.f); }

// Premultiplied "over".
void Layer(vec4& col, vec3 rgb, float a) { col = vec4(rgb * a + vec3(col) * (1.f - a), a + col.a * (1.f - a)); }

// The ribbon at one pixel, premultiplied, with its rim fading along with it.
vec4 Ribbon(const Field& f, std::size_t i, float pixel, vec3 head, vec3 tail, const engine::TextureImage* texture) {
  const float t = f.along[i];
  const float halfWidth = f.halfWidth[i];
  const float outer = Cover(f.distance[i] - halfWidth - kIconRimWidth, pixel);
  if (outer <= 0.f) return vec4(0.f);
  const float cover = Cover(f.distance[i] - halfWidth, pixel);
  const float across = std::min(f.distance[i] / halfWidth, 1.f);
  // Where along the trail this is: the game's u runs from the head to the tail's end.
  const float u = (1.f - t) * kShownLength;
  const vec4 tex = SampleAlong(texture, u);
  vec3 rgb = glm::mix(head, tail, u) * vec3(tex);
  rgb = glm::mix(rgb, vec3(1.f), 0.45f * (1.f - across) * (1.f - across));  // a bright core
  // The texture's alpha is the trail's own fade or pattern; the colours' alpha (clear at the
  // tail's end) would fade it twice, so the ribbon's own end fade stands in for it.
  const float fade = glm::smoothstep(0.f, kEndFade, t);
  const float soft = 1.f - 0.3f * glm::smoothstep(0.6f, 1.f, across);
  vec4 col(0.f);
  Layer(col, vec3(kIconRimColour), outer * (1.f - cover) * kIconRimColour.a);  // the band outside only
  Layer(col, rgb, cover * tex.a * soft);
  return col * fade;
}

void Ball(vec4& col, vec2 p, vec2 centre, float pixel, vec3 colour) {
  const vec2 d = (p - centre) / kBallRadius;
  Layer(col, vec3(kIconRimColour), Cover(glm::length(p - centre) - kBallRadius - kIconRimWidth, pixel));
  const float cover = Cover((glm::length(d) - 1.f) * kBallRadius, pixel);
  if (cover <= 0.f) return;
  const vec3 n(d.x, d.y, std::sqrt(std::max(0.f, 1.f - glm::dot(d, d))));
  const float lambert = std::max(glm::dot(n, kTowardsLight), 0.f);
  float shine = std::max(glm::dot(n, kHalfway), 0.f);
  for (int i = 0; i < 5; ++i) shine *= shine;  // to the 32nd: a small, sharp glint
  const vec3 rgb = glm::min(colour * (0.55f + 0.55f * lambert) + vec3(0.7f * shine), vec3(1.f));
  Layer(col, rgb, cover);
}

float Segment(vec2 p, vec2 a, vec2 b) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

engine::TextureImage Blank(int size) {
  engine::TextureImage image;
  image.width = image.height = size;
  image.repeat = false;
  image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  return image;
}

void Store(engine::TextureImage& image, std::size_t i, vec4 premultiplied) {
  if (premultiplied.a <= 0.f) return;
  const vec3 straight = vec3(premultiplied) / premultiplied.a;
  for (int k = 0; k < 3; ++k) image.rgba[i * 4 + static_cast<std::size_t>(k)] = Byte(straight[k]);
  image.rgba[i * 4 + 3] = Byte(premultiplied.a);
}

engine::TextureImage DrawTrail(const Field& f, int size, const TrailLook& look) {
  engine::TextureImage image = Blank(size);
  const engine::TexturePtr texture = engine::Textures().Find(look.texture);
  const float pixel = 1.f / static_cast<float>(size);
  const vec2 ball = Bezier(1.f) + kBallNudge;
  const vec3 ballColour = glm::mix(vec3(look.head), vec3(1.f), 0.2f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      const vec2 p = (vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * pixel;
      vec4 col = Ribbon(f, i, pixel, vec3(look.head), vec3(look.tail), texture != nullptr ? &texture->image : nullptr);
      Ball(col, p, ball, pixel, ballColour);
      Store(image, i, col);
    }
  return image;
}

engine::TextureImage DrawNoTrail(const Field& f, int size) {
  engine::TextureImage image = Blank(size);
  const float pixel = 1.f / static_cast<float>(size);
  const vec2 slash = vec2(std::sqrt(0.5f)) * (kSignRadius - kSignRing * 0.5f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      const vec2 p = (vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * pixel;
      const float fromCentre = glm::length(p - kSignCentre);
      vec4 col(0.f);
      Layer(col, vec3(kIconRimColour), Cover(fromCentre - kSignRadius - kIconRimWidth, pixel));
      Layer(col, kSignFace, Cover(fromCentre - kSignRadius, pixel));
      const vec4 ribbon = Ribbon(f, i, pixel, kNoTrailGrey, kNoTrailGrey, nullptr);
      const float inside = Cover(fromCentre - kSignRadius, pixel);
      Layer(col, ribbon.a > 0.f ? vec3(ribbon) / ribbon.a : vec3(0.f), ribbon.a * inside);
      Layer(col, kSignRed, Cover(std::abs(fromCentre - (kSignRadius - kSignRing * 0.5f)) - kSignRing * 0.5f, pixel));
      Layer(col, kSignRed, Cover(Segment(p, kSignCentre - slash, kSignCentre + slash) - kSignSlash, pixel));
      Store(image, i, col);
    }
  return image;
}

}  // namespace

std::vector<engine::TextureImage> DrawTrailIcons(int size) {
  size = std::max(size, 1);
  const Field field = MakeField(size);
  std::vector<engine::TextureImage> icons;
  icons.push_back(DrawNoTrail(field, size));
  for (int i = 1; i < kTrailCount; ++i) icons.push_back(DrawTrail(field, size, Trail(i)));
  return icons;
}

engine::TextureImage DrawTrailIcon(int index, int size) {
  size = std::max(size, 1);
  index = std::clamp(index, 0, kTrailCount - 1);
  const Field field = MakeField(size);
  return index == 0 ? DrawNoTrail(field, size) : DrawTrail(field, size, Trail(index));
}

}  // namespace art
