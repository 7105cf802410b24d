// Presentation components: what an object shows besides its mesh — a world-space text, a
// particle burst, a trail with its texture, a springy part — kept as plain data that game
// code sets and the drawing layer reads. Game rules only ever write these and tests read them
// back; nothing here moves a vertex.
//
//   text.text = "+5";                       // TextMesh: a line of text in the world
//   particles.Play();                       // ParticleSystem: counts its plays
//   trail.mainTexture.offset.y += 0.1f;     // TrailRenderer: texture name, scale and offset
//
// The drawing of text, particles and trails lives in engine/render/gl/overlay_renderer.h (particle
// simulation and trail history in particles.h and trails.h), which only the drawing app runs.
// Left out: materials beyond the one main texture a trail scrolls. Character animation state is
// the game's (player/animator.h).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

// A line of text drawn in the world, facing the camera, centred on its object. Its size is in
// world units (engine/render/world_batch.h: an em of characterSize x kTextMeshEm, times the
// object's scale), so it shrinks with distance like the things around it; the drawing fades
// it out where it would fill the screen or come too close to the camera.
class TextMesh : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string initialText, float size = 0.1f, float lifetimeSeconds = 0.f)
      : text(std::move(initialText)), characterSize(size), lifetime(lifetimeSeconds) {}

  std::string text;
  glm::vec4 color{1.f};
  float characterSize = 0.1f;  // tenths of a world unit of em
  // Seconds the text shows after it appears (its object shown again counts as appearing), the
  // last third fading out; 0 keeps it for good. Drawing only: the rules never see it.
  float lifetime = 0.f;
  // Printed on the face its object turns towards -z (a door, a block): the text fades out as
  // that face turns away from the camera, as a painted label would.
  bool printedOnFace = false;
  // World units the line may take across, times the object's scale (0: any): a longer line is
  // drawn smaller to fit, so a long amount keeps clear of its neighbour's.
  float maxWidth = 0.f;
};

// How a ParticleSystem looks when drawn (engine/render/particles.h has the presets and the
// simulation). Plain numbers; game rules never read them.
struct ParticleSettings {
  int burstCount = 14;      // particles each Play() emits at once
  float emitRate = 0.f;     // particles a second while playing (smoke, club sparkle)
  float lifetime = 0.6f;    // seconds
  float speed = 3.f;        // world units a second at emission (each particle 50..100 % of it)
  float upward = 0.5f;      // 0 all directions .. 1 straight up
  float gravity = 6.f;      // world units a second², downwards
  float startSize = 0.25f;  // world units, shrinking or growing linearly to endSize
  float endSize = 0.f;
  glm::vec4 startColor{1.f, 0.92f, 0.35f, 1.f};
  glm::vec4 endColor{1.f, 0.55f, 0.15f, 0.f};
  bool confetti = false;  // flat spinning squares in the party palette instead of round puffs
};

// A burst of particles; Play restarts it.
class ParticleSystem : public Component {
 public:
  bool isPlaying = false;
  int playCount = 0;
  ParticleSettings main;

  void Play() {
    isPlaying = true;
    ++playCount;
  }
  void Stop() { isPlaying = false; }
};

// A texture by name, with the scale and offset its material applies.
struct MaterialTexture {
  std::string name;
  glm::vec2 scale{1.f};
  glm::vec2 offset{0.f};
};

// A ribbon left behind a moving object (and the stretched trail mesh of a rolling ball).
class TrailRenderer : public Component {
 public:
  MaterialTexture mainTexture;
  bool emitting = true;
  float time = 0.35f;       // seconds a point stays in the ribbon
  float startWidth = 0.4f;  // world units at the object, narrowing linearly to endWidth at the tail
  float endWidth = 0.f;
  float minVertexDistance = 0.05f;
  glm::vec4 color{1.f, 1.f, 1.f, 0.7f};  // fades to clear along the ribbon
};

// Springy follow-through of a dangling part (a trail's tip, a pet's ears). Only its
// enabled flag matters to the game: off while a part is being reshaped by a tween.
class SecondaryMotion : public Component {
 public:
  float stiffness = 0.5f;
};

}  // namespace engine
