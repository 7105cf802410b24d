// Lights and shadows the renderer reads from the scene: one directional light with the
// ambient around it, and blob shadows (a soft dark disc on the ground under an object).
// Fog belongs to the Camera (mesh.h): it fades into the sky the camera clears to.
//
//   sun.AddComponent<engine::DirectionalLight>();      // shines along its object's forward
//   runner.AddComponent<engine::BlobShadow>().radius = 0.6f;
//
// With no active light the scene gets the default sun (DefaultLighting). Left out: point and
// spot lights, shadow maps, light probes.
#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {

class Scene;

// Shines along its object's forward axis (+z); its colour times intensity lights faces
// turned towards it, the ambient blends from ground to sky colour by the face's up-ness.
class DirectionalLight : public Component {
 public:
  glm::vec3 colour{1.f, 0.97f, 0.9f};
  float intensity = 0.55f;
  glm::vec3 ambientSky{0.62f, 0.66f, 0.74f};
  glm::vec3 ambientGround{0.36f, 0.34f, 0.4f};
};

// What the shader gets: the direction towards the light, its colour and the ambient pair.
struct Lighting {
  glm::vec3 towardsLight{0.f, 1.f, 0.f};
  glm::vec3 colour{0.f};
  glm::vec3 ambientSky{1.f};
  glm::vec3 ambientGround{1.f};
};

[[nodiscard]] Lighting DefaultLighting();
// The first active, enabled DirectionalLight of the scene, else DefaultLighting().
[[nodiscard]] Lighting ResolveLighting(const Scene& scene);

// A soft dark disc on the plane y = groundY below the object, growing fainter as the object
// rises above it (a jumping runner). All of them draw as one instanced batch.
class BlobShadow : public Component {
 public:
  float radius = 0.5f;
  float opacity = 0.35f;
  float groundY = 0.f;
  float fadeHeight = 4.f;  // no shadow at this height above the ground and higher

  // The disc's strength for the object's current height: opacity at the ground, 0 at fadeHeight.
  [[nodiscard]] float StrengthAt(float height) const;
};

}  // namespace engine
