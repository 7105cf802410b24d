// World text and particle billboards: centred on their object, facing the camera, reading
// left to right on screen, sized by characterSize and the object's scale; text fading near
// the camera, where it would fill the screen, and at the end of its lifetime.
#include "engine/render/world_batch.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"
#include "tests/engine/render/test_font.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Puts texts and particles into a real scene and checks the vertices drawn for them, four to a
// glyph or particle. The fixture supplies a font and a camera tilted down; a test then places its
// objects, takes a WorldView from SceneView, lets the Append functions add quads to a WorldBatch,
// and measures positions and alpha there. The view is taken once the camera stands in place and is
// reused while only texts and their objects change. Batches accumulate, so a test clears its batch
// or starts a new one before measuring again.
class WorldBatchTest : public ::testing::Test {
 protected:
  World world;
  FontAtlas font;
  // Owned by the scene, and null until SetUp has loaded the font.
  GameObject* camera = nullptr;

  void SetUp() override {
    // The skip returns from SetUp before the camera exists, and gtest then leaves out the test
    // body, so no test meets the null camera.
    if (!font.LoadFile(kTestFontPath)) GTEST_SKIP() << "no font";
    camera = &world.scene.CreateObject("camera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0.f, 6.f, -8.f});
    camera->transform().SetLocalEulerAngles({30.f, 0.f, 0.f});  // looking down the track
  }
  // Projects a world point and divides by w, giving normalized device coordinates: x grows to the
  // right and y upwards. The tests pass points in front of the eye; behind it w changes sign and
  // the comparisons would flip.
  glm::vec3 Screen(const WorldView& v, glm::vec3 p) const {
    const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.f);
    return glm::vec3(clip) / clip.w;
  }
};

// The em here is 0.12 x 10 = 1.2 units, and three glyphs of four vertices make twelve. Vertex 8 is
// therefore the first corner of the third glyph, the "5".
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
    // Half an em (1.2 units) nearer the eye than the object, off the face it is printed on.
    EXPECT_NEAR(glm::dot(v.position - gate.transform().position(), forward), -0.6f, 1e-3f) << "in the view plane";
  }
  // The tolerance is loose because the middle of the glyph quads need not be the exact middle of
  // the laid-out line: glyphs have different shapes and margins.
  const glm::vec3 mid = (lo + hi) * 0.5f;
  EXPECT_NEAR(glm::distance(mid, gate.transform().position() - forward * 0.6f), 0.f, 0.15f);
  // "+" is left of "5" on screen.
  EXPECT_LT(Screen(view, batch.vertices[0].position).x, Screen(view, batch.vertices[8].position).x);
  // The em is characterSize x kTextMeshEm: the text box is about 1.2 units tall.
  const float height = glm::distance(batch.vertices[0].position, batch.vertices[3].position);
  // Wide bounds around the 1.2-unit em, since the quad's exact height depends on the font's glyph.
  EXPECT_GT(height, 0.6f);
  EXPECT_LT(height, 1.4f);

  // Doubling the object's scale must double the glyph quad exactly, so this compares with the
  // height measured above and not with a number tied to the font.
  gate.transform().SetLocalScale(glm::vec3(2.f));
  batch.Clear();
  AppendWorldText(world.scene, font, view, batch);
  EXPECT_NEAR(glm::distance(batch.vertices[0].position, batch.vertices[3].position), 2.f * height, 1e-3f);

  text.color.a = 0.f;
  batch.Clear();
  AppendWorldText(world.scene, font, view, batch);
  EXPECT_TRUE(batch.vertices.empty()) << "a faded-out text draws nothing";
}

TEST_F(WorldBatchTest, ALineWiderThanItsMaxWidthIsDrawnSmallerToFit) {
  GameObject& gate = world.scene.CreateObject("gateText");
  gate.transform().SetPosition({0.f, 2.f, 12.f});
  TextMesh& text = gate.AddComponent<TextMesh>("+100", 0.12f);
  const WorldView view = SceneView(world.scene, 540, 960);
  // Measures the drawn width along the camera's right axis, which is the direction the line runs
  // in. It draws into a fresh batch on each call, so changes to the text or its object show up in
  // the next call.
  auto across = [&] {
    WorldBatch batch;
    AppendWorldText(world.scene, font, view, batch);
    float lo = 1e9f, hi = -1e9f;
    for (const WorldVertex& v : batch.vertices) {
      lo = std::min(lo, glm::dot(v.position, view.right));
      hi = std::max(hi, glm::dot(v.position, view.right));
    }
    return hi - lo;
  };
  const float natural = across();
  // Makes sure the 1.2 limit set below really is narrower than the line; otherwise the shrinking
  // checks would pass without any shrinking.
  ASSERT_GT(natural, 1.5f);

  text.maxWidth = natural * 2.f;
  EXPECT_NEAR(across(), natural, 1e-4f) << "a line that fits keeps its size";
  text.maxWidth = 1.2f;
  EXPECT_LE(across(), 1.2f + 1e-4f);
  EXPECT_GT(across(), 1.0f) << "shrunk just enough";
  // maxWidth is in the object's own units: 1.2 at scale 2 allows 2.4 world units. Unlimited, the
  // line would now be over 3 units wide, so the limit still has to act.
  gate.transform().SetLocalScale(glm::vec3(2.f));
  EXPECT_LE(across(), 2.4f + 1e-4f) << "the limit scales with the object";
}

// Compares the view's axes with what the projection does to them. Each point is one unit off a
// spot 10 units ahead of the eye, well inside the view, so a flipped axis or a mirrored projection
// would turn a comparison round.
TEST_F(WorldBatchTest, ViewFromMatricesMatchesTheDrawnScreen) {
  const WorldView view = SceneView(world.scene, 540, 960);
  EXPECT_NEAR(glm::distance(view.eye, camera->transform().position()), 0.f, 1e-4f);
  const glm::vec3 ahead = view.eye + camera->transform().forward() * 10.f;
  EXPECT_GT(Screen(view, ahead + view.right).x, Screen(view, ahead).x) << "right is screen right";
  EXPECT_GT(Screen(view, ahead + view.up).y, Screen(view, ahead).y) << "up is screen up";
  EXPECT_GT(Screen(view, ahead + glm::vec3(1.f, 0.f, 0.f)).x, Screen(view, ahead).x) << "world +x shows on the right";
}

TEST_F(WorldBatchTest, ViewForwardIsWhereTheCameraLooks) {
  const WorldView view = SceneView(world.scene, 540, 960);
  EXPECT_NEAR(glm::distance(view.forward, camera->transform().forward()), 0.f, 1e-4f);
}

// One point to fade and the range its result must fall in. Equal bounds ask for an exact 0 or 1;
// 0.05 to 0.95 asks for a value clearly part-way, without fixing the shape of the curve.
struct FadeCase {
  const char* name;
  float depth;     // along the view direction, from the eye
  float em;        // world units
  float lifetime;  // seconds, 0 = for good
  float age;
  float low, high;  // the fade expected, inclusive
};

// Adds the parameter to the same fixture, so these cases also use its camera and are skipped with
// the rest when the font can't be loaded.
class WorldTextFades : public WorldBatchTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(WorldTextFades, FadeFollowsDistanceScreenShareAndAge) {
  const FadeCase& c = GetParam();
  const WorldView view = SceneView(world.scene, 540, 960);
  // The shift to the right is perpendicular to the view direction, so the depth stays exactly
  // c.depth while the point is off the screen's centre. As for size, an em of 1.5 at depth 6
  // covers 0.866 x 1.5 / 6 = 0.22 of the height and must vanish; 0.9 at depth 9 covers 0.087 and
  // is part-way; 1.5 at depth 30 covers 0.043 and is drawn in full.
  const float fade =
      WorldTextFade(view, view.eye + view.forward * c.depth + view.right * 0.3f, c.em, c.lifetime, c.age);
  EXPECT_GE(fade, c.low) << c.name;
  EXPECT_LE(fade, c.high) << c.name;
}

// The camera's 60-degree view: an em of 1 at depth d covers 0.866 / d of the screen height.
INSTANTIATE_TEST_SUITE_P(
    WorldBatch, WorldTextFades,
    ::testing::Values(FadeCase{"gate label down the track", 20.f, 0.6f, 0.f, 0.f, 1.f, 1.f},
                      FadeCase{"behind the camera", -3.f, 0.6f, 0.f, 0.f, 0.f, 0.f},
                      FadeCase{"at the lens", 0.3f, 0.05f, 0.f, 0.f, 0.f, 0.f},
                      FadeCase{"fading in past the near cull", 1.2f, 0.05f, 0.f, 0.f, 0.05f, 0.95f},
                      FadeCase{"close and big enough to fill the view", 6.f, 1.5f, 0.f, 0.f, 0.f, 0.f},
                      FadeCase{"growing towards the camera", 9.f, 0.9f, 0.f, 0.f, 0.05f, 0.95f},
                      FadeCase{"the same far away", 30.f, 1.5f, 0.f, 0.f, 1.f, 1.f},
                      FadeCase{"into the haze", 40.f, 1.5f, 0.f, 0.f, 0.05f, 0.95f},
                      FadeCase{"past the haze", 50.f, 1.5f, 0.f, 0.f, 0.f, 0.f},
                      FadeCase{"shot label just fired", 8.f, 0.35f, 0.35f, 0.f, 1.f, 1.f},
                      FadeCase{"shot label before its fade", 8.f, 0.35f, 0.35f, 0.2f, 1.f, 1.f},
                      FadeCase{"shot label fading", 8.f, 0.35f, 0.35f, 0.3f, 0.05f, 0.95f},
                      FadeCase{"shot label spent", 8.f, 0.35f, 0.35f, 0.36f, 0.f, 0.f}));

TEST_F(WorldBatchTest, TextNearTheCameraIsLeftOutOrDrawnFainter) {
  GameObject& label = world.scene.CreateObject("runwayLabel");
  TextMesh& text = label.AddComponent<TextMesh>("2", 0.15f);
  const WorldView view = SceneView(world.scene, 540, 960);
  // Puts the label on the view axis at the given depth and returns the alpha it is drawn with.
  // Text that has faded out adds no vertices, so an empty batch reads as 0.
  auto alphaAt = [&](float depth) {
    label.transform().SetPosition(view.eye + view.forward * depth);
    WorldBatch batch;
    AppendWorldText(world.scene, font, view, batch);
    return batch.vertices.empty() ? 0.f : batch.vertices.front().color.a;
  };
  // The em is 0.15 x 10 = 1.5 units. It covers about 0.046 of the screen height at 28 units, 0.32
  // at 4 and 0.09 at 14, which gives the full, absent and part-way results.
  EXPECT_EQ(alphaAt(28.f), 1.f);
  EXPECT_EQ(alphaAt(4.f), 0.f) << "a 1.5-unit em 4 units away would fill a third of the screen";
  const float between = alphaAt(14.f);
  EXPECT_GT(between, 0.f);
  EXPECT_LT(between, 1.f);
  text.color.a = 0.5f;
  EXPECT_NEAR(alphaAt(14.f), between * 0.5f, 1e-5f) << "the fade multiplies the text's own alpha";
}

TEST_F(WorldBatchTest, TextPrintedOnAFaceGoesAsTheFaceTurnsAway) {
  GameObject& door = world.scene.CreateObject("door");
  door.transform().SetPosition({-1.f, 1.f, 10.f});
  TextMesh& text = door.AddComponent<TextMesh>("50", 0.1f);
  text.printedOnFace = true;
  const WorldView view = SceneView(world.scene, 540, 960);
  // Turns the door about its vertical axis and reads the alpha of the first vertex, with 0
  // standing for nothing drawn.
  auto drawnAlpha = [&](float doorDegrees) {
    door.transform().SetLocalEulerAngles({0.f, doorDegrees, 0.f});
    WorldBatch batch;
    AppendWorldText(world.scene, font, view, batch);
    return batch.vertices.empty() ? 0.f : batch.vertices.front().color.a;
  };
  EXPECT_EQ(drawnAlpha(0.f), 1.f) << "closed: its -z face looks at the camera";
  // The eye is one unit to the side of the door, so at one of the two quarter turns the face still
  // points about 3 degrees towards it. The text has to be gone in both, which means the fade ends
  // a little before the face is edge-on.
  EXPECT_EQ(drawnAlpha(90.f), 0.f) << "swung open";
  EXPECT_EQ(drawnAlpha(-90.f), 0.f);
  EXPECT_EQ(drawnAlpha(180.f), 0.f) << "seen from behind";
  const float swinging = drawnAlpha(70.f);
  EXPECT_GT(swinging, 0.f);
  EXPECT_LT(swinging, 1.f);
  text.printedOnFace = false;
  EXPECT_EQ(drawnAlpha(90.f), 1.f) << "a floating label faces the camera whatever its object does";
}

TEST_F(WorldBatchTest, TextAgesCountFromEachAppearanceAndFadeTheText) {
  GameObject& shot = world.scene.CreateObject("shot");
  shot.transform().SetPosition({0.f, 1.f, 6.f});
  GameObject& label = world.scene.CreateObject("text", &shot.transform());
  // The third argument is the lifetime, 0.3 seconds.
  TextMesh& text = label.AddComponent<TextMesh>("+1", 0.035f, 0.3f);
  GameObject& gate = world.scene.CreateObject("gate");
  gate.transform().SetPosition({1.f, 1.f, 10.f});
  gate.AddComponent<TextMesh>("+10", 0.06f);  // no lifetime: never aged
  const WorldView view = SceneView(world.scene, 540, 960);

  TextAges ages;
  ages.Step(world.scene, 0.1f);
  // Only the text with a lifetime gets an entry; the gate's label is not tracked.
  EXPECT_EQ(ages.size(), 1u);
  EXPECT_EQ(ages.AgeOf(text), 0.f) << "appearing is age 0, whatever the step";
  ages.Step(world.scene, 0.1f);
  ages.Step(world.scene, 0.1f);
  EXPECT_NEAR(ages.AgeOf(text), 0.2f, 1e-6f);
  WorldBatch batch;
  AppendWorldText(world.scene, font, view, batch, &ages);
  // Two glyphs of "+1" and three of "+10". At age 0.2 the shot's label is still within its 0.3
  // seconds.
  EXPECT_EQ(batch.vertices.size(), 5u * 4u) << "both texts show";
  ages.Step(world.scene, 0.15f);  // 0.35: past its lifetime
  batch.Clear();
  AppendWorldText(world.scene, font, view, batch, &ages);
  EXPECT_EQ(batch.vertices.size(), 3u * 4u) << "only the gate's";

  // Pooled away for a frame and back: a fresh appearance.
  shot.SetActive(false);
  // A step drops the entry of a text that is no longer active. Without that the label would come
  // back at age 0.35 or more and never be seen again.
  ages.Step(world.scene, 0.02f);
  EXPECT_EQ(ages.size(), 0u);
  shot.SetActive(true);
  ages.Step(world.scene, 0.02f);
  EXPECT_EQ(ages.AgeOf(text), 0.f);
  batch.Clear();
  AppendWorldText(world.scene, font, view, batch, &ages);
  EXPECT_EQ(batch.vertices.size(), 5u * 4u);
}

TEST_F(WorldBatchTest, ParticlesAreOneQuadEach) {
  GameObject& o = world.scene.CreateObject("pop");
  auto& system = o.AddComponent<ParticleSystem>();
  system.main = ParticlePresetSettings(ParticlePreset::Confetti);
  system.Play();
  ParticleSimulation sim;
  // Particles come from the simulation's step and not from Play. The preset has to emit during
  // this first step, because the last check reads the first vertex.
  sim.Step(world.scene, 1.f / 60.f);
  WorldBatch batch;
  AppendParticles(sim, SceneView(world.scene, 540, 960), batch);
  EXPECT_EQ(batch.vertices.size(), 4u * static_cast<size_t>(sim.liveParticles()));
  // The shape kind travels to the shader as a float in params.x, so it is compared as one.
  EXPECT_EQ(batch.vertices[0].params.x, static_cast<float>(static_cast<int>(WorldShapeKind::Confetti)));
}

}  // namespace
}  // namespace engine
