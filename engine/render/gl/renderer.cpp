// GL renderer: shader build, mesh and texture upload caches, instanced batches, the passes.
#include "engine/render/gl/renderer.h"

#include "engine/render/gl/shader_program.h"

#include "engine/core/log.h"
#include "engine/render/interpolation.h"
#include "engine/render/lighting.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {
namespace {

// Draws a scene in instanced batches. DrawScene clears the screen, chooses the view and samples
// poses; DrawPasses then builds the draw list and sends opaque batches, shadows and transparent
// batches through DrawInstances, which takes its buffers and textures from caches that fill on
// first use. DrawView runs the same passes over the finished frame and adds to the stats DrawScene
// reset, so it comes after DrawScene. Until Init has succeeded, and again after Lost or Shutdown,
// program_ is 0 and the scene is not drawn; DrawScene still clears.
constexpr char kVertexSource[] =
#include "shaders/basic.vert.inc"
    ;
constexpr char kFragmentSource[] =
#include "shaders/basic.frag.inc"
    ;

constexpr const char* kShadowTexture = "BlobShadow";
// Slots 0 to 3 hold the mesh's own vertex attributes (see Upload), so the matrix takes 4 to 7 and
// the colour 8. The vertex shader has to use the same locations.
constexpr GLuint kInstanceAttribute = 4;  // four matrix columns, then the colour
constexpr int kInstanceFloats = 20;
// 16 matrix floats and 4 colour floats. The attribute offsets in DrawInstances count on this
// packing, so padding or an added field stops the build here.
static_assert(sizeof(DrawInstance) == kInstanceFloats * sizeof(float));

// A flat square on y = 0, one unit across, facing up: the blob shadow's disc.
std::shared_ptr<const Mesh> MakeShadowDisc() {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 up(0.f, 1.f, 0.f);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // c[1] goes to x and c[0] to z. The first triangle then runs (-0.5, -0.5), (-0.5, 0.5), (0.5,
  // 0.5) in x and z, whose cross product points along +y like the normal; swapped, the disc would
  // be culled when seen from above.
  for (const auto& c : corners)
    mesh->vertices.push_back(
        {{c[1] * 0.5f, 0.f, c[0] * 0.5f}, up, glm::vec4(1.f), {c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f}});
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

GLuint MakeTexture(const TextureImage& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL reads width * height * 4 bytes here, so rgba must hold at least that many.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const GLint filter = image.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only level 0 exists, and GL's default minifying filter expects mipmaps: without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // WebGL 2 repeats non-power-of-two sizes fine without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

}  // namespace

void ReleaseShaderCompiler() { glReleaseShaderCompiler(); }

Renderer::~Renderer() = default;  // GL objects go with the context; Shutdown deletes them early

// Expects no live handles, as at the start or after Lost() or Shutdown(), because it overwrites
// the members without deleting what they named.
bool Renderer::Init() {
  const GLuint program = BuildShaderProgram("scene", kVertexSource, kFragmentSource);
  if (program == 0) return false;  // nothing will be drawn
  program_ = program;
  // A uniform the linker dropped gives -1, which the glUniform calls ignore, so an unused name
  // needs no special case.
  const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
  u_ = {.viewProjection = at("uViewProjection"),
        .textureTransform = at("uTextureTransform"),
        .fillBounds = at("uFillBounds"),
        .mainTex = at("uMainTex"),
        .lit = at("uLit"),
        .textured = at("uTextured"),
        .fillRate = at("uFillRate"),
        .lightDirection = at("uLightDirection"),
        .lightColour = at("uLightColour"),
        .ambientSky = at("uAmbientSky"),
        .ambientGround = at("uAmbientGround"),
        .camera = at("uCameraPosition"),
        .fogColour = at("uFogColour"),
        .fog = at("uFog")};

  glGenBuffers(1, &instanceBuffer_);
  // The new buffer has no storage yet; 0 makes the first batch allocate it.
  instanceCapacity_ = 0;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  TextureImage whiteImage{.width = 1, .height = 1, .rgba = {white, white + 4}};
  whiteTexture_ = MakeTexture(whiteImage);
  // Both survive Lost(), since they are CPU data, so a second Init finds them and keeps them.
  if (!Textures().Find(kShadowTexture)) Textures().Register(kShadowTexture, MakeSoftDiscTexture());
  if (!shadowDisc_) shadowDisc_ = MakeShadowDisc();
  return true;
}

// A new context may hand out the same numbers again, so deleting the old handles later could hit
// new objects. With the maps empty, the next draw uploads what it needs; hooks and the names
// already warned about stay.
void Renderer::Lost() {
  program_ = 0;
  instanceBuffer_ = 0;
  whiteTexture_ = 0;
  instanceCapacity_ = 0;
  meshes_.clear();
  textures_.clear();
}

void Renderer::Shutdown() {
  for (auto& [key, gpu] : meshes_) Release(gpu);
  meshes_.clear();
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture.id);
  textures_.clear();
  if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
  if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
  if (program_ != 0) glDeleteProgram(program_);
  // Zeroed handles and empty maps make a second Shutdown do nothing, and ready() turns false.
  whiteTexture_ = instanceBuffer_ = program_ = 0;
  instanceCapacity_ = 0;
}

// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
// newer hook. Hooks of a pass run in the order they were added.
int Renderer::AddPassHook(RenderPass pass, PassHook hook) {
  hooks_.push_back({nextHook_, pass, std::move(hook)});
  return nextHook_++;
}

void Renderer::RemovePassHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Leaves the handles in the struct as they were, so the caller has to drop the map entry right
// afterwards.
void Renderer::Release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ibo);
}

// The pointer stays good until its entry is erased: adding to an unordered_map does not move the
// others. Entries go by mesh object, not by content, so vertices changed in place after the upload
// are not sent again. The mesh must not be null.
Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    if (it->second.source.lock() == mesh) return &it->second;
    Release(it->second);  // a dead mesh's buffers at a reused address
    meshes_.erase(it);
  }
  ++stats_.uploads;
  GpuMesh gpu;
  gpu.source = mesh;
  gpu.indexCount = static_cast<int>(mesh->indices.size());
  gpu.minY = mesh->boundsMin().y;
  gpu.maxY = mesh->boundsMax().y;
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.ibo);
  // The index buffer binding is stored in the vertex array, so it is made while that is bound. The
  // vertex buffer binding is not stored; each glVertexAttribPointer call records it instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Per-instance attributes: the buffer and offsets are set per draw, the layout stays.
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kInstanceAttribute + i);
    glVertexAttribDivisor(kInstanceAttribute + i, 1);
  }
  // Unbound so that a later index buffer binding cannot land in this mesh's vertex array.
  glBindVertexArray(0);
  return &meshes_.emplace(mesh.get(), gpu).first->second;
}

// Version 0 counts as not registered and adds no cache entry. With an upload at version 2 and a
// registry now at 3, the old texture is deleted and the new one takes its place; equal versions
// return the cached id without fetching the image.
unsigned Renderer::TextureFor(const std::string& name) {
  if (name.empty()) return whiteTexture_;
  // The version first: a texture drawn on demand is fetched (drawn) only to upload it.
  const std::uint64_t version = Textures().VersionOf(name);
  GpuTexture* known = nullptr;
  if (version != 0) {
    known = &textures_[name];
    if (known->id != 0 && known->version == version) return known->id;
  }
  const TexturePtr texture = version != 0 ? Textures().Find(name) : nullptr;
  if (!texture) {
    // insert reports true just the first time, so a missing name is logged once and not every
    // frame.
    if (warnedTextures_.insert(name).second)
      LogWarn("TEXTURE_UNKNOWN", "no texture '" + name + "' is registered; drawing it plain white");
    return whiteTexture_;
  }
  GpuTexture& gpu = *known;
  if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
  gpu.id = MakeTexture(texture->image);
  // Stored from the texture that was really uploaded, not from the version read above, so the
  // entry matches its pixels.
  gpu.version = texture->version;
  ++stats_.uploads;
  return gpu.id;
}

// Expects program_ in use and the pass's blend and depth state already set; state.transparent is
// not looked at here.
void Renderer::DrawInstances(const std::shared_ptr<const Mesh>& mesh, const DrawState& state,
                             const std::vector<DrawInstance>& instances) {
  if (instances.empty()) return;
  // Upload and TextureFor come first because either may change the bindings: an upload rebinds
  // GL_ARRAY_BUFFER, and a new texture binds itself to the active unit.
  GpuMesh* gpu = Upload(mesh);
  const unsigned texture = TextureFor(state.texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // An unknown name also comes back as the white texture, so it draws as untextured.
  glUniform1f(u_.textured, texture != whiteTexture_ ? 1.f : 0.f);

  // Orphan and refill: the driver never waits for the previous batch's draw.
  const std::size_t bytes = instances.size() * sizeof(DrawInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    // Grows to at least double, so slowly rising batches do not enlarge it each time. With 80-byte
    // instances, 10 ask for 800 bytes; 11 then need 880 and get 1600.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

  glBindVertexArray(gpu->vao);
  const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
  // A matrix attribute fills four slots of one column each, at 0, 16, 32 and 48 bytes into model.
  // The pointers go into the bound vertex array and refer to the instance buffer, so both must be
  // bound by now.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawInstance, model) + i * sizeof(glm::vec4)));
  glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(DrawInstance, colour)));

  glUniform1f(u_.lit, state.shading == Material::Shading::Lit ? 1.f : 0.f);
  glUniform1f(u_.fillRate, state.fillRate);
  glUniform2f(u_.fillBounds, gpu->minY, gpu->maxY);
  glUniform4f(u_.textureTransform, state.textureScale.x, state.textureScale.y, state.textureOffset.x,
              state.textureOffset.y);
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(instances.size());
  // Evaluated from the left: the shadow disc's 6 indices make 2 triangles, and 50 instances count
  // 100.
  stats_.triangles += gpu->indexCount / 3 * static_cast<int>(instances.size());
}

// Keeps the list's order, which the transparent batches depend on for blending.
void Renderer::DrawBatches(const std::vector<DrawBatch>& batches) {
  for (const DrawBatch& batch : batches) DrawInstances(batch.mesh, batch.state, batch.instances);
}

// The opaque pass's starting state, also restored after hooks. Uniform values belong to the
// program and outlast a hook's use of another one, so making program_ current again is enough to
// get them back.
void Renderer::SetFrameState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors x (left-handed world), so outward faces arrive clockwise on screen.
  glFrontFace(GL_CW);
  glUseProgram(program_);
  glUniform1i(u_.mainTex, 0);
}

// Hooks receive frame_, the screen's view, which is why DrawView asks for none. Because of the
// copy, a hook removed by an earlier one still runs this time, and one added for the same pass
// waits for the next run.
void Renderer::RunHooks(RenderPass pass) {
  bool ran = false;
  // A copy: a hook may add or remove hooks.
  const std::vector<Hook> hooks = hooks_;
  for (const Hook& hook : hooks)
    if (hook.pass == pass) {
      hook.call(frame_);
      ran = true;
    }
  if (ran) {
    glBindVertexArray(0);
    SetFrameState();
  }
}

namespace {

// The view keeps a plain pointer to the camera, so it must not be used for longer than the camera
// lives.
FrameView ViewOf(const Camera& camera, PixelRect viewport, int widthPx, int heightPx) {
  FrameView view{.view = camera.ViewMatrix(),
                 .projection = camera.ProjectionMatrix(viewport.aspect()),
                 .eye = camera.transform().position(),
                 .forward = camera.transform().forward(),
                 .widthPx = widthPx,
                 .heightPx = heightPx,
                 .viewport = viewport,
                 .camera = &camera};
  view.viewProjection = view.projection * view.view;
  return view;
}

}  // namespace

void Renderer::DrawScene(const Scene& scene, int widthPx, int heightPx) {
  const auto started = std::chrono::steady_clock::now();
  stats_ = {};
  const Camera* camera = FindDrawingCamera(scene);
  const Camera fallback;
  const Camera& settings = camera != nullptr ? *camera : fallback;
  const glm::vec4 clear = settings.clearColour;
  glViewport(0, 0, widthPx, heightPx);
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClearDepthf(1.f);
  // glClear leaves depth alone while depth writes are off, and earlier drawing may have left them
  // off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear has already happened, so the screen still gets its colour. frame_ keeps the last
  // drawn view and the stats stay at zero.
  if (program_ == 0 || widthPx <= 0 || heightPx <= 0) return;

  const PixelRect screen{0, 0, widthPx, heightPx};
  if (camera != nullptr) {
    frame_ = ViewOf(*camera, screen, widthPx, heightPx);
  } else {
    frame_ = FrameView{.widthPx = widthPx, .heightPx = heightPx, .viewport = screen};
    frame_.eye = glm::vec3(0.f, 0.f, -10.f);
    // lookAt is right-handed: looking along +z it puts world point (1, 0, 0) at x = -1. The mirror
    // brings it back to x = 1, which suits the clockwise front faces in SetFrameState.
    frame_.view = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) *
                  glm::lookAt(frame_.eye, glm::vec3(0.f), glm::vec3(0, 1, 0));
    frame_.projection = fallback.ProjectionMatrix(screen.aspect());
    frame_.viewProjection = frame_.projection * frame_.view;
  }

  // Poses sampled now, whatever order LateUpdate ran in.
  for (InterpolatedPose* pose : scene.FindObjectsOfType<InterpolatedPose>()) pose->Sample();
  DrawPasses(scene, frame_, settings, true);
  ReleaseDeadMeshes();
  stats_.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

FrameView Renderer::DrawView(const Scene& scene, const Camera& camera, int widthPx, int heightPx) {
  const auto started = std::chrono::steady_clock::now();
  const PixelRect whole = ViewportPixels(camera.viewport, widthPx, heightPx);
  const PixelRect visible = ClampToScreen(whole, widthPx, heightPx);
  if (program_ == 0 || visible.empty())
    return FrameView{.widthPx = widthPx, .heightPx = heightPx, .viewport = {}, .camera = &camera};

  // The whole rectangle is the viewport, so a card half off the screen keeps its picture's
  // shape; the scissor keeps the depth clear to the part on screen.
  const FrameView view = ViewOf(camera, whole, widthPx, heightPx);
  glViewport(whole.x, whole.y, whole.width, whole.height);
  // glClear obeys the scissor but not the viewport; without this the depth of the whole screen
  // would be cleared.
  glEnable(GL_SCISSOR_TEST);
  glScissor(visible.x, visible.y, visible.width, visible.height);
  glClearDepthf(1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawPasses(scene, view, camera, false);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, widthPx, heightPx);
  ++stats_.views;
  stats_.cpuMilliseconds +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return view;
}

void Renderer::DrawPasses(const Scene& scene, const FrameView& view, const Camera& settings, bool hooks) {
  const DrawList list = BuildDrawList(scene, view.eye, view.forward);

  SetFrameState();
  // Uniforms go to the program in use, so SetFrameState has to run first. These hold for the whole
  // view; DrawInstances sets those that change per batch.
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  const Lighting light = ResolveLighting(scene);
  glUniform3fv(u_.lightDirection, 1, glm::value_ptr(light.towardsLight));
  glUniform3fv(u_.lightColour, 1, glm::value_ptr(light.colour));
  glUniform3fv(u_.ambientSky, 1, glm::value_ptr(light.ambientSky));
  glUniform3fv(u_.ambientGround, 1, glm::value_ptr(light.ambientGround));
  glUniform3fv(u_.camera, 1, glm::value_ptr(view.eye));
  const glm::vec3 fogColour = settings.FogColour();
  glUniform3fv(u_.fogColour, 1, glm::value_ptr(fogColour));
  const glm::vec2 fog = settings.FogRange();
  glUniform3f(u_.fog, fog.x, fog.y, settings.fog ? 1.f : 0.f);

  DrawBatches(list.opaque);
  // Must stay ahead of the blend setup: after a hook, RunHooks turns blending off and depth writes
  // on again.
  if (hooks) RunHooks(RenderPass::AfterOpaque);

  // See-through from here on: blended, tested against the depth of the opaque pass, not written.
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: a shadow of 0.35 over alpha 1
  // gives 0.35 + 0.65 = 1, where the colour factors would give 0.7725.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawState shadowState{.shading = Material::Shading::Unlit, .texture = kShadowTexture, .transparent = true};
  // Depth is not written here, so order alone decides what covers what; shadows go first to lie
  // beneath the transparent batches.
  if (shadows_) DrawInstances(shadowDisc_, shadowState, list.shadows);
  DrawBatches(list.transparent);
  glBindVertexArray(0);
  if (hooks) RunHooks(RenderPass::AfterTransparent);
  // Needed when no hook ran, since RunHooks then leaves the see-through state in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Runs at the end of DrawScene only. Textures have no such sweep: theirs stay until a new version,
// Lost() or Shutdown().
void Renderer::ReleaseDeadMeshes() {
  // Meshes nobody holds any more give their buffers back.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
