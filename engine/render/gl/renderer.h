// The GL renderer: draws every active MeshRenderer of a scene through its first camera with
// the one shader pair in shaders/ (#version 300 es: the same text on native GLES 3 and on
// WebGL 2, linted by glslangValidator at build time). Meshes upload on first draw and again
// after Lost(), from the CPU data the scene keeps.
// This is the only engine code that includes GLES headers; it is its own library
// (engine_render) so the portable engine and its tests never link GL.
// Deliberately absent (for now): materials, textures, transparency sorting, batching.
#pragma once

#include "engine/render/mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <unordered_map>

namespace engine {

class Scene;

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // With a current GLES 3 context. False (RENDER_SHADER_FAILED logged) if the shaders do not
  // build; drawing then does nothing.
  bool Init();
  // The context died: forget every GL handle without deleting it. Init() again afterwards.
  void Lost();
  // Deletes the GL objects (context still current).
  void Shutdown();

  // Clears to the camera's clear colour and draws the scene; a scene without a camera is
  // drawn from a default view 10 units behind the origin.
  void DrawScene(const Scene& scene, int widthPx, int heightPx);

  [[nodiscard]] bool ready() const { return program_ != 0; }
  [[nodiscard]] int uploadedMeshes() const { return static_cast<int>(meshes_.size()); }
  [[nodiscard]] int drawsLastFrame() const { return draws_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;  // to tell a live mesh from a new one at the same address
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  void Release(GpuMesh& gpu);

  unsigned program_ = 0;
  int uModel_ = -1, uViewProjection_ = -1, uTint_ = -1, uSun_ = -1, uCamera_ = -1, uFogColour_ = -1,
      uFogRange_ = -1;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  int draws_ = 0;
};

}  // namespace engine
