// The GL renderer: draws a scene's MeshRenderers through its drawing camera (mesh.h) with one
// shader pair in shaders/ (#version 300 es: the same text on native GLES 3 and on WebGL 2,
// linted by glslangValidator at build time).
//
// A frame: clear to the camera's clear colour; the opaque batches (draw_list.h: same mesh +
// same drawing state → one instanced draw); the AfterOpaque hooks; the blob shadows as one
// instanced batch; the transparent batches far to near; the AfterTransparent hooks. Materials
// (material.h) choose lit or unlit, "_MainTex" (texture.h), "_FillRate"; the scene's
// DirectionalLight (lighting.h) and the camera's fog light and fade it. Bodies with an
// InterpolatedPose are drawn between fixed steps (interpolation.h).
//
// Meshes and textures upload on first use and again after Lost(), from the CPU data the
// scene and the libraries keep. This is the only engine code that includes GLES headers; it
// is its own library (engine_render) so the portable engine and its tests never link GL.
// Other drawing (interface, text, particles) hooks in after a pass and reads the frame's view.
//
// Over-interface cameras (mesh.h) are drawn by DrawView after the interface, each into its
// viewport with the same passes but a depth-only clear:
//   renderer.DrawScene(scene, w, h);  ...the interface...
//   for (const Camera* c : FindInterfaceCameras(scene)) renderer.DrawView(scene, *c, w, h);
// Deliberately absent: shadow maps, post effects, frustum culling, render targets, culling
// masks (a showroom keeps apart from the track by distance and its small far plane).
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

// The view a frame was drawn from, for drawing that joins it (same depth buffer).
struct FrameView {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::mat4 viewProjection{1.f};
  glm::vec3 eye{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  int widthPx = 0;  // the screen's
  int heightPx = 0;
  PixelRect viewport;              // where it was drawn: the whole screen, or a view's whole rectangle
  const Camera* camera = nullptr;  // nullptr: the default view
};

// The whole frame: counted from DrawScene on, the DrawViews after it added in (hooks' own
// draws are not counted).
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;
  int uploads = 0;             // meshes and textures sent to the GPU this frame
  int views = 0;               // DrawViews that drew
  double cpuMilliseconds = 0;  // DrawScene's and DrawView's own time on the CPU
};

enum class RenderPass { AfterOpaque, AfterTransparent };

// Lets the driver free its shader compiler once every program of the frame's renderers is
// built: on a software driver its built-in function library alone is several MB of the
// process. Building another program later brings the compiler back by itself (a restored
// context does). A no-op in WebGL.
void ReleaseShaderCompiler();

class Renderer {
 public:
  using PassHook = std::function<void(const FrameView&)>;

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
  // Draws the scene through `camera` into its viewport, over what is on screen: scissored to
  // the part on screen, depth cleared there, colour kept. No pass hooks run (they belong to
  // the screen's view), poses are the ones DrawScene sampled this frame, and lastFrame()
  // still describes the screen's view. Returns this view's (its viewport empty when
  // nothing was drawn: an empty or off-screen rectangle). Leaves the viewport on the whole
  // screen and the scissor test off.
  FrameView DrawView(const Scene& scene, const Camera& camera, int widthPx, int heightPx);

  // Called during every DrawScene after `pass`, with the depth buffer of the frame bound and
  // the renderer's GL state left as it likes (the renderer sets its own again afterwards).
  // Returns an id for RemovePassHook.
  int AddPassHook(RenderPass pass, PassHook hook);
  void RemovePassHook(int id);

  // Blob shadows on (the default) or left out, for weaker devices.
  void SetShadows(bool on) { shadows_ = on; }
  [[nodiscard]] bool shadows() const { return shadows_; }

  [[nodiscard]] bool ready() const { return program_ != 0; }
  [[nodiscard]] const FrameView& lastFrame() const { return frame_; }
  [[nodiscard]] const RenderStats& stats() const { return stats_; }
  [[nodiscard]] int uploadedMeshes() const { return static_cast<int>(meshes_.size()); }
  [[nodiscard]] int uploadedTextures() const { return static_cast<int>(textures_.size()); }
  [[nodiscard]] int drawsLastFrame() const { return stats_.drawCalls; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;  // to tell a live mesh from a new one at the same address
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    float minY = 0.f, maxY = 0.f;
  };
  struct GpuTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
  };
  struct Hook {
    int id;
    RenderPass pass;
    PassHook call;
  };
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  void Release(GpuMesh& gpu);
  unsigned TextureFor(const std::string& name);
  void SetFrameState();
  void DrawBatches(const std::vector<DrawBatch>& batches);
  void DrawInstances(const std::shared_ptr<const Mesh>& mesh, const DrawState& state,
                     const std::vector<DrawInstance>& instances);
  void RunHooks(RenderPass pass);
  // The passes through `view`, camera settings (fog) from `settings`; hooks only for the screen.
  void DrawPasses(const Scene& scene, const FrameView& view, const Camera& settings, bool hooks);
  void ReleaseDeadMeshes();

  unsigned program_ = 0;
  unsigned instanceBuffer_ = 0;
  unsigned whiteTexture_ = 0;
  std::size_t instanceCapacity_ = 0;
  struct Uniforms {
    int viewProjection = -1, textureTransform = -1, fillBounds = -1, mainTex = -1, lit = -1, textured = -1,
        fillRate = -1, lightDirection = -1, lightColour = -1, ambientSky = -1, ambientGround = -1, camera = -1,
        fogColour = -1, fog = -1;
  } u_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::string, GpuTexture> textures_;
  std::set<std::string, std::less<>> warnedTextures_;
  std::shared_ptr<const Mesh> shadowDisc_;
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  bool shadows_ = true;
  FrameView frame_;
  RenderStats stats_;
};

}  // namespace engine
