// Meshes as CPU data, and the two components that put them on screen. A Mesh is plain
// vertex and index lists that stay in memory: the GL renderer (engine/render/gl/) uploads it
// on first use and again after a lost graphics context, and headless runs never upload it.
// Deliberately absent (for now): materials, textures, skinning, lights as components.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec4 colour{1.f};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles (a, b, c) with (b−a)×(c−a) pointing outward

  // Min and max corner of the vertices; both zero for an empty mesh.
  [[nodiscard]] glm::vec3 boundsMin() const;
  [[nodiscard]] glm::vec3 boundsMax() const;
};

// Adds an axis-aligned box (24 vertices, flat normals) centred at `centre`.
void AppendBox(Mesh& mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 colour);
[[nodiscard]] Mesh MakeBox(glm::vec3 size, glm::vec4 colour);

// Draws its mesh with its object's world matrix: the vertex colours times the material's
// "_Color" times tint. No material: vertex colours times tint, lit.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, glm::vec4 tint = glm::vec4(1.f))
      : mesh(std::move(mesh)), tint(tint) {}

  std::shared_ptr<const Mesh> mesh;
  glm::vec4 tint{1.f};
  // Shared assets: a change to one shows on every renderer that uses it. [0] draws the mesh.
  std::vector<MaterialPtr> sharedMaterials;

  // This renderer's own copy of its first material, made on the first call (from the shared
  // one, or a default material when there is none) and kept from then on.
  Material& material();

 private:
  bool ownsMaterial_ = false;
};

// The view the scene is drawn from: its object's position and rotation (looking along the
// object's forward, +z). The first active camera found draws. The world is left-handed
// (x right, y up, z forward), so the view mirrors x: world +x shows on the right.
class Camera : public Component {
 public:
  float fieldOfViewDegrees = 60.f;  // vertical
  float nearPlane = 0.1f;
  float farPlane = 200.f;
  glm::vec4 clearColour{0.1f, 0.12f, 0.2f, 1.f};

  [[nodiscard]] glm::mat4 ViewMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
