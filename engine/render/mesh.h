// Meshes as CPU data, and the two components that put them on screen. A Mesh is plain
// vertex and index lists that stay in memory: the GL renderer (engine/render/gl/) uploads it
// on first use and again after a lost graphics context, and headless runs never upload it.
// Materials are in material.h, lights and shadows in lighting.h, textures in texture.h; fog
// belongs to the Camera below, and so do the views drawn over the interface.
// Deliberately absent: skinning, multiple sub-meshes (a renderer draws one mesh, one material).
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Scene;

struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec4 colour{1.f};
  glm::vec2 uv{0.f};  // "_MainTex" coordinates; meshes without a texture leave them at 0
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
// "_Color" times tint. No material: vertex colours times tint, lit. A tint or "_Color" alpha
// below 1 draws it in the transparent pass (a fade needs no transparent material).
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, glm::vec4 tint = glm::vec4(1.f)) : mesh(std::move(mesh)), tint(tint) {}

  std::shared_ptr<const Mesh> mesh;
  glm::vec4 tint{1.f};
  // Shared assets: a change to one shows on every renderer that uses it. [0] draws the mesh.
  std::vector<MaterialPtr> sharedMaterials;

  // This renderer's own copy of its first material, made on the first call (from the shared
  // one, or a default material when there is none) and kept while it stays in
  // sharedMaterials[0]. Putting another shared material there drops the copy: the renderer
  // shows the new one, and the next call copies that.
  Material& material();
  [[nodiscard]] bool hasOwnMaterial() const;
  // What draws the mesh: sharedMaterials[0], or nullptr for the default look.
  [[nodiscard]] const Material* drawnMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
  }

 private:
  MaterialPtr own_;
};

// A view of the scene: its object's position and rotation (looking along the object's
// forward, +z). The world is left-handed (x right, y up, z forward), so the view mirrors x:
// world +x shows on the right.
//
// Two kinds, by overInterface:
//   the drawing camera  fills the screen and is drawn first, under the interface: the first
//                       active camera tagged "MainCamera", else the first active camera,
//                       leaving out over-interface ones. Its viewport is not used.
//   over-interface      drawn after the interface into its viewport, over what is there: it
//                       clears depth only, so the panel behind shows between its objects (a
//                       showroom in front of a card). Lower depth first. Its clear colour
//                       is only the default fog colour; a showroom usually turns fog off and
//                       keeps a small far plane, away from the track.
// The projection's aspect is the drawn rectangle's: the screen's, or the viewport's.
class Camera final : public Component {
 public:
  float fieldOfViewDegrees = 60.f;  // vertical
  float nearPlane = 0.1f;
  float farPlane = 200.f;
  glm::vec4 clearColour{0.1f, 0.12f, 0.2f, 1.f};
  // Linear fog between these distances, in the clear colour unless fogUsesClearColour is off.
  // A negative start means half the far plane; a negative end, the far plane.
  bool fog = true;
  float fogStart = -1.f;
  float fogEnd = -1.f;
  bool fogUsesClearColour = true;
  glm::vec4 fogColour{1.f};
  // x, y, width, height as fractions of the screen, origin bottom-left (as GL's). May reach
  // past the screen's edges (a card sliding in): the part outside is not drawn, and the
  // picture keeps its shape. ViewportFromRect (viewport.h) keeps it on an interface rect.
  glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};
  bool overInterface = false;
  int depth = 0;  // order among the over-interface cameras

  [[nodiscard]] glm::vec2 FogRange() const;
  [[nodiscard]] glm::vec3 FogColour() const { return glm::vec3(fogUsesClearColour ? clearColour : fogColour); }

  [[nodiscard]] glm::mat4 ViewMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix(float aspect) const;
};

// The camera the renderer draws the screen through (see Camera), or nullptr.
[[nodiscard]] const Camera* FindDrawingCamera(const Scene& scene);
// The active, enabled over-interface cameras in draw order: by depth, then scene order.
[[nodiscard]] std::vector<const Camera*> FindInterfaceCameras(const Scene& scene);

}  // namespace engine
