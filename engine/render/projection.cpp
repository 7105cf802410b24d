// Projection through the camera's view and projection matrices, and back.
#include "engine/render/projection.h"

#include "engine/render/mesh.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {
namespace {

float Aspect(glm::vec2 screen) { return screen.x / std::max(screen.y, 1.f); }

}  // namespace

glm::vec3 WorldToScreenPoint(const Camera& camera, glm::vec3 world, glm::vec2 screenPixels) {
  const glm::vec4 clip = camera.ProjectionMatrix(Aspect(screenPixels)) * camera.ViewMatrix() * glm::vec4(world, 1.f);
  const Transform& t = camera.transform();
  const float depth = glm::dot(world - t.position(), t.forward());
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  // Pixels run down from the top, NDC up from the bottom.
  return {(ndc.x * 0.5f + 0.5f) * screenPixels.x, (0.5f - ndc.y * 0.5f) * screenPixels.y, depth};
}

glm::vec3 ScreenToWorldPoint(const Camera& camera, glm::vec3 screen, glm::vec2 screenPixels) {
  const glm::vec2 size(std::max(screenPixels.x, 1.f), std::max(screenPixels.y, 1.f));
  const glm::vec2 ndc(screen.x / size.x * 2.f - 1.f, 1.f - screen.y / size.y * 2.f);
  // The view looks down -z: a point `depth` ahead sits at view z = -depth, where the
  // projection's x and y scales turn NDC back into view units.
  const glm::mat4 projection = camera.ProjectionMatrix(Aspect(size));
  const float depth = screen.z;
  const glm::vec4 view(ndc.x * depth / projection[0][0], ndc.y * depth / projection[1][1], -depth, 1.f);
  return glm::vec3(glm::inverse(camera.ViewMatrix()) * view);
}

}  // namespace engine
