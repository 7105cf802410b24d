// The scene's light resolved for the shader, and blob shadow fading.
#include "engine/render/lighting.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

Lighting DefaultLighting() {
  const DirectionalLight defaults;
  // Slightly from the right and behind the runner, high up: readable shapes on a portrait screen.
  return {glm::normalize(glm::vec3(0.4f, 0.8f, -0.45f)), defaults.colour * defaults.intensity, defaults.ambientSky,
          defaults.ambientGround};
}

Lighting ResolveLighting(const Scene& scene) {
  for (const DirectionalLight* light : scene.FindObjectsOfType<DirectionalLight>()) {
    if (!light->enabled()) continue;
    return {-light->transform().forward(), light->colour * light->intensity, light->ambientSky, light->ambientGround};
  }
  return DefaultLighting();
}

float BlobShadow::StrengthAt(float height) const {
  if (fadeHeight <= 0.f) return height <= 0.f ? opacity : 0.f;
  return opacity * std::clamp(1.f - std::max(height, 0.f) / fadeHeight, 0.f, 1.f);
}

}  // namespace engine
