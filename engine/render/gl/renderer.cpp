// GL renderer: shader build, mesh upload cache, one draw per MeshRenderer.
#include "engine/render/gl/renderer.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>

namespace engine {
namespace {

constexpr char kVertexSource[] =
#include "shaders/basic.vert.inc"
    ;
constexpr char kFragmentSource[] =
#include "shaders/basic.frag.inc"
    ;

GLuint CompileShader(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Renderer::~Renderer() = default;  // GL objects go with the context; Shutdown deletes them early

bool Renderer::Init() {
  std::string error;
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexSource, error);
  const GLuint fs = vs != 0 ? CompileShader(GL_FRAGMENT_SHADER, kFragmentSource, error) : 0;
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    LogError("RENDER_SHADER_FAILED", "the shader did not compile, nothing will be drawn: " + error);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    LogError("RENDER_SHADER_FAILED", std::string("the shader did not link, nothing will be drawn: ") + log);
    return false;
  }
  program_ = program;
  uModel_ = glGetUniformLocation(program, "uModel");
  uViewProjection_ = glGetUniformLocation(program, "uViewProjection");
  uTint_ = glGetUniformLocation(program, "uTint");
  uSun_ = glGetUniformLocation(program, "uSunDirection");
  uCamera_ = glGetUniformLocation(program, "uCameraPosition");
  uFogColour_ = glGetUniformLocation(program, "uFogColour");
  uFogRange_ = glGetUniformLocation(program, "uFogRange");
  return true;
}

void Renderer::Lost() {
  program_ = 0;
  meshes_.clear();
}

void Renderer::Shutdown() {
  for (auto& [key, gpu] : meshes_) Release(gpu);
  meshes_.clear();
  if (program_ != 0) glDeleteProgram(program_);
  program_ = 0;
}

void Renderer::Release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ibo);
}

Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    if (it->second.source.lock() == mesh) return &it->second;
    Release(it->second);  // a dead mesh's buffers at a reused address
    meshes_.erase(it);
  }
  GpuMesh gpu;
  gpu.source = mesh;
  gpu.indexCount = static_cast<int>(mesh->indices.size());
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.ibo);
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
  glBindVertexArray(0);
  return &meshes_.emplace(mesh.get(), gpu).first->second;
}

void Renderer::DrawScene(const Scene& scene, int widthPx, int heightPx) {
  draws_ = 0;
  const Camera* camera = scene.FindObjectOfType<Camera>();
  const glm::vec4 clear = camera != nullptr ? camera->clearColour : Camera().clearColour;
  glViewport(0, 0, widthPx, heightPx);
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClearDepthf(1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (program_ == 0 || widthPx <= 0 || heightPx <= 0) return;

  const float aspect = static_cast<float>(widthPx) / static_cast<float>(heightPx);
  glm::mat4 view, projection;
  glm::vec3 eye;
  if (camera != nullptr) {
    view = camera->ViewMatrix();
    projection = camera->ProjectionMatrix(aspect);
    eye = camera->transform().position();
  } else {
    eye = glm::vec3(0.f, 0.f, -10.f);
    view = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * glm::lookAt(eye, glm::vec3(0.f), glm::vec3(0, 1, 0));
    projection = glm::perspective(glm::radians(60.f), aspect, 0.1f, 200.f);
  }
  const glm::mat4 viewProjection = projection * view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors x (left-handed world), so outward faces arrive clockwise on screen.
  glFrontFace(GL_CW);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, 0.8f, -0.45f));
  glUniform3fv(uSun_, 1, glm::value_ptr(sun));
  glUniform3fv(uCamera_, 1, glm::value_ptr(eye));
  glUniform3f(uFogColour_, clear.r, clear.g, clear.b);
  glUniform2f(uFogRange_, camera != nullptr ? camera->farPlane * 0.5f : 100.f,
              camera != nullptr ? camera->farPlane : 200.f);

  for (const MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
    GpuMesh* gpu = Upload(r->mesh);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(r->transform().localToWorldMatrix()));
    glUniform4fv(uTint_, 1, glm::value_ptr(r->tint));
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++draws_;
  }
  glBindVertexArray(0);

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
