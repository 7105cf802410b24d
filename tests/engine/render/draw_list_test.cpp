// Batching and ordering of the frame's draw list.
#include "engine/render/draw_list.h"
#include "engine/render/lighting.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Builds small scenes of mesh renderers and blob shadows and checks what BuildDrawList makes of
// them: how instances group into batches, in which order batches and instances stand, and what is
// left out. Tests place their objects first, adjust the returned component, and only then build
// the list. The fixture's Build looks along +z from z = -10, so in these scenes a larger z is
// farther away. The two meshes are held by shared pointer, so renderers given the same one can
// join a batch.
class MeshDrawList : public ::testing::Test {
 protected:
  // A null material leaves sharedMaterials as the component made it, which the tests use for the
  // default look. The renderer is returned by reference so that a test can still set its tint,
  // enabled flag or own material copy before the list is built.
  MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, glm::vec3 at, MaterialPtr material = nullptr) {
    GameObject& object = world_.scene.CreateObject("item");
    object.transform().SetLocalPosition(at);
    auto& r = object.AddComponent<MeshRenderer>(std::move(mesh));
    if (material) r.sharedMaterials = {material};
    return r;
  }
  DrawList Build() { return BuildDrawList(world_.scene, glm::vec3(0.f, 0.f, -10.f), glm::vec3(0.f, 0.f, 1.f)); }

  World world_;
  std::shared_ptr<const Mesh> box_ = std::make_shared<Mesh>(MakeBox(glm::vec3(1.f), glm::vec4(1.f)));
  std::shared_ptr<const Mesh> slab_ = std::make_shared<Mesh>(MakeBox({2.f, 0.1f, 2.f}, glm::vec4(1.f)));
};

TEST_F(MeshDrawList, SameMeshAndStateBatchWhateverTheirColour) {
  auto lit = std::make_shared<Material>(Material{.name = "Lit"});
  auto unlit = std::make_shared<Material>(Material{.name = "Unlit", .shading = Material::Shading::Unlit});
  // These 30 boxes, the red copy, the tinted box without a material and the renamed copy make the
  // 33 instances expected below. The unlit box and the slab each need a batch of their own, which
  // gives 35 renderers in three batches.
  for (int i = 0; i < 30; ++i) Add(box_, {static_cast<float>(i), 0.f, 0.f}, lit);
  // Per-renderer copies differing only in colour still join the batch.
  Add(box_, {0.f, 2.f, 0.f}, lit).material().SetColor("_Color", {1, 0, 0, 1});
  Add(box_, {0.f, 3.f, 0.f}).tint = {0, 1, 0, 1};  // no material: the default, lit
  Add(box_, {0.f, 4.f, 0.f}, unlit);
  Add(slab_, {0.f, 5.f, 0.f}, lit);
  Add(box_, {0.f, 6.f, 0.f}, lit).material().name = "Copy";  // names do not change the look

  const DrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 3u) << "box lit, box unlit, slab lit";
  EXPECT_EQ(list.opaque[0].instances.size(), 33u);
  EXPECT_EQ(list.transparent.size(), 0u);
  EXPECT_EQ(list.renderers, 35);
  bool sawRed = false;
  for (const DrawInstance& i : list.opaque[0].instances) sawRed |= i.colour == glm::vec4(1, 0, 0, 1);
  EXPECT_TRUE(sawRed) << "the colour travels with the instance";
}

TEST_F(MeshDrawList, StatesThatChangeTheShaderSplitBatches) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to a plain function pointer, so each row can carry its own
    // change.
    void (*change)(Material&);
  };
  const Case cases[] = {
      {"texture", [](Material& m) { m.mainTexture = "Stripes"; }},
      {"texture offset",
       [](Material& m) {
         m.mainTexture = "Stripes";
         m.SetTextureOffset("_MainTex", {0.f, 0.5f});
       }},
      {"fill rate", [](Material& m) { m.SetFloat("_FillRate", 0.3f); }},
      {"unlit", [](Material& m) { m.shading = Material::Shading::Unlit; }},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps the previous case's changed renderer out of the count: the
    // two plain boxes share one batch and the changed one makes the second.
    World world;
    for (int i = 0; i < 2; ++i) world.scene.CreateObject("plain").AddComponent<MeshRenderer>(box_);
    // The plain renderers have no material, so they draw with the default look. Starting from a
    // default Material means that only the change can split the batch.
    Material changed;
    c.change(changed);
    auto& r = world.scene.CreateObject("changed").AddComponent<MeshRenderer>(box_);
    r.sharedMaterials = {std::make_shared<Material>(changed)};
    const DrawList list = BuildDrawList(world.scene, glm::vec3(0.f), glm::vec3(0, 0, 1));
    EXPECT_EQ(list.opaque.size(), 2u) << c.what;
  }
}

TEST_F(MeshDrawList, OpaqueGoesNearToFarSoTheDepthTestSparesHiddenPixels) {
  // The ground far ahead, a box batch with its nearest box at 4, a slab at 8: the nearest
  // batch first, each batch's instances near to far, the ground last.
  auto ground = std::make_shared<Mesh>(MakeBox({90.f, 0.1f, 2000.f}, glm::vec4(1.f)));
  // The ground is 2000 long and centred at z = 800, so it spans -200 to 1800 and passes the eye.
  // It is still expected last, so the order must not go by an object's nearest point.
  Add(ground, {0.f, -0.3f, 800.f});
  // The boxes go in at 30, 4 and 12, so that keeping the order of insertion could not pass for the
  // sorted 4, 12, 30.
  Add(box_, {0.f, 0.f, 30.f});
  Add(slab_, {0.f, 0.f, 8.f});
  Add(box_, {1.f, 0.f, 4.f});
  Add(box_, {2.f, 0.f, 12.f});

  const DrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 3u);
  EXPECT_EQ(list.opaque[0].mesh, box_);
  EXPECT_EQ(list.opaque[1].mesh, slab_);
  EXPECT_EQ(list.opaque[2].mesh, ground);
  const auto& boxes = list.opaque[0].instances;
  ASSERT_EQ(boxes.size(), 3u);
  // Column 3 of the model matrix holds the translation, so its z is the object's place in the
  // world.
  EXPECT_FLOAT_EQ(boxes[0].model[3].z, 4.f);
  EXPECT_FLOAT_EQ(boxes[1].model[3].z, 12.f);
  EXPECT_FLOAT_EQ(boxes[2].model[3].z, 30.f);
}

TEST_F(MeshDrawList, TransparentGoesFarToNearAndOnlyNeighboursMerge) {
  auto glass = std::make_shared<Material>(Material{.name = "Glass", .transparent = true, .color = {1, 1, 1, 0.5f}});
  Add(box_, {0.f, 0.f, 5.f}, glass);
  Add(slab_, {0.f, 0.f, 20.f}, glass);
  Add(box_, {0.f, 0.f, 30.f}, glass);
  Add(box_, {3.f, 0.f, 31.f}, glass);
  Add(box_, {0.f, 0.f, 10.f});                // opaque
  Add(box_, {0.f, 0.f, 12.f}).tint.a = 0.4f;  // a fading tint makes it see-through
  Add(box_, {0.f, 0.f, 14.f}).tint.a = 0.f;   // fully faded: not drawn at all

  const DrawList list = Build();
  // Of the seven renderers one is opaque, one is dropped as fully faded, and the other five share
  // the transparent batches.
  ASSERT_EQ(list.opaque.size(), 1u);
  // z 31 and 30 share mesh and state and stand next to each other in the order: one batch;
  // the slab at 20 keeps them apart from the boxes at 12 and 5 (a tinted box draws like glass).
  ASSERT_EQ(list.transparent.size(), 3u);
  // Each row holds the z of one batch's instances, far to near. A -1 marks a batch with a single
  // instance, and the size check below reads it that way.
  const float expected[3][2] = {{31.f, 30.f}, {20.f, -1.f}, {12.f, 5.f}};
  for (int b = 0; b < 3; ++b) {
    const auto& instances = list.transparent[b].instances;
    ASSERT_EQ(instances.size(), expected[b][1] < 0.f ? 1u : 2u) << "batch " << b;
    for (size_t i = 0; i < instances.size(); ++i)
      EXPECT_FLOAT_EQ(instances[i].model[3].z, expected[b][i]) << "batch " << b << " item " << i;
  }
  EXPECT_EQ(list.transparent[1].mesh, slab_);
}

TEST_F(MeshDrawList, DisabledEmptyAndInactiveRenderersAreSkipped) {
  Add(box_, glm::vec3(0.f)).SetEnabled(false);
  // The four renderers each miss one condition: enabled, a mesh with content, a mesh at all, an
  // active object. One that slipped through would raise the count above 0.
  Add(std::make_shared<Mesh>(), glm::vec3(0.f));
  Add(nullptr, glm::vec3(0.f));
  Add(box_, glm::vec3(0.f)).gameObject().SetActive(false);
  EXPECT_EQ(Build().renderers, 0);
}

TEST_F(MeshDrawList, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
  GameObject& low = world_.scene.CreateObject("low");
  low.transform().SetLocalPosition({1.f, 0.f, 4.f});
  auto& lowShadow = low.AddComponent<BlobShadow>();
  lowShadow.radius = 0.5f;
  GameObject& high = world_.scene.CreateObject("high");
  high.transform().SetLocalPosition({0.f, 2.f, 0.f});
  high.AddComponent<BlobShadow>();
  // At height 10 no shadow is listed at all, so three components give only two entries.
  GameObject& gone = world_.scene.CreateObject("gone");
  gone.transform().SetLocalPosition({0.f, 10.f, 0.f});
  gone.AddComponent<BlobShadow>();

  const DrawList list = Build();
  ASSERT_EQ(list.shadows.size(), 2u);
  const DrawInstance& s = list.shadows[0];
  EXPECT_NEAR(s.model[3].x, 1.f, 1e-5f);
  EXPECT_NEAR(s.model[3].y, 0.f, 0.05f);
  EXPECT_NEAR(s.model[3].z, 4.f, 1e-5f);
  // Column 0 is the disc's scaled x axis: a radius of 0.5 gives a diameter, and so a length, of 1.
  EXPECT_NEAR(s.model[0].x, 1.f, 1e-5f) << "a unit disc scaled to the diameter";
  EXPECT_FLOAT_EQ(s.colour.a, lowShadow.opacity);
  EXPECT_LT(list.shadows[1].colour.a, s.colour.a);
  EXPECT_NEAR(list.shadows[1].model[3].y, 0.f, 0.05f) << "the shadow stays on the ground";
}

}  // namespace
}  // namespace engine
