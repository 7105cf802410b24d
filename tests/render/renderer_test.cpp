// The GL renderer on a real GLES 3 context without any window: Mesa's surfaceless EGL
// platform and an offscreen framebuffer. Checks what lands in the pixels: the camera's clear
// colour, the test scene's mesh, which side of the screen world +x is on, which triangle side
// is front, and redrawing after the context's objects were forgotten.
#include "art/test_scene.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr int kW = 90, kH = 160;

struct Rgb {
  int r, g, b;
};

class GlRenderer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr) return;
    display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || eglInitialize(display_, nullptr, nullptr) != EGL_TRUE) return;
    // EGL_SURFACE_TYPE 0: surfaceless configs are found only without a surface bit.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (eglChooseConfig(display_, configAttributes, &config, 1, &count) != EGL_TRUE || count == 0) return;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }
  static void TearDownTestSuite() {
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
    context_ = EGL_NO_CONTEXT;
    display_ = EGL_NO_DISPLAY;
  }

  void SetUp() override {
    if (context_ == EGL_NO_CONTEXT) GTEST_SKIP() << "no surfaceless EGL with GLES 3 on this machine";
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(2, rbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kW, kH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo_[1]);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    ASSERT_TRUE(renderer_.Init());
  }
  void TearDown() override {
    if (context_ == EGL_NO_CONTEXT) return;
    renderer_.Shutdown();
    glDeleteRenderbuffers(2, rbo_);
    glDeleteFramebuffers(1, &fbo_);
  }

  void Draw() {
    renderer_.DrawScene(world_.scene, kW, kH);
    pixels_.assign(static_cast<size_t>(kW) * kH * 4, 0);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  // x, y from the top-left, like the screen.
  [[nodiscard]] Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // How many pixels in columns [x0, x1) are not the clear colour.
  [[nodiscard]] int Covered(int x0, int x1, Rgb clear) const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = At(x, y);
        if (std::abs(p.r - clear.r) + std::abs(p.g - clear.g) + std::abs(p.b - clear.b) > 12) ++n;
      }
    return n;
  }
  Camera& AddCamera(glm::vec4 clear) {
    GameObject& object = world_.scene.CreateObject("camera");
    object.transform().SetLocalPosition({0.f, 0.f, -6.f});
    Camera& camera = object.AddComponent<Camera>();
    camera.clearColour = clear;
    return camera;
  }
  GameObject& AddMesh(std::shared_ptr<const Mesh> mesh, glm::vec3 position) {
    GameObject& object = world_.scene.CreateObject("mesh");
    object.AddComponent<MeshRenderer>(std::move(mesh));
    object.transform().SetLocalPosition(position);
    return object;
  }

  static inline EGLDisplay display_ = EGL_NO_DISPLAY;
  static inline EGLContext context_ = EGL_NO_CONTEXT;
  GLuint fbo_ = 0;
  GLuint rbo_[2] = {};
  Renderer renderer_;
  World world_;
  std::vector<unsigned char> pixels_;
};

TEST_F(GlRenderer, TestSceneShowsTheOrangeOneOnTheSky) {
  art::BuildTestScene(world_.scene, {});
  world_.Frame(0.0);
  Draw();
  EXPECT_EQ(renderer_.drawsLastFrame(), 2);  // floor and the "1"
  const Rgb sky = At(1, 1);
  EXPECT_NEAR(sky.r, 89, 2);
  EXPECT_NEAR(sky.g, 158, 2);
  EXPECT_NEAR(sky.b, 242, 2);
  int orange = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb p = At(x, y);
      if (p.r > 150 && p.g > 50 && p.g < 170 && p.b < 80) ++orange;
    }
  EXPECT_GT(orange, kW * kH / 100) << "the test mesh is missing";
}

TEST_F(GlRenderer, WorldRightIsScreenRightAndOutwardFacesAreFront) {
  const glm::vec4 black(0.f, 0.f, 0.f, 1.f);
  AddCamera(black);
  // One triangle facing the camera (its (b−a)×(c−a) points at -z, towards the camera) on the
  // right, and the same triangle facing away on the left: culled.
  auto facing = std::make_shared<Mesh>();
  const glm::vec3 n(0.f, 0.f, -1.f);
  facing->vertices = {{{-1, -1, 0}, n, {1, 1, 1, 1}}, {{0, 1, 0}, n, {1, 1, 1, 1}}, {{1, -1, 0}, n, {1, 1, 1, 1}}};
  facing->indices = {0, 1, 2};
  ASSERT_GT(glm::dot(glm::cross(facing->vertices[1].position - facing->vertices[0].position,
                                facing->vertices[2].position - facing->vertices[0].position), n), 0.f);
  auto away = std::make_shared<Mesh>(*facing);
  away->indices = {0, 2, 1};
  AddMesh(facing, {1.5f, 0.f, 0.f});
  AddMesh(away, {-1.5f, 0.f, 0.f});
  Draw();
  EXPECT_EQ(renderer_.drawsLastFrame(), 2);
  EXPECT_GT(Covered(kW / 2, kW, {0, 0, 0}), 50) << "the front-facing triangle at +x is not on the right";
  EXPECT_EQ(Covered(0, kW / 2, {0, 0, 0}), 0) << "a back face was drawn";
}

TEST_F(GlRenderer, RedrawsAfterTheContextsObjectsAreForgottenAndFreesDeadMeshes) {
  AddCamera({0.f, 0.f, 0.f, 1.f});
  GameObject& box = AddMesh(std::make_shared<Mesh>(MakeBox(glm::vec3(1.f), {1, 0, 0, 1})), glm::vec3(0.f));
  Draw();
  EXPECT_EQ(renderer_.uploadedMeshes(), 1);
  const int before = Covered(0, kW, {0, 0, 0});
  ASSERT_GT(before, 0);

  renderer_.Lost();
  EXPECT_FALSE(renderer_.ready());
  EXPECT_EQ(renderer_.uploadedMeshes(), 0);
  ASSERT_TRUE(renderer_.Init());
  Draw();
  EXPECT_EQ(Covered(0, kW, {0, 0, 0}), before);

  world_.scene.DestroyImmediate(box);
  Draw();
  EXPECT_EQ(renderer_.uploadedMeshes(), 0) << "a dead mesh kept its buffers";
  EXPECT_EQ(Covered(0, kW, {0, 0, 0}), 0);
}

}  // namespace
}  // namespace engine
