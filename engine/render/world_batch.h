// World batch: the see-through things drawn in the world after its meshes — TextMesh labels
// (gate values, block values, "+N" shots, floating texts), particles and trails — as camera-
// facing quads and ribbons in one vertex and index stream for the overlay's world shader.
// Everything is depth-tested against the scene (a gate label hides behind a wall) but writes no
// depth, so the pieces do not cut holes into each other.
//
//   WorldView view = SceneView(scene, widthPx, heightPx);   // the camera the scene is drawn from
//   WorldBatch batch;
//   AppendTrails(trails, scene, view, batch);
//   AppendParticles(particles, view, batch);
//   AppendWorldText(scene, font, view, batch);
//
// A TextMesh's em is characterSize × kTextMeshEm world units, times its object's scale, centred
// on the object. Left out: sorting by distance, text that turns with its object, shadows.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class FontAtlas;
class ParticleSimulation;
class Scene;
class TrailSimulation;

// World units of em per unit of TextMesh::characterSize.
inline constexpr float kTextMeshEm = 10.f;

// Shared with shaders/overlay_world.frag.
enum class WorldShapeKind : int { Glyph = 0, Puff = 1, Confetti = 2, Trail = 3 };

struct WorldVertex {
  glm::vec3 position{0.f};
  glm::vec2 uv{0.f};         // glyphs: atlas; puffs: -1..1 over the quad; trails: along, across
  glm::vec4 color{1.f};
  glm::vec4 params{0.f};     // kind, glyph outline (distance units), 0, 0
};

struct WorldBatch {
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  void Clear();
};

// The view and projection the scene is drawn with (its first camera, or the renderer's default
// view from 10 units behind the origin), the eye, and the screen's right and up in the world.
struct WorldView {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 eye{0.f};
  glm::vec3 right{1.f, 0.f, 0.f};
  glm::vec3 up{0.f, 1.f, 0.f};
};
[[nodiscard]] WorldView SceneView(const Scene& scene, int widthPx, int heightPx);
// The same from a frame's matrices (the renderer's FrameView): right and up are the world
// directions that show as screen right and up, whatever mirroring the view does.
[[nodiscard]] WorldView ViewFromMatrices(const glm::mat4& view, const glm::mat4& projection);

void AppendWorldText(const Scene& scene, const FontAtlas& font, const WorldView& view, WorldBatch& out);
void AppendParticles(const ParticleSimulation& particles, const WorldView& view, WorldBatch& out);
void AppendTrails(const TrailSimulation& trails, const Scene& scene, const WorldView& view, WorldBatch& out);

}  // namespace engine
