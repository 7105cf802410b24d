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
// on the object and lifted half an em towards the eye (off the face it is printed on). Text behind the camera or nearer
// than kTextNearCull is left out; it fades in until kTextNearFade, and it fades out as its em grows from kTextFullShare
// to kTextGoneShare of the screen's height (a label the camera passes does not fill the view). A text with a lifetime
// fades out over its last third (TextAges tells how long it has shown), and one printed on a face fades as that face
// turns away (a door swinging open). Left out: sorting by distance, text that turns with its object, shadows.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontAtlas;
class ParticleSimulation;
class Scene;
class TextMesh;
class TrailSimulation;

// World units of em per unit of TextMesh::characterSize.
inline constexpr float kTextMeshEm = 10.f;
// Distances along the view direction, in world units.
inline constexpr float kTextNearCull = 0.5f;
inline constexpr float kTextNearFade = 2.f;
// Far labels fade like the world into the haze, so the end of a runway does not pile up.
inline constexpr float kTextFarFade = 32.f;
inline constexpr float kTextFarGone = 46.f;
// The em's share of the screen height where a near text starts to fade, and where it is gone.
inline constexpr float kTextFullShare = 0.07f;
inline constexpr float kTextGoneShare = 0.11f;

// Shared with shaders/overlay_world.frag.
enum class WorldShapeKind : int { Glyph = 0, Puff = 1, Confetti = 2, Trail = 3 };

struct WorldVertex {
  glm::vec3 position{0.f};
  glm::vec2 uv{0.f};  // glyphs: atlas; puffs: -1..1 over the quad; trails: along, across
  glm::vec4 color{1.f};
  glm::vec4 params{0.f};  // kind, glyph outline (distance units), 0, 0
};

struct WorldBatch {
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  void Clear();
};

// The view and projection the scene is drawn with (its drawing camera, mesh.h, or the
// renderer's default view from 10 units behind the origin), the eye, and the screen's right and up in the world.
struct WorldView {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 eye{0.f};
  glm::vec3 right{1.f, 0.f, 0.f};
  glm::vec3 up{0.f, 1.f, 0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};  // where the camera looks
};
[[nodiscard]] WorldView SceneView(const Scene& scene, int widthPx, int heightPx);
// The same from a frame's matrices (the renderer's FrameView): right and up are the world
// directions that show as screen right and up, whatever mirroring the view does.
[[nodiscard]] WorldView ViewFromMatrices(const glm::mat4& view, const glm::mat4& projection);

// How long each TextMesh with a lifetime has been showing. A text starts at 0 when it is first
// listed, or listed again after a frame without it (a pooled shot's label comes back), and is
// forgotten when it goes. The overlay steps it once a frame, before batching.
class TextAges {
 public:
  void Step(const Scene& scene, float deltaSeconds);
  [[nodiscard]] float AgeOf(const TextMesh& text) const;  // 0 for a text not stepped yet
  [[nodiscard]] std::size_t size() const { return ages_.size(); }

 private:
  std::unordered_map<std::uint64_t, float> ages_, next_;
};

// How visible a text is, 0..1, before its colour's alpha: the near, size and lifetime fades.
[[nodiscard]] float WorldTextFade(const WorldView& view, glm::vec3 centre, float em, float lifetime, float age);
// The face fade of a text printed on its object's -z face (`back`, a world direction).
[[nodiscard]] float WorldTextFaceFade(const WorldView& view, glm::vec3 centre, glm::vec3 back);

void AppendWorldText(const Scene& scene, const FontAtlas& font, const WorldView& view, WorldBatch& out,
                     const TextAges* ages = nullptr);
void AppendParticles(const ParticleSimulation& particles, const WorldView& view, WorldBatch& out);
void AppendTrails(const TrailSimulation& trails, const Scene& scene, const WorldView& view, WorldBatch& out);

}  // namespace engine
