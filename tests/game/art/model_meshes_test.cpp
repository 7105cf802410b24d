// Models: each is a closed, outward-facing mesh of a modest size that fills the box it was
// asked for, the pipe leaves room for its rider, and the templates share one mesh per model
// (so they instance) while their colliders stay as they were. The dead zone's warning lies on
// the road's side of the volume, whichever side of the road the volume is.
#include "art/model_meshes.h"

#include "art/enemy_extra_templates.h"
#include "art/finish_templates.h"
#include "art/gate_templates.h"
#include "art/player_templates.h"
#include "art/prop_templates.h"

#include "tests/game/art/mesh_checks.h"
#include "tests/game/fixture.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using art::testing::OpenOrTangledEdges;
using art::testing::SignedVolume;
using art::testing::Triangles;
using art::testing::WindingAgainstNormals;

// Tests the generated meshes twice over: straight from their maker functions, and as they arrive
// in the scene through the registered templates. Models that a single box describes go through one
// parameterised test, fed by a table of makers, expected bounds and budgets. Pets, the pipe and
// the flat outlines need checks of their own, so they have separate tests. The template tests
// share a fixture that registers the templates first, then instantiate by name and find parts by
// child name. Equal mesh pointers, not equal contents, are what those tests take as proof of
// sharing.
struct ModelCase {
  std::string name;
  // Held as a function so that the mesh is built inside the test body, where a failure is reported
  // under the model's name.
  std::function<art::MeshPtr()> make;
  glm::vec3 boundsMin, boundsMax;  // the space the model was asked to fill
  // Applied to each of the six bounds separately, in both directions: with 0.04, an expected 0.54
  // accepts 0.50 to 0.58.
  float tolerance;                 // how far a round part may fall short of (or stand past) it
  int triangleBudget;
};

// These sizes have static storage, so the lambdas in the table can use them without a capture.
// Where a model is centred, the expected bounds come from the same constant: kTrampoline gives
// plus and minus (0.75, 0.1, 0.8).
const glm::vec3 kPad{1.2f, 0.15f, 1.2f};
const glm::vec3 kTrampoline{1.5f, 0.2f, 1.6f};
const glm::vec3 kStrip{1.2f, 0.08f, 1.f};
const glm::vec3 kMortarBase{1.2f, 0.6f, 1.2f};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ModelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class Models : public ::testing::TestWithParam<ModelCase> {};

// The two assertions come first because everything after them dereferences the mesh or needs
// triangles to measure. The rest are expectations, so one run reports every property a model
// breaks.
TEST_P(Models, AreClosedOutwardModestAndFillTheirBox) {
  const ModelCase& c = GetParam();
  const art::MeshPtr mesh = c.make();
  ASSERT_NE(mesh, nullptr);
  ASSERT_FALSE(mesh->indices.empty());
  EXPECT_EQ(OpenOrTangledEdges(*mesh), 0) << "every part a closed surface";
  EXPECT_EQ(WindingAgainstNormals(*mesh), 0);
  // A mesh turned wholly inside out can still agree with its own normals, so the sign of the
  // volume is what tells outward from inward.
  EXPECT_GT(SignedVolume(*mesh), 0.f) << "faces outward";
  EXPECT_LE(Triangles(*mesh), c.triangleBudget);
  const glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
  // Both ends of each axis are compared, not just the size, so a model of the right size with a
  // shifted origin fails too.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.boundsMin[k], c.tolerance) << "axis " << k;
    EXPECT_NEAR(hi[k], c.boundsMax[k], c.tolerance) << "axis " << k;
  }
}

// The expected boxes also fix each model's origin: the trampoline and mortar base are centred on
// zero, while the strips and the spring pad start at y 0. The last lambda turns the case name into
// the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ModelMeshes, Models,
                         ::testing::Values(ModelCase{"rollBall", [] { return art::RollBallMesh(); },
                                                     glm::vec3(-art::kRollBallRadius), glm::vec3(art::kRollBallRadius),
                                                     0.01f, 800},
                                           ModelCase{"rollBallBands", [] { return art::RollBallBandsMesh(); },
                                                     glm::vec3(-0.54f), glm::vec3(0.54f), 0.04f, 800},
                                           ModelCase{"chestKey",
                                                     [] { return art::ChestKeyMesh(); },
                                                     {-0.23f, 0.055f, -0.06f},
                                                     {0.23f, art::kChestKeyHeight, 0.06f},
                                                     0.03f,
                                                     1200},
                                           ModelCase{"petStand",
                                                     [] { return art::PetStandMesh(); },
                                                     {-0.345f, -0.05f, -0.345f},
                                                     {0.345f, 0.f, 0.345f},
                                                     0.01f,
                                                     600},
                                           ModelCase{"mortarBase", [] { return art::MortarBaseMesh(kMortarBase); },
                                                     kMortarBase * -0.5f, kMortarBase * 0.5f, 0.05f, 1000},
                                           ModelCase{"springPad",
                                                     [] { return art::SpringPadMesh(kPad); },
                                                     {-0.6f, 0.f, -0.6f},
                                                     {0.6f, 0.27f, 0.6f},
                                                     0.03f,
                                                     1500},
                                           ModelCase{"trampoline", [] { return art::TrampolineMesh(kTrampoline); },
                                                     kTrampoline * -0.5f, kTrampoline * 0.5f, 0.01f, 1500},
                                           ModelCase{"landingMat",
                                                     [] {
                                                       // A mat 0.1 thick centred on zero would end at y
                                                       // 0.05. The expected top is 0.06, so with the
                                                       // tolerance it may lie between 0.05 and 0.07.
                                                       return art::LandingMatMesh({1.5f, 0.1f, 2.f});
                                                     },
                                                     {-0.75f, -0.05f, -1.f},
                                                     {0.75f, 0.06f, 1.f},
                                                     0.01f,
                                                     1200},
                                           ModelCase{"speedStrip",
                                                     [] { return art::SpeedStripMesh(kStrip); },
                                                     {-0.6f, 0.f, -0.5f},
                                                     {0.6f, 0.08f, 0.5f},
                                                     0.01f,
                                                     600},
                                           ModelCase{"warningStrip",
                                                     [] { return art::WarningStripMesh(0.6f, 40.f); },
                                                     {-0.3f, 0.f, -20.f},
                                                     {0.3f, 0.04f, 20.f},
                                                     0.01f,
                                                     1200},
                                           ModelCase{"clubBadge",
                                                     [] { return art::ClubBadgeMesh(0.7f); },
                                                     {-0.3f, -0.35f, -0.1f},
                                                     {0.3f, 0.35f, 0.05f},
                                                     0.03f,
                                                     800}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

TEST(ModelMeshes, PetsAreDistinctRoundAndSmall) {
  for (int i = 0; i < art::kPetLooks; ++i) {
    // The reference is used after the call's own pointer may be gone, so PetMesh has to keep its
    // meshes alive itself.
    const engine::Mesh& pet = *art::PetMesh(i);
    EXPECT_EQ(OpenOrTangledEdges(pet), 0) << "pet " << i;
    EXPECT_EQ(WindingAgainstNormals(pet), 0) << "pet " << i;
    EXPECT_LE(Triangles(pet), 1500) << "pet " << i;
    // About the size of the box it replaces (0.3 × 0.25 × 0.35), ears and wings aside.
    const glm::vec3 size = pet.boundsMax() - pet.boundsMin();
    EXPECT_GT(size.x, 0.3f);
    EXPECT_LT(size.x, 0.5f);
    EXPECT_LT(size.y, 0.5f);
    EXPECT_LT(size.z, 0.45f);
    // Half of the 0.35 long box is 0.175, so this asks the face to reach about as far forward as
    // the box did.
    EXPECT_GT(pet.boundsMax().z, 0.17f) << "eyes and beak look ahead (+z)";
    // Compares pointers: two looks must not hand out the same mesh object.
    for (int j = 0; j < i; ++j) EXPECT_NE(art::PetMesh(i), art::PetMesh(j));
  }
  // Wrapping has to work below zero as well. In C++ the remainder of -1 is -1, so a bare % would
  // not give the last look.
  EXPECT_EQ(art::PetMesh(art::kPetLooks + 1), art::PetMesh(1)) << "indices past the looks wrap";
  EXPECT_EQ(art::PetMesh(-1), art::PetMesh(art::kPetLooks - 1));
}

// The path runs from its low z end to its high z end, and the checks rely on that: front() is
// matched with the pipe's smallest z and back() with its largest.
TEST(ModelMeshes, ThePipeLeavesRoomForItsRiderAndSitsOnTheRoad) {
  const std::vector<glm::vec3> path{std::begin(art::kPipePath), std::end(art::kPipePath)};
  const art::MeshPtr pipe = art::PipeMesh(path);
  EXPECT_EQ(OpenOrTangledEdges(*pipe), 0);
  EXPECT_EQ(WindingAgainstNormals(*pipe), 0);
  EXPECT_LE(Triangles(*pipe), 4000);
  EXPECT_NEAR(pipe->boundsMin().y, 0.f, 0.15f) << "its mouths rest on the road, a little sunk";
  // Each mouth must reach more than half a unit past its end of the path.
  EXPECT_LT(pipe->boundsMin().z, path.front().z - 0.5f) << "the mouth is ahead of the entrance";
  EXPECT_GT(pipe->boundsMax().z, path.back().z + 0.5f);
  // A number running on the road (about 1.2 tall, 0.6 wide) fits through either mouth: no
  // part of the tube or its rims stands in that box between each mouth and the path's end.
  for (const float outward : {-1.f, 1.f}) {
    // An outward of -1 selects the low z end and 1 the high z end, so one loop body serves both
    // mouths.
    const glm::vec3 end = outward < 0.f ? path.front() : path.back();
    const float road = end.y - 0.5f;  // the path's ends are half a unit over the road
    const float mouthZ = outward < 0.f ? pipe->boundsMin().z : pipe->boundsMax().z;
    int inTheWay = 0;
    for (const engine::Vertex& v : pipe->vertices) {
      const glm::vec3 p = v.position;
      // Multiplying by outward makes the distance positive inside the pipe at both ends. For a low
      // mouth at z -2, a vertex at -1.5 gives (-2 + 1.5) * -1 = 0.5.
      const float fromMouth = (mouthZ - p.z) * outward;  // 0 at the mouth, growing inward
      // The box is 0.3 to each side of the path's end and covers the first 0.6 of the tube. It
      // starts 0.15 above the road so that the tube's own floor is not counted as an obstacle.
      // With a path end at y 0.5, it spans y 0.15 to 1.2.
      if (std::abs(p.x - end.x) < 0.3f && p.y > road + 0.15f && p.y < road + 1.2f && fromMouth < 0.6f) ++inTheWay;
    }
    EXPECT_EQ(inTheWay, 0) << "the mouth by path point z " << end.z;
  }
}

TEST(ModelMeshes, OutlinesAreTheShapesAsked) {
  // With a radius of half the side, the straight edges shrink to nothing and the corner arcs meet
  // end to end. That is the case where neighbouring arcs could repeat a point.
  const art::Contour circle = art::RoundedRectOutline(glm::vec2(1.f), 0.5f, 8);
  for (const glm::vec2 p : circle)
    EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f) << "a square with round corners of half its side";
  // The modulo also compares the last point with the first, since the contour closes on itself
  // without repeating its start.
  for (std::size_t i = 0; i < circle.size(); ++i)
    EXPECT_GT(glm::distance(circle[i], circle[(i + 1) % circle.size()]), 1e-4f) << "no repeated points";
  const art::Contour rect = art::RoundedRectOutline({2.f, 1.f}, 0.1f, 3);
  // Each rounded corner loses r² - πr²/4, so four lose (4 - π)r². With r 0.1 that is about 0.0086,
  // leaving 1.9914 of the 2 by 1 rectangle. The expected value is positive, so the outline must
  // also run counter-clockwise.
  EXPECT_NEAR(art::SignedArea(rect), 2.f - (4.f - 3.14159265f) * 0.01f, 0.01f);

  const art::Contour shield = art::ShieldOutline(1.f);
  // Each starts at the opposite extreme, so the shield's own points replace both values.
  float top = -1.f, bottom = 1.f;
  for (const glm::vec2 p : shield) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  EXPECT_NEAR(top - bottom, 1.f, 1e-5f);
  // The absolute value leaves the shield's winding direction open.
  EXPECT_GT(std::abs(art::SignedArea(shield)), 0.4f);
  // Five tips and five inner corners.
  EXPECT_EQ(art::StarOutline(1.f, 0.4f, 5).size(), 10u);
  EXPECT_FALSE(art::Triangulate({art::ChevronOutline(1.f, 0.6f, 0.2f)}).indices.empty());
}

// --- templates ---

class ModelTemplates : public Kavrin::Testing::GameFixture {
 protected:
  // GoogleTest builds a new fixture for each test, so each one registers the templates into its
  // own scene. The base class is constructed first, which is why world can be used here.
  ModelTemplates() {
    art::RegisterPlayerTemplates(world.scene);
    art::RegisterGateTemplates(world.scene);
    art::RegisterPropTemplates(world.scene);
    art::RegisterEnemyExtraTemplates(world.scene);
    art::RegisterFinishTemplates(world.scene);
  }

  // The name must belong to a registered template, because the result is dereferenced.
  engine::GameObject& Make(const std::string& name) {
    engine::GameObject* object = world.scene.Instantiate(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // Returns the first renderer whose object has this name, or null when there is none, so a caller
  // can assert with the template and part in its message.
  static const engine::MeshRenderer* RendererOf(engine::GameObject& root, const std::string& child) {
    for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
      if (r->gameObject().name() == child) return r;
    return nullptr;
  }
};

TEST_F(ModelTemplates, EqualObjectsShareOneMeshSoTheyInstance) {
  const std::pair<const char*, const char*> kParts[] = {{"Pipe", "tube"},
                                                        {"InGameJumper", "pad"},
                                                        {"JumperPlatform", "pad"},
                                                        {"JumperPlatform", "targetPlatform"},
                                                        {"Mortar", "base"},
                                                        {"Mortar", "barrel"},
                                                        {"Mortar", "bottom"},
                                                        {"VelocityChanger", "strip"},
                                                        {"Deadzone", "warningStrip"},
                                                        {"JumperGate", "Trambolin"},
                                                        {"BlockCombo", "clubBadge"},
                                                        {"Pet0", "model"},
                                                        {"Player", "ruloMesh"},
                                                        {"Player", "ruloBands"}};
  for (const auto& [name, part] : kParts) {
    engine::GameObject& first = Make(name);
    engine::GameObject& second = Make(name);
    const engine::MeshRenderer* a = RendererOf(first, part);
    const engine::MeshRenderer* b = RendererOf(second, part);
    ASSERT_NE(a, nullptr) << name << " / " << part;
    ASSERT_NE(b, nullptr) << name << " / " << part;
    // The same pointer is required; two identical copies of a mesh would fail.
    EXPECT_EQ(a->mesh, b->mesh) << name << " / " << part;
    // A plain box has 6 faces of 2 triangles, which is 36 indices.
    EXPECT_GT(a->mesh->indices.size(), 36u) << name << " / " << part << " is more than a box";
  }
}

TEST_F(ModelTemplates, TheRollBallIsSeeThroughAndRestsOnTheRoad) {
  engine::GameObject& player = Make("Player");
  const engine::MeshRenderer* shell = RendererOf(player, "ruloMesh");
  ASSERT_NE(shell, nullptr);
  EXPECT_LT(shell->tint.a, 1.f) << "drawn in the transparent pass";
  EXPECT_FLOAT_EQ(RendererOf(player, "ruloBands")->tint.a, 1.f);
  // The height is set on the shell's parent. A centre lifted by exactly one radius puts the ball's
  // lowest point at that parent's local zero.
  const engine::Transform& ball = shell->transform().parent()->gameObject().transform();
  EXPECT_NEAR(ball.localPosition().y - art::kRollBallRadius, 0.f, 1e-5f);
}

TEST_F(ModelTemplates, TheDeadZoneWarningLiesOnTheRoadsSide) {
  engine::GameObject& right = Make("Deadzone");
  right.transform().SetLocalPosition({12.f, 0.f, 30.f});
  engine::GameObject& left = Make("Deadzone");
  left.transform().SetLocalPosition({-12.f, 0.f, 30.f});
  // Both zones are moved before the frame runs, so whatever places the strip by the zone's side
  // sees the final positions.
  world.Frame(1.0 / 60.0);
  for (engine::GameObject* zone : {&right, &left}) {
    const float side = zone->transform().position().x > 0.f ? 1.f : -1.f;
    engine::Transform* strip = nullptr;
    for (int i = 0; i < zone->transform().childCount(); ++i)
      if (zone->transform().GetChild(i)->gameObject().name() == "warningStrip") strip = zone->transform().GetChild(i);
    ASSERT_NE(strip, nullptr);
    // Multiplying by the side mirrors the left zone onto the right, so one pair of limits serves
    // both. A strip across the road from its zone would come out negative and fail.
    const float x = strip->position().x * side;
    EXPECT_GT(x, art::kTrackWidth * 0.5f) << "beside the road, not on it";
    EXPECT_LT(x, art::kTrackWidth) << "next to the road, not out in the field";
    EXPECT_LT(strip->position().y, 0.f) << "down on the grass";
  }
  // The volume itself is unchanged: 20 wide and 40 long, 3 under the road.
  const auto* volume = right.GetComponent<engine::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->size(), glm::vec3(20.f, 1.f, 40.f));
  EXPECT_TRUE(volume->isTrigger());
}

}  // namespace
