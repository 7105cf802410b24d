// MeshMaterials and gate materials reach the engine renderer: the material a game sets by
// name is the one drawn, its colour stays this renderer's own and is never applied twice.
#include "player/mesh_materials.h"
#include "level_objects/gates/gate_materials.h"
#include "tests/game/fixture.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace Kavrin::Testing {
namespace {

using Scripts::Main::MeshMaterials;

// These tests put a mesh renderer and a list of named materials with colours on a scene object,
// let frames pass and check which material the renderer draws. The constructor registers one gold
// material in the shared library; comparing pointers with it tells the shared material from a
// renderer's own copy. Changes made through the component are read after a step, those made
// through the gate helpers at once.
class MeshMaterialsTest : public GameFixture {
 protected:
  MeshMaterialsTest() {
    library_ = engine::SharedMaterials().Register({.name = "Test/Gold", .color = {1.f, 0.8f, 0.f, 1.f}});
  }
  engine::MeshRenderer& Renderer(std::vector<MeshMaterials::Material> list) {
    engine::GameObject& o = world.scene.CreateObject("piece");
    auto& r = o.AddComponent<engine::MeshRenderer>();
    // The renderer is added first here; the late-renderer test covers the opposite order. The
    // reference r must stay valid while this second component is added.
    o.AddComponent<MeshMaterials>(std::move(list));
    return r;
  }
  engine::MaterialPtr library_;
};

TEST_F(MeshMaterialsTest, TheNamedLibraryMaterialDrawsAndASwapShowsNextFrame) {
  // White at full alpha counts as no tint, so no copy is needed.
  engine::MeshRenderer& r = Renderer({{"Test/Gold", glm::vec4(1.f)}});
  Step(1);
  EXPECT_EQ(r.drawnMaterial(), library_.get()) << "untinted: the shared material itself";

  // The lookup must replace the gold drawn in the previous frame with null, not keep the last
  // material that was found.
  r.gameObject().GetComponent<MeshMaterials>()->SetSharedMaterial("Not/Registered");
  Step(1);
  EXPECT_EQ(r.drawnMaterial(), nullptr) << "a name art never registered draws the default look";
}

TEST_F(MeshMaterialsTest, AColourMakesAnOwnTintedCopyAndAFadeIsSeeThrough) {
  engine::MeshRenderer& r = Renderer({{"Test/Gold", glm::vec4(1.f, 1.f, 1.f, 0.f)}});
  auto* materials = r.gameObject().GetComponent<MeshMaterials>();
  Step(1);
  ASSERT_NE(r.drawnMaterial(), nullptr);
  EXPECT_NE(r.drawnMaterial(), library_.get());
  EXPECT_TRUE(r.drawnMaterial()->transparent);
  EXPECT_FLOAT_EQ(r.drawnMaterial()->color.a, 0.f);
  // Gold multiplied by this colour would be (1, 0.8, 0, 0). Expecting (1, 1, 1, 0) shows that the
  // colour replaces the library's and is not mixed with it.
  EXPECT_EQ(r.drawnMaterial()->color, glm::vec4(1.f, 1.f, 1.f, 0.f)) << "the colour is this renderer's _Color";

  materials->SetColour({1.f, 1.f, 1.f, 0.5f});  // what the crack fade-in tween writes
  Step(1);
  // The new alpha replaces the old one: multiplying into the copy would leave 0 × 0.5 = 0 and the
  // fade would never show.
  EXPECT_FLOAT_EQ(r.drawnMaterial()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(library_->color.a, 1.f) << "the shared material is untouched";
}

TEST_F(MeshMaterialsTest, ANewCopyIsMadeOnlyWhenANameOrColourChanges) {
  engine::MeshRenderer& r = Renderer({{"Test/Gold", glm::vec4(1.f, 0.f, 0.f, 1.f)}});
  auto* materials = r.gameObject().GetComponent<MeshMaterials>();
  Step(1);
  const engine::Material* first = r.drawnMaterial();
  // Without this check a null here would equal a null later, and the comparisons below would pass
  // with nothing drawn.
  ASSERT_NE(first, nullptr);
  Step(3);
  EXPECT_EQ(r.drawnMaterial(), first) << "quiet frames keep the copy";
  materials->SetColour({1.f, 0.f, 0.f, 1.f});
  materials->SetSharedMaterial("Test/Gold");
  Step(1);
  EXPECT_EQ(r.drawnMaterial(), first) << "writing the same values is no change";
  materials->SetColour({0.f, 1.f, 0.f, 1.f});
  Step(1);
  ASSERT_NE(r.drawnMaterial(), nullptr);
  EXPECT_EQ(r.drawnMaterial()->color, glm::vec4(0.f, 1.f, 0.f, 1.f));
}

TEST_F(MeshMaterialsTest, ARendererAddedLaterStillGetsTheList) {
  engine::GameObject& o = world.scene.CreateObject("late");
  o.AddComponent<MeshMaterials>(std::vector<MeshMaterials::Material>{{"Test/Gold", glm::vec4(1.f)}});
  Step(2);  // nothing to put it on yet
  auto& r = o.AddComponent<engine::MeshRenderer>();
  // One frame is enough, so the component has to keep looking for a renderer after frames in which
  // it found none.
  Step(1);
  EXPECT_EQ(r.drawnMaterial(), library_.get());
}

TEST_F(MeshMaterialsTest, GateMaterialsColourOnlyTheirOwnRenderer) {
  engine::MeshRenderer& a = Renderer({{std::string(GateMaterials::Green), glm::vec4(1.f)}});
  engine::MeshRenderer& b = Renderer({{std::string(GateMaterials::Green), glm::vec4(1.f)}});
  // Both renderers start from the same named material, so red spilling over from a would show on
  // b.
  SetMaterial(a, GateMaterials::Red);
  SetMaterial(b, GateMaterials::Green);
  ASSERT_NE(a.drawnMaterial(), nullptr) << "shown at once, not only after the next frame";
  EXPECT_EQ(a.drawnMaterial()->color, LoadMaterial(GateMaterials::Red)->color);
  EXPECT_EQ(b.drawnMaterial()->color, LoadMaterial(GateMaterials::Green)->color);
  EXPECT_TRUE(a.drawnMaterial()->transparent) << "the panels are see-through";
  EXPECT_TRUE(HasMaterial(a, GateMaterials::Red));
  // The colour already sits in the drawn material, so the tint has to stay white.
  EXPECT_EQ(a.tint, glm::vec4(1.f)) << "the colour is not applied twice";

  // A renderer without MeshMaterials takes the colour as its tint.
  engine::MeshRenderer& plain = world.scene.CreateObject("plain").AddComponent<engine::MeshRenderer>();
  SetMaterial(plain, GateMaterials::Orange);
  EXPECT_EQ(plain.tint, LoadMaterial(GateMaterials::Orange)->color);
  EXPECT_TRUE(HasMaterial(plain, GateMaterials::Orange));
}

}  // namespace
}  // namespace Kavrin::Testing
