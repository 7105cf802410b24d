// The app icon: each pixel is shaded from distances to a handful of shapes, with one pixel
// of soft edge, so every size is sharp without supersampling.
#include "art/app_icon.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using glm::vec2;
using glm::vec3;

const vec3 kSkyTop{0.36f, 0.72f, 1.f};
const vec3 kSkyLow{0.66f, 0.87f, 1.f};
const vec3 kGround{0.45f, 0.80f, 0.45f};
const vec3 kRoad{0.96f, 0.96f, 0.99f};
const vec3 kRoadEdge{1.f, 0.55f, 0.24f};
const vec3 kLane{0.80f, 0.84f, 0.93f};
const vec3 kDigit{0.20f, 0.84f, 0.48f};
const vec3 kDigitDark{0.05f, 0.45f, 0.24f};
const vec3 kLegs{0.12f, 0.16f, 0.28f};
constexpr float kHorizon = 0.42f;
constexpr float kCornerRadius = 0.22f;  // of the rounded square, as a share of its side
constexpr float kOutline = 0.028f;
constexpr float kMaskableScale = 0.78f;  // the launcher's safe circle holds 80 % of the side

float RoundBox(vec2 p, vec2 centre, vec2 half, float radius) {
  const vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Capsule(vec2 p, vec2 a, vec2 b, float radius) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - radius;
}

// The road: a trapezoid from the bottom edge to the horizon, as a distance along x.
float Road(vec2 p, float bottomHalf, float topHalf) {
  if (p.y < kHorizon) return 1.f;
  const float t = (p.y - kHorizon) / (1.f - kHorizon);
  return std::abs(p.x - 0.5f) - (topHalf + (bottomHalf - topHalf) * t);
}

float Digit(vec2 p) {
  const float stem = RoundBox(p, {0.535f, 0.45f}, {0.075f, 0.24f}, 0.035f);
  const float flag = Capsule(p, {0.52f, 0.25f}, {0.39f, 0.33f}, 0.06f);
  const float base = RoundBox(p, {0.535f, 0.68f}, {0.15f, 0.045f}, 0.03f);
  return std::min({stem, flag, base});
}

float Legs(vec2 p) {
  return std::min(Capsule(p, {0.47f, 0.70f}, {0.43f, 0.83f}, 0.032f),
                  Capsule(p, {0.60f, 0.70f}, {0.66f, 0.81f}, 0.032f));
}

// Coverage of a shape at signed distance d (unit square) for a pixel of size px.
float Cover(float d, float px) { return std::clamp(0.5f - d / px, 0.f, 1.f); }

vec3 Over(vec3 below, vec3 colour, float alpha) { return glm::mix(below, colour, alpha); }

vec3 Scene(vec2 p, float px) {
  vec3 c = p.y < kHorizon ? glm::mix(kSkyTop, kSkyLow, p.y / kHorizon) : kGround;
  c = Over(c, kRoadEdge, Cover(Road(p, 0.44f, 0.05f), px));
  c = Over(c, kRoad, Cover(Road(p, 0.40f, 0.04f), px));
  // Lane dashes shrink towards the horizon like the road does.
  const float t = (p.y - kHorizon) / (1.f - kHorizon);
  const float dash = std::fmod(std::sqrt(std::max(t, 0.f)) * 6.f, 1.f) < 0.55f ? 1.f : 0.f;
  c = Over(c, kLane, dash * Cover(Road(p, 0.015f, 0.002f), px));
  // Soft shadow under the runner, then legs, outline and body.
  const float shadow = RoundBox(p, {0.54f, 0.85f}, {0.16f, 0.025f}, 0.025f);
  c = Over(c, vec3(0.f), 0.25f * Cover(shadow, px * 6.f));
  c = Over(c, kLegs, Cover(Legs(p), px));
  const float digit = Digit(p);
  c = Over(c, kDigitDark, Cover(digit - kOutline, px));
  c = Over(c, kDigit, Cover(digit, px));
  // A highlight along the upper left of the body.
  const float shine = Digit(p + vec2(0.018f, 0.018f));
  c = Over(c, glm::mix(kDigit, vec3(1.f), 0.45f), Cover(std::max(digit + 0.012f, -shine), px) * 0.8f);
  return c;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::vector<std::uint8_t> DrawAppIcon(int size, IconShape shape) {
  const int n = std::max(size, 1);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4);
  const float px = 1.f / static_cast<float>(n);
  const float scale = shape == IconShape::Maskable ? kMaskableScale : 1.f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const vec2 uv{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
      // Maskable: the whole square is background and the scene shrinks towards the centre.
      const vec2 p = (uv - 0.5f) / scale + 0.5f;
      const vec3 c = Scene(p, px / scale);
      const float alpha =
          shape == IconShape::Maskable ? 1.f : Cover(RoundBox(uv, {0.5f, 0.5f}, {0.5f, 0.5f}, kCornerRadius), px);
      std::uint8_t* out =
          &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)) * 4];
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(alpha);
    }
  }
  return pixels;
}

}  // namespace art
