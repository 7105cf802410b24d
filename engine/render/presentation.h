// Presentation components: what an object shows besides its mesh — a world-space text, a
// particle burst, a trail with its texture, a springy part — kept as plain data that game
// code sets and the drawing layer reads. Game rules only ever write these and tests read them
// back; nothing here moves a vertex.
//
//   text.text = "+5";                       // TextMesh: a line of text in the world
//   particles.Play();                       // ParticleSystem: counts its plays
//   trail.mainTexture.offset.y += 0.1f;     // TrailRenderer: texture name, scale and offset
//
// Left out: the drawing of text and trails, particle simulation, materials beyond the one main
// texture a trail scrolls. Character animation state is the game's (player/animator.h).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

// A line of text drawn in the world, facing the camera, centred on its object.
class TextMesh : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string initialText, float size = 0.1f) : text(std::move(initialText)), characterSize(size) {}

  std::string text;
  glm::vec4 color{1.f};
  float characterSize = 0.1f;  // world units per font unit
};

// A burst of particles; Play restarts it.
class ParticleSystem : public Component {
 public:
  bool isPlaying = false;
  int playCount = 0;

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
};

// Springy follow-through of a dangling part (a trail's tip, a pet's ears). Only its
// enabled flag matters to the game: off while a part is being reshaped by a tween.
class SecondaryMotion : public Component {
 public:
  float stiffness = 0.5f;
};

}  // namespace engine
