// World batch building: billboards for text (with its fades) and particles, ribbons for trails.
#include "engine/render/world_batch.h"

#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"
#include "engine/render/trails.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTextOutline = 0.16f;  // outline width in stored-distance units (of 0..1)
// The renderer's view when a scene has no camera (engine/render/gl/renderer.cpp).
constexpr glm::vec3 kDefaultEye{0.f, 0.f, -10.f};
constexpr float kDefaultFov = 60.f, kDefaultNear = 0.1f, kDefaultFar = 200.f;

constexpr float kLifetimeFadeStart = 2.f / 3.f;  // of a text's lifetime
constexpr float kInvisible = 1.f / 255.f;
constexpr float kTextLift = 0.5f;  // em towards the eye
// Cosines between a printed face and the way to the eye: gone at grazing views, full from here.
constexpr float kFaceGone = 0.15f;
constexpr float kFaceFull = 0.45f;

float Kind(WorldShapeKind k) { return static_cast<float>(static_cast<int>(k)); }

// 0 at or below `from`, 1 at or above `to`, smooth between.
float Ramp(float x, float from, float to) {
  const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

void Quad(WorldBatch& out, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 colour,
          glm::vec4 params) {
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (int i = 0; i < 4; ++i) out.vertices.push_back({corners[i], uvs[i], colour, params});
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + k);
}

float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

void WorldBatch::Clear() {
  vertices.clear();
  indices.clear();
}

WorldView ViewFromMatrices(const glm::mat4& view, const glm::mat4& projection) {
  WorldView v;
  v.view = view;
  v.projection = projection;
  const glm::mat4 toWorld = glm::inverse(view);
  v.eye = glm::vec3(toWorld[3]);
  v.right = glm::normalize(glm::vec3(toWorld[0]));
  v.up = glm::normalize(glm::vec3(toWorld[1]));
  v.forward = -glm::normalize(glm::vec3(toWorld[2]));  // views look down their -z
  return v;
}

WorldView SceneView(const Scene& scene, int widthPx, int heightPx) {
  const float aspect = heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.f;
  if (const Camera* camera = FindDrawingCamera(scene))
    return ViewFromMatrices(camera->ViewMatrix(), camera->ProjectionMatrix(aspect));
  const glm::mat4 view =
      glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * glm::lookAt(kDefaultEye, glm::vec3(0.f), {0.f, 1.f, 0.f});
  return ViewFromMatrices(view, glm::perspective(glm::radians(kDefaultFov), aspect, kDefaultNear, kDefaultFar));
}

void TextAges::Step(const Scene& scene, float deltaSeconds) {
  next_.clear();
  for (const TextMesh* text : scene.FindObjectsOfType<TextMesh>()) {
    if (!text->enabled() || text->lifetime <= 0.f) continue;
    auto it = ages_.find(text->serial());
    next_[text->serial()] = it != ages_.end() ? it->second + deltaSeconds : 0.f;
  }
  ages_.swap(next_);
}

float TextAges::AgeOf(const TextMesh& text) const {
  auto it = ages_.find(text.serial());
  return it != ages_.end() ? it->second : 0.f;
}

float WorldTextFade(const WorldView& view, glm::vec3 centre, float em, float lifetime, float age) {
  const float depth = glm::dot(centre - view.eye, view.forward);
  if (depth < kTextNearCull) return 0.f;
  if (depth >= kTextFarGone) return 0.f;
  float fade = Ramp(depth, kTextNearCull, kTextNearFade) * (1.f - Ramp(depth, kTextFarFade, kTextFarGone));
  // projection[1][1] is the screen height over the view height at depth 1, in units of half screens.
  const float share = em * view.projection[1][1] / (2.f * depth);
  fade *= 1.f - Ramp(share, kTextFullShare, kTextGoneShare);
  if (lifetime > 0.f) fade *= 1.f - Ramp(age, lifetime * kLifetimeFadeStart, lifetime);
  return fade;
}

float WorldTextFaceFade(const WorldView& view, glm::vec3 centre, glm::vec3 back) {
  const glm::vec3 toEye = view.eye - centre;
  const float length = glm::length(toEye) * glm::length(back);
  if (length <= 1e-6f) return 1.f;
  return Ramp(glm::dot(toEye, back) / length, kFaceGone, kFaceFull);
}

void AppendWorldText(const Scene& scene, const FontAtlas& font, const WorldView& view, WorldBatch& out,
                     const TextAges* ages) {
  if (!font.ready()) return;
  TextLayout layout;
  const glm::vec4 params(Kind(WorldShapeKind::Glyph), kTextOutline, 0.f, 0.f);
  for (const TextMesh* text : scene.FindObjectsOfType<TextMesh>()) {
    if (!text->enabled() || text->text.empty() || text->color.a <= 0.f) continue;
    const glm::mat4& world = text->transform().localToWorldMatrix();
    const float scale = MaxScale(world);
    float em = text->characterSize * kTextMeshEm * scale;
    if (em <= 0.f) continue;
    const glm::vec3 centre(world[3]);
    const float age = ages != nullptr ? ages->AgeOf(*text) : 0.f;
    glm::vec4 colour = text->color;
    colour.a *= WorldTextFade(view, centre, em, text->lifetime, age);
    if (text->printedOnFace) colour.a *= WorldTextFaceFade(view, centre, -glm::vec3(world[2]));
    if (colour.a <= kInvisible) continue;
    // Laid out at the bake size, then scaled to world units about the box centre. Labels sit on
    // faces (a runway wall, a block): facing a camera that looks down, the top of the text would
    // lean into the face it is printed on, so the text stands kTextLift em nearer the eye.
    LayoutText(font, text->text, font.bakePixels(), layout);
    float toWorld = em / font.bakePixels();
    if (const float widest = text->maxWidth * scale; widest > 0.f) {
      float left = 0.f, right = 0.f;  // of what is drawn, outlines included
      for (const GlyphQuad& q : layout.quads) {
        left = std::min(left, q.min.x);
        right = std::max(right, q.max.x);
      }
      if ((right - left) * toWorld > widest) {
        toWorld = widest / (right - left);
        em = toWorld * font.bakePixels();
      }
    }
    const glm::vec3 lifted = centre - view.forward * (em * kTextLift);
    const glm::vec2 mid = layout.size * 0.5f;
    for (const GlyphQuad& q : layout.quads) {
      auto at = [&](float x, float y) {  // layout pixels (y down) to the world
        return lifted + view.right * ((x - mid.x) * toWorld) - view.up * ((y - mid.y) * toWorld);
      };
      const glm::vec3 corners[4] = {at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y),
                                    at(q.min.x, q.max.y)};
      const glm::vec2 uvs[4] = {
          {q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
      Quad(out, corners, uvs, colour, params);
    }
  }
}

void AppendParticles(const ParticleSimulation& particles, const WorldView& view, WorldBatch& out) {
  const glm::vec2 uvs[4] = {{-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}};
  for (const auto& [serial, state] : particles.systems()) {
    const ParticleSettings& s = state.settings;
    const glm::vec4 params(Kind(s.confetti ? WorldShapeKind::Confetti : WorldShapeKind::Puff), 0.f, 0.f, 0.f);
    for (const Particle& p : state.particles) {
      const float half = ParticleSize(s, p) * 0.5f;
      const glm::vec4 colour = ParticleColor(s, p);
      if (half <= 0.f || colour.a <= 0.f) continue;
      // Confetti turns in the view plane and flips (its width swings with the spin).
      const float c = std::cos(p.spin), sn = std::sin(p.spin);
      const float flip = s.confetti ? std::max(std::abs(std::cos(p.spin * 0.7f)), 0.2f) : 1.f;
      const glm::vec3 ax = (view.right * c + view.up * sn) * (half * flip);
      const glm::vec3 ay = (-view.right * sn + view.up * c) * half;
      const glm::vec3 corners[4] = {p.position - ax + ay, p.position + ax + ay, p.position + ax - ay,
                                    p.position - ax - ay};
      Quad(out, corners, uvs, colour, params);
    }
  }
}

void AppendTrails(const TrailSimulation& trails, const Scene& scene, const WorldView& view, WorldBatch& out) {
  const glm::vec4 params(Kind(WorldShapeKind::Trail), 0.f, 0.f, 0.f);
  for (const TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>()) {
    auto it = trails.histories().find(trail->serial());
    if (it == trails.histories().end()) continue;
    const auto& points = it->second.points();
    if (points.size() < 2) continue;
    const float total = it->second.length();
    if (total <= 1e-5f) continue;
    const MaterialTexture& tex = trail->mainTexture;
    // Head (the object) first: the ribbon narrows and fades towards the tail.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    float run = 0.f;
    const int n = static_cast<int>(points.size());
    for (int i = n - 1; i >= 0; --i) {
      const glm::vec3 p = points[static_cast<size_t>(i)].position;
      if (i < n - 1) run += glm::distance(p, points[static_cast<size_t>(i + 1)].position);
      const glm::vec3 ahead = points[static_cast<size_t>(std::min(i + 1, n - 1))].position;
      const glm::vec3 behind = points[static_cast<size_t>(std::max(i - 1, 0))].position;
      glm::vec3 tangent = ahead - behind;
      glm::vec3 side = glm::cross(tangent, view.eye - p);
      const float len = glm::length(side);
      side = len > 1e-6f ? side / len : view.right;
      const float along = run / total;
      const float half = TrailWidth(*trail, along) * 0.5f;
      glm::vec4 colour = trail->color;
      colour.a *= 1.f - along;
      const float u = along * tex.scale.x + tex.offset.x;
      // params.z runs 0..1 across the ribbon whatever the texture scale, for its soft edges.
      out.vertices.push_back({p - side * half, {u, tex.offset.y}, colour, params});
      out.vertices.push_back(
          {p + side * half, {u, tex.scale.y + tex.offset.y}, colour, params + glm::vec4(0, 0, 1, 0)});
    }
    for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(n); ++k) {
      const std::uint32_t a = base + 2 * k;
      for (std::uint32_t idx : {a, a + 1, a + 3, a, a + 3, a + 2}) out.indices.push_back(idx);
    }
  }
}

}  // namespace engine
