// The GL renderer on a real GLES 3 context without any window: Mesa's surfaceless EGL
// platform and an offscreen framebuffer. Checks what lands in the pixels: the camera's clear
// colour, the test scene's mesh, which side of the screen world +x is on, which triangle side
// is front, redrawing after the context's objects were forgotten, what materials, light,
// instancing, blob shadows and the pass hooks put on screen, and a view drawn over it all
// into a rectangle.
#include "engine/render/gl/renderer.h"
#include "engine/core/log.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"
#include "tests/render/gl_context.h"
#include "tests/render/test_scene.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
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
  static void SetUpTestSuite() { gltest::SurfacelessGl::Start(); }
  static void TearDownTestSuite() { gltest::SurfacelessGl::Stop(); }

  void SetUp() override {
    if (!gltest::SurfacelessGl::available()) GTEST_SKIP() << "no surfaceless EGL with GLES 3 on this machine";
    framebuffer_.Create(kW, kH);
    ASSERT_TRUE(framebuffer_.complete());
    ASSERT_TRUE(renderer_.Init());
  }
  void TearDown() override {
    if (!gltest::SurfacelessGl::available()) return;
    renderer_.Shutdown();
    framebuffer_.Destroy();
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

  gltest::OffscreenFramebuffer framebuffer_;
  Renderer renderer_;
  World world_;
  std::vector<unsigned char> pixels_;
};

TEST_F(GlRenderer, TestSceneShowsTheOrangeOneOnTheSky) {
  render_test::BuildTestScene(world_.scene);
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
                                facing->vertices[2].position - facing->vertices[0].position),
                     n),
            0.f);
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

  // The compiler let go once the programs are built, as the game does: a new context's
  // programs still build.
  ReleaseShaderCompiler();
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

// A square facing the camera (at z = -6 looking +z), filling most of the view at z = 0.
std::shared_ptr<Mesh> FacingQuad(float half, glm::vec4 colour) {
  auto quad = std::make_shared<Mesh>();
  const glm::vec3 n(0.f, 0.f, -1.f);
  quad->vertices = {{{-half, -half, 0}, n, colour, {0, 0}},
                    {{-half, half, 0}, n, colour, {0, 1}},
                    {{half, half, 0}, n, colour, {1, 1}},
                    {{half, -half, 0}, n, colour, {1, 0}}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  return quad;
}

TEST_F(GlRenderer, UnlitShowsTheColourExactlyAndLitDependsOnTheLight) {
  AddCamera({0.f, 0.f, 0.f, 1.f}).fog = false;
  auto& r = *AddMesh(FacingQuad(3.f, glm::vec4(1.f)), glm::vec3(0.f)).GetComponent<MeshRenderer>();
  r.material().shading = Material::Shading::Unlit;
  r.material().SetColor("_Color", {0.2f, 0.4f, 0.6f, 1.f});
  r.tint = {1.f, 1.f, 0.5f, 1.f};
  Draw();
  const Rgb unlit = At(kW / 2, kH / 2);
  EXPECT_NEAR(unlit.r, 51, 2);
  EXPECT_NEAR(unlit.g, 102, 2);
  EXPECT_NEAR(unlit.b, 77, 2) << "vertex colour x _Color x tint";

  r.material().shading = Material::Shading::Lit;
  GameObject& sun = world_.scene.CreateObject("sun");
  auto& light = sun.AddComponent<DirectionalLight>();
  light.ambientSky = light.ambientGround = glm::vec3(0.1f);
  // Shining along +z, as the camera looks: onto the quad's face.
  Draw();
  const int bright = At(kW / 2, kH / 2).g;
  sun.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});  // from behind the quad
  Draw();
  const int dark = At(kW / 2, kH / 2).g;
  EXPECT_GT(bright, dark + 20) << "the face turned to the light is brighter";
  EXPECT_NEAR(dark, 102 * 0.1, 3) << "only the ambient is left";
}

TEST_F(GlRenderer, TransparentBlendsOverOpaqueNearestLast) {
  AddCamera({0.f, 0.f, 0.f, 1.f}).fog = false;
  auto red =
      std::make_shared<Material>(Material{.name = "Red", .shading = Material::Shading::Unlit, .color = {1, 0, 0, 1}});
  auto glass = std::make_shared<Material>(
      Material{.name = "Glass", .shading = Material::Shading::Unlit, .transparent = true, .color = {0, 0, 1, 0.5f}});
  auto green = std::make_shared<Material>(
      Material{.name = "Green", .shading = Material::Shading::Unlit, .transparent = true, .color = {0, 1, 0, 0.5f}});
  // Made in near-to-far order on purpose: the renderer must sort them.
  AddMesh(FacingQuad(3.f, glm::vec4(1.f)), {0.f, 0.f, 0.f}).GetComponent<MeshRenderer>()->sharedMaterials = {green};
  AddMesh(FacingQuad(3.f, glm::vec4(1.f)), {0.f, 0.f, 1.f}).GetComponent<MeshRenderer>()->sharedMaterials = {glass};
  AddMesh(FacingQuad(3.f, glm::vec4(1.f)), {0.f, 0.f, 2.f}).GetComponent<MeshRenderer>()->sharedMaterials = {red};
  Draw();
  const Rgb p = At(kW / 2, kH / 2);
  // red, then blue at half, then green at half: r 64, g 128, b 64.
  EXPECT_NEAR(p.r, 64, 3);
  EXPECT_NEAR(p.g, 128, 3);
  EXPECT_NEAR(p.b, 64, 3);
}

TEST_F(GlRenderer, FillRateDimsAboveAndTexturesScroll) {
  AddCamera({0.f, 0.f, 0.f, 1.f}).fog = false;
  auto& bar = *AddMesh(FacingQuad(2.f, glm::vec4(1.f)), {-1.f, 0.f, 0.f}).GetComponent<MeshRenderer>();
  bar.material().shading = Material::Shading::Unlit;
  bar.material().SetFloat("_FillRate", 0.25f);
  Draw();
  const int y0 = kH / 2;
  // The quad spans local y -2..2: a quarter lit means lit below y = -1.
  int lit = 0, dim = 0;
  for (int y = 0; y < kH; ++y) {
    const int g = At(kW / 2 + 10, y).g;
    if (g > 200)
      ++lit;
    else if (g > 40 && g < 120)
      ++dim;
  }
  EXPECT_GT(dim, lit * 2) << "three quarters dim";
  EXPECT_GT(lit, 5);
  EXPECT_GT(At(kW / 2 + 10, kH - 1 - (kH - y0) / 2).g, 200) << "the bottom is lit";

  // Stripes across u; an offset of half a stripe pair swaps black and white.
  Textures().Register("TestStripes", MakeStripesTexture({1, 1, 1, 1}, {0, 0, 0, 1}, 1, 2));
  bar.material().floats.clear();
  bar.material().mainTexture = "TestStripes";
  Draw();
  const int probeX = kW / 2 + 8;
  const int before = At(probeX, y0).r;
  bar.material().SetTextureOffset("_MainTex", {0.5f, 0.f});
  Draw();
  const int after = At(probeX, y0).r;
  EXPECT_GT(std::abs(before - after), 200) << "the offset moves the texture";
  EXPECT_EQ(renderer_.uploadedTextures(), 1);

  LogCapture log;
  bar.material().mainTexture = "NoSuchTexture";
  Draw();
  Draw();
  EXPECT_EQ(log.Count("TEXTURE_UNKNOWN"), 1) << "warned once per name";
  EXPECT_GT(At(probeX, y0).r, 200) << "drawn plain white";
}

TEST_F(GlRenderer, RepeatedMeshesDrawAsOneInstancedCall) {
  AddCamera({0.f, 0.f, 0.f, 1.f});
  auto box = std::make_shared<Mesh>(MakeBox(glm::vec3(0.3f), {1, 1, 1, 1}));
  for (int i = 0; i < 40; ++i) {
    auto& r = *AddMesh(box, {(i % 8) * 0.5f - 2.f, (i / 8) * 0.5f - 1.f, 0.f}).GetComponent<MeshRenderer>();
    r.tint = glm::vec4(i % 2, 1.f - i % 2, 0.f, 1.f);
  }
  Draw();
  EXPECT_EQ(renderer_.stats().drawCalls, 1);
  EXPECT_EQ(renderer_.stats().instances, 40);
  EXPECT_EQ(renderer_.stats().triangles, 40 * 12);
  int red = 0, green = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb p = At(x, y);
      if (p.r > 60 && p.g < 20) ++red;
      if (p.g > 60 && p.r < 20) ++green;
    }
  EXPECT_GT(red, 100) << "per-instance colours";
  EXPECT_GT(green, 100);
}

TEST_F(GlRenderer, BlobShadowDarkensTheGroundBelowItsObject) {
  Camera& camera = AddCamera({0.f, 0.f, 0.f, 1.f});
  camera.fog = false;
  camera.transform().SetLocalPosition({0.f, 6.f, 0.f});
  camera.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});  // straight down
  auto& ground = *AddMesh(std::make_shared<Mesh>(MakeBox({20.f, 0.1f, 20.f}, {1, 1, 1, 1})), {0.f, -0.05f, 0.f})
                      .GetComponent<MeshRenderer>();
  ground.material().shading = Material::Shading::Unlit;
  Draw();
  const int bare = At(kW / 2, kH / 2).r;
  GameObject& runner = world_.scene.CreateObject("runner");
  runner.transform().SetLocalPosition({0.f, 0.5f, 0.f});
  auto& shadow = runner.AddComponent<BlobShadow>();
  shadow.radius = 1.f;
  shadow.opacity = 0.5f;
  Draw();
  EXPECT_LT(At(kW / 2, kH / 2).r, bare - 40) << "dark under the object";
  EXPECT_EQ(At(2, 2).r, bare) << "untouched away from it";
  EXPECT_EQ(renderer_.stats().drawCalls, 2) << "ground and the shadow batch";
  // The low quality preset leaves shadows out.
  renderer_.SetShadows(false);
  Draw();
  EXPECT_EQ(At(kW / 2, kH / 2).r, bare);
  EXPECT_EQ(renderer_.stats().drawCalls, 1);
}

TEST_F(GlRenderer, TexturedAndPlainMaterialsDrawTheirColours) {
  // The plain white texture is not sampled; a registered texture is, times the colour.
  Camera& camera = AddCamera({0.f, 0.f, 0.f, 1.f});
  camera.fog = false;
  camera.transform().SetLocalPosition({0.f, 6.f, 0.f});
  camera.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  TextureImage half{.width = 1, .height = 1, .rgba = {128, 255, 255, 255}};
  Textures().Register("HalfRed", half);
  auto& left = *AddMesh(std::make_shared<Mesh>(MakeBox({4.f, 0.1f, 8.f}, {1, 0, 0, 1})), {-2.f, 0.f, 0.f})
                    .GetComponent<MeshRenderer>();
  left.material().shading = Material::Shading::Unlit;
  auto& right = *AddMesh(std::make_shared<Mesh>(MakeBox({4.f, 0.1f, 8.f}, {1, 0, 0, 1})), {2.f, 0.f, 0.f})
                     .GetComponent<MeshRenderer>();
  right.material().shading = Material::Shading::Unlit;
  right.material().mainTexture = "HalfRed";
  Draw();
  const int a = At(kW / 4, kH / 2).r;
  const int b = At(kW * 3 / 4, kH / 2).r;
  EXPECT_GT(std::max(a, b), 240) << "plain red";
  EXPECT_NEAR(std::min(a, b), 128, 3) << "red times the half-red texture";
}

TEST_F(GlRenderer, PassHooksSeeTheFramesViewAndCanBeRemoved) {
  Camera& camera = AddCamera({0.f, 0.f, 0.f, 1.f});
  std::vector<RenderPass> calls;
  glm::mat4 seen(0.f);
  const int a = renderer_.AddPassHook(RenderPass::AfterOpaque, [&](const FrameView& v) {
    calls.push_back(RenderPass::AfterOpaque);
    seen = v.viewProjection;
  });
  renderer_.AddPassHook(RenderPass::AfterTransparent,
                        [&](const FrameView&) { calls.push_back(RenderPass::AfterTransparent); });
  Draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], RenderPass::AfterOpaque);
  EXPECT_EQ(seen, camera.ProjectionMatrix(static_cast<float>(kW) / kH) * camera.ViewMatrix());
  EXPECT_EQ(renderer_.lastFrame().widthPx, kW);
  renderer_.RemovePassHook(a);
  Draw();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(GlRenderer, TexturesComeBackAfterContextLoss) {
  AddCamera({0.f, 0.f, 0.f, 1.f}).fog = false;
  Textures().Register("TestRed", MakeGradientTexture({1, 0, 0, 1}, {1, 0, 0, 1}, 2));
  auto& r = *AddMesh(FacingQuad(3.f, glm::vec4(1.f)), glm::vec3(0.f)).GetComponent<MeshRenderer>();
  r.material().shading = Material::Shading::Unlit;
  r.material().mainTexture = "TestRed";
  Draw();
  EXPECT_GT(At(kW / 2, kH / 2).r, 240);
  renderer_.Lost();
  EXPECT_EQ(renderer_.uploadedTextures(), 0);
  ASSERT_TRUE(renderer_.Init());
  Draw();
  EXPECT_GT(At(kW / 2, kH / 2).r, 240);
  EXPECT_LT(At(kW / 2, kH / 2).g, 10);
}

// A showroom over the screen: its camera draws only inside its rectangle, in front of
// whatever was there (depth cleared: the screen's near red wall does not hide it), and the
// colour around its objects stays.
TEST_F(GlRenderer, AViewDrawsOverTheScreenOnlyInsideItsRectangle) {
  Camera& main = AddCamera({0.f, 0.f, 0.f, 1.f});
  main.fog = false;
  auto unlit = [](glm::vec4 colour) {
    return std::make_shared<Material>(Material{.shading = Material::Shading::Unlit, .color = colour});
  };
  // Half a unit in front of the screen's camera, filling its view.
  AddMesh(FacingQuad(3.f, glm::vec4(1.f)), {0.f, 0.f, -5.5f}).GetComponent<MeshRenderer>()->sharedMaterials = {
      unlit({1, 0, 0, 1})};
  // The showroom, far to the side: a green square six units before its camera.
  AddMesh(FacingQuad(1.f, glm::vec4(1.f)), {100.f, 0.f, 0.f}).GetComponent<MeshRenderer>()->sharedMaterials = {
      unlit({0, 1, 0, 1})};
  Camera& showroom = AddCamera({0.f, 0.f, 1.f, 1.f});
  showroom.transform().SetLocalPosition({100.f, 0.f, -6.f});
  showroom.overInterface = true;
  showroom.fog = false;
  showroom.viewport = {0.25f, 0.5f, 0.5f, 0.25f};  // x 23..68, y 80..120 from the bottom

  renderer_.DrawScene(world_.scene, kW, kH);
  const FrameView view = renderer_.DrawView(world_.scene, showroom, kW, kH);
  pixels_.assign(static_cast<size_t>(kW) * kH * 4, 0);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());

  const PixelRect rect{23, 80, 45, 40};
  EXPECT_EQ(view.viewport, rect);
  EXPECT_EQ(view.camera, &showroom);
  EXPECT_EQ(view.projection, showroom.ProjectionMatrix(45.f / 40.f)) << "the rectangle's shape";
  const int centreY = kH - (rect.y + rect.height / 2);  // from the top
  const Rgb centre = At(rect.x + rect.width / 2, centreY);
  EXPECT_EQ(centre.g, 255) << "the showroom's square, in front of the screen's wall";
  EXPECT_EQ(centre.r, 0);
  EXPECT_EQ(At(rect.x + 2, centreY).r, 255) << "inside the rectangle, beside the square: what was there";
  EXPECT_EQ(At(rect.x + 2, centreY).b, 0) << "its clear colour is not drawn";
  glm::ivec2 low(kW, kH), high(-1);  // the green square's bounds, from the top-left
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb p = At(x, y);
      const int up = kH - 1 - y;
      const bool inside = x >= rect.x && x < rect.x + rect.width && up >= rect.y && up < rect.y + rect.height;
      if (p.g > 128) {
        ASSERT_TRUE(inside) << "green at " << x << ", " << y;
        low = glm::min(low, glm::ivec2(x, y));
        high = glm::max(high, glm::ivec2(x, y));
      } else if (!inside) {
        ASSERT_EQ(p.r, 255) << "the screen's wall at " << x << ", " << y;
      }
    }
  // Centred in the rectangle and square: the view's own viewport and aspect.
  ASSERT_GE(high.x, low.x);
  EXPECT_NEAR((low.x + high.x) * 0.5f, rect.x + rect.width * 0.5f - 0.5f, 1.f);
  EXPECT_NEAR((low.y + high.y) * 0.5f, centreY - 0.5f, 1.f);
  EXPECT_NEAR(high.x - low.x, high.y - low.y, 1);
  EXPECT_GT(high.y - low.y, 8);

  EXPECT_EQ(renderer_.lastFrame().camera, &main) << "lastFrame stays the screen's";
  EXPECT_EQ(renderer_.stats().drawCalls, 4) << "both squares through each camera";
  EXPECT_EQ(renderer_.stats().views, 1);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], kW);
  EXPECT_EQ(viewport[3], kH);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

  // A rectangle slid off the screen draws nothing.
  showroom.viewport.x = 1.1f;
  const std::vector<unsigned char> before = pixels_;
  EXPECT_TRUE(renderer_.DrawView(world_.scene, showroom, kW, kH).viewport.empty());
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  EXPECT_EQ(pixels_, before);
  EXPECT_EQ(renderer_.stats().drawCalls, 4);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
