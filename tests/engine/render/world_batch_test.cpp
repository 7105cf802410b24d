// World text and particle billboards: centred on their object, facing the camera, reading
// left to right on screen, sized by characterSize and the object's scale.
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/world_batch.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class WorldBatchTest : public ::testing::Test {
 protected:
  World world;
  FontAtlas font;
  GameObject* camera = nullptr;

  void SetUp() override {
    if (!font.LoadFile(kFontPath)) GTEST_SKIP() << "no font";
    camera = &world.scene.CreateObject("camera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0.f, 6.f, -8.f});
    camera->transform().SetLocalEulerAngles({30.f, 0.f, 0.f});  // looking down the track
  }
  glm::vec3 Screen(const WorldView& v, glm::vec3 p) const {
    const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.f);
    return glm::vec3(clip) / clip.w;
  }
};

TEST_F(WorldBatchTest, TextFacesTheCameraCentredOnItsObjectAndReadsLeftToRight) {
  GameObject& gate = world.scene.CreateObject("gateText");
  gate.transform().SetPosition({1.f, 2.f, 12.f});
  TextMesh& text = gate.AddComponent<TextMesh>("+25", 0.12f);
  const WorldView view = SceneView(world.scene, 540, 960);
  WorldBatch batch;
  AppendWorldText(world.scene, font, view, batch);
  ASSERT_EQ(batch.vertices.size(), 3u * 4u);

  glm::vec3 lo(1e9f), hi(-1e9f);
  const glm::vec3 forward = camera->transform().forward();
  for (const WorldVertex& v : batch.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::dot(v.position - gate.transform().position(), forward), 0.f, 1e-3f) << "in the view plane";
  }
  const glm::vec3 mid = (lo + hi) * 0.5f;
  EXPECT_NEAR(glm::distance(mid, gate.transform().position()), 0.f, 0.15f);
  // "+" is left of "5" on screen.
  EXPECT_LT(Screen(view, batch.vertices[0].position).x, Screen(view, batch.vertices[8].position).x);
  // The em is characterSize x kTextMeshEm: the text box is about 1.2 units tall.
  const float height = glm::distance(batch.vertices[0].position, batch.vertices[3].position);
  EXPECT_GT(height, 0.6f);
  EXPECT_LT(height, 1.4f);

  gate.transform().SetLocalScale(glm::vec3(2.f));
  batch.Clear();
  AppendWorldText(world.scene, font, view, batch);
  EXPECT_NEAR(glm::distance(batch.vertices[0].position, batch.vertices[3].position), 2.f * height, 1e-3f);

  text.color.a = 0.f;
  batch.Clear();
  AppendWorldText(world.scene, font, view, batch);
  EXPECT_TRUE(batch.vertices.empty()) << "a faded-out text draws nothing";
}

TEST_F(WorldBatchTest, ViewFromMatricesMatchesTheDrawnScreen) {
  const WorldView view = SceneView(world.scene, 540, 960);
  EXPECT_NEAR(glm::distance(view.eye, camera->transform().position()), 0.f, 1e-4f);
  const glm::vec3 ahead = view.eye + camera->transform().forward() * 10.f;
  EXPECT_GT(Screen(view, ahead + view.right).x, Screen(view, ahead).x) << "right is screen right";
  EXPECT_GT(Screen(view, ahead + view.up).y, Screen(view, ahead).y) << "up is screen up";
  EXPECT_GT(Screen(view, ahead + glm::vec3(1.f, 0.f, 0.f)).x, Screen(view, ahead).x) << "world +x shows on the right";
}

TEST_F(WorldBatchTest, ParticlesAreOneQuadEach) {
  GameObject& o = world.scene.CreateObject("pop");
  auto& system = o.AddComponent<ParticleSystem>();
  system.main = ParticlePresetSettings(ParticlePreset::Confetti);
  system.Play();
  ParticleSimulation sim;
  sim.Step(world.scene, 1.f / 60.f);
  WorldBatch batch;
  AppendParticles(sim, SceneView(world.scene, 540, 960), batch);
  EXPECT_EQ(batch.vertices.size(), 4u * static_cast<size_t>(sim.liveParticles()));
  EXPECT_EQ(batch.vertices[0].params.x, static_cast<float>(static_cast<int>(WorldShapeKind::Confetti)));
}

}  // namespace
}  // namespace engine
