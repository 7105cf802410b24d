// Mesh helpers and the camera maths; nothing here touches the GPU.
#include "engine/render/mesh.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Derives bounds and box geometry from plain vertex lists, turns a camera's transform and settings
// into matrices and fog distances, picks which cameras draw, and gives a renderer its own material
// on demand. The camera searches only read the scene and return pointers to its components. The
// material part writes to the renderer's list, which is also where the drawn material is read
// from.
glm::vec3 Mesh::boundsMin() const {
  if (vertices.empty()) return glm::vec3(0.f);
  glm::vec3 m = vertices.front().position;
  for (const Vertex& v : vertices) m = glm::min(m, v.position);
  return m;
}

glm::vec3 Mesh::boundsMax() const {
  if (vertices.empty()) return glm::vec3(0.f);
  glm::vec3 m = vertices.front().position;
  for (const Vertex& v : vertices) m = glm::max(m, v.position);
  return m;
}

void AppendBox(Mesh& mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes chosen so u × v = normal; corners walked
  // (-,-) (+,-) (+,+) (-,+) then give triangles whose (b−a)×(c−a) points outward.
  struct Face {
    glm::vec3 n, u, v;
  };
  static const Face kFaces[6] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Face& f : kFaces) {
    // Taken before this face's vertices are added, so indices stay right in a mesh that already
    // has content. The second face of a fresh box has base 4 and indices 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      // A corner of the cube from -1 to 1, scaled by the half size below. With size (2, 4, 6), the
      // +x face's first corner is (1, -1, -1) and lands at (1, -2, -3) from the centre.
      const glm::vec3 p = f.n + f.u * c[0] + f.v * c[1];
      mesh.vertices.push_back({centre + p * h, f.n, colour, {c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f}});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
  }
}

Mesh MakeBox(glm::vec3 size, glm::vec4 colour) {
  Mesh mesh;
  AppendBox(mesh, glm::vec3(0.f), size, colour);
  return mesh;
}

// Mirroring x also reverses the winding of triangles on screen, which matters to face culling.
glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  // glm's lookAt is right-handed and would put world +x on the left of the screen.
  return glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * glm::lookAt(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // The floor on the aspect avoids a division by zero when the drawn rectangle has no width.
  return glm::perspective(glm::radians(fieldOfViewDegrees), std::max(aspect, 1e-3f), nearPlane, farPlane);
}

glm::vec2 Camera::FogRange() const {
  const float end = fogEnd >= 0.f ? fogEnd : farPlane;
  const float start = fogStart >= 0.f ? fogStart : farPlane * 0.5f;
  // Start is held at or below end: with a far plane of 200, an unset start and an end of 50, 100
  // becomes 50.
  return {std::min(start, end), end};
}

const Camera* FindDrawingCamera(const Scene& scene) {
  // The null test is for tagged objects that carry no Camera.
  const auto draws = [](const Camera* camera) {
    return camera != nullptr && camera->enabled() && !camera->overInterface;
  };
  for (const GameObject* object : scene.FindGameObjectsWithTag("MainCamera"))
    if (const auto* camera = object->GetComponent<Camera>(); draws(camera)) return camera;
  for (const Camera* camera : scene.FindObjectsOfType<Camera>())
    if (draws(camera)) return camera;
  return nullptr;
}

std::vector<const Camera*> FindInterfaceCameras(const Scene& scene) {
  std::vector<const Camera*> cameras;
  for (const Camera* camera : scene.FindObjectsOfType<Camera>())
    if (camera->enabled() && camera->overInterface) cameras.push_back(camera);
  // Stable, so cameras of equal depth keep the order the scene gave them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Material& MeshRenderer::material() {
  if (!hasOwnMaterial()) {
    // The conditional yields a temporary pointer that this reference keeps alive, so it does not
    // point into the vector and survives the emplace_back below.
    const MaterialPtr& shared = sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    own_ = std::make_shared<Material>(shared ? *shared : Material{});
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials.front() = own_;
  }
  return *own_;
}

bool MeshRenderer::hasOwnMaterial() const {
  // Compares identity, not contents: once another material sits in the first slot this turns
  // false, and the next material() call makes a new copy.
  return own_ != nullptr && !sharedMaterials.empty() && sharedMaterials.front() == own_;
}

}  // namespace engine
