// Mesh helpers, camera maths and which cameras draw (CPU only; tests/render draws them).
#include "engine/render/mesh.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Checks generated box geometry, the camera's matrices and the choice of cameras, without drawing
// anything. The camera tests first project points through projection times view, then fill scenes
// with cameras and ask FindDrawingCamera for the one that takes the screen and
// FindInterfaceCameras for the ordered rest. The overInterface flag decides which of the two
// functions may return a camera.
TEST(Mesh, BoxFacesPointOutwardAndCoverTheSize) {
  const glm::vec3 size(2.f, 4.f, 6.f);
  const Mesh box = MakeBox(size, glm::vec4(1.f, 0.f, 0.f, 1.f));
  // Each of the six faces has four vertices of its own, because the faces meeting at a corner need
  // different normals. Two triangles per face make 36 indices.
  ASSERT_EQ(box.vertices.size(), 24u);
  ASSERT_EQ(box.indices.size(), 36u);
  EXPECT_EQ(box.boundsMin(), -size * 0.5f);
  EXPECT_EQ(box.boundsMax(), size * 0.5f);
  for (size_t i = 0; i < box.indices.size(); i += 3) {
    const glm::vec3 a = box.vertices[box.indices[i]].position;
    const glm::vec3 b = box.vertices[box.indices[i + 1]].position;
    const glm::vec3 c = box.vertices[box.indices[i + 2]].position;
    const glm::vec3 n = box.vertices[box.indices[i]].normal;
    // The cross product of two edges gives the side the winding faces, and a positive dot product
    // means that it agrees with the stored normal.
    const glm::vec3 winding = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(winding, n), 0.f) << "triangle " << i / 3 << " is wound inward";
    // The box is centred on the origin, so the triangle's centre, taken as a vector, points
    // outward.
    EXPECT_GT(glm::dot((a + b + c) / 3.f, n), 0.f) << "normal of triangle " << i / 3 << " points inward";
  }
}

TEST(Mesh, AppendBoxOffsetsIndicesOfLaterBoxes) {
  Mesh mesh;
  AppendBox(mesh, glm::vec3(0.f), glm::vec3(1.f), glm::vec4(1.f));
  AppendBox(mesh, glm::vec3(5.f, 0.f, 0.f), glm::vec3(1.f), glm::vec4(1.f));
  ASSERT_EQ(mesh.indices.size(), 72u);
  // The first box owns vertices 0 to 23, so the second box's indices must be shifted by 24;
  // unshifted, they would draw the first box again.
  for (size_t i = 36; i < 72; ++i) EXPECT_GE(mesh.indices[i], 24u);
  EXPECT_EQ(mesh.boundsMax().x, 5.5f);
  EXPECT_EQ(Mesh{}.boundsMin(), glm::vec3(0.f));
}

// World +x (the transform's right) must land on the right half of the screen.
TEST(Camera, WorldRightShowsOnTheRightAndForwardIsAhead) {
  World world;
  GameObject& object = world.scene.CreateObject("camera");
  Camera& camera = object.AddComponent<Camera>();
  object.transform().SetLocalPosition({0.f, 0.f, -10.f});
  // The view applies first, then the projection. The product is taken once, after the camera has
  // been placed, so a later move would not show in it.
  const glm::mat4 vp = camera.ProjectionMatrix(0.5f) * camera.ViewMatrix();
  auto ndc = [&](glm::vec3 p) {
    const glm::vec4 clip = vp * glm::vec4(p, 1.f);
    return glm::vec3(clip) / clip.w;
  };
  EXPECT_GT(ndc({1.f, 0.f, 0.f}).x, 0.f);
  EXPECT_GT(ndc({0.f, 1.f, 0.f}).y, 0.f);
  EXPECT_NEAR(ndc({0.f, 0.f, 0.f}).x, 0.f, 1e-5f);
  EXPECT_NEAR(ndc({0.f, 0.f, 0.f}).y, 0.f, 1e-5f);
  EXPECT_LT(ndc({0.f, 0.f, 0.f}).z, ndc({0.f, 0.f, 50.f}).z) << "farther along forward is deeper";
  EXPECT_LT(std::abs(ndc({0.f, 0.f, 0.f}).z), 1.f) << "the origin is inside the depth range";
}

// Over-interface cameras never take the screen, whatever their tag or place in the scene.
TEST(Camera, TheDrawingCameraIsNeverAnOverInterfaceOne) {
  World world;
  // The return type is spelled out because a plain lambda would return the Camera by value, and
  // the tests below compare addresses in the scene.
  auto add = [&](const std::string& name, bool over, bool tagged) -> Camera& {
    GameObject& object = world.scene.CreateObject(name);
    if (tagged) object.SetTag("MainCamera");
    Camera& camera = object.AddComponent<Camera>();
    camera.overInterface = over;
    return camera;
  };
  const Camera& showroom = add("showroom", true, true);
  EXPECT_EQ(FindDrawingCamera(world.scene), nullptr) << "an over-interface camera alone leaves the default view";
  const Camera& plain = add("plain", false, false);
  EXPECT_EQ(FindDrawingCamera(world.scene), &plain) << "the tagged one is over the interface";
  const Camera& main = add("main", false, true);
  // The tag outweighs the order of creation: the untagged camera came earlier and still gives way.
  EXPECT_EQ(FindDrawingCamera(world.scene), &main);
  EXPECT_EQ(FindInterfaceCameras(world.scene), std::vector<const Camera*>{&showroom});
}

TEST(Camera, InterfaceCamerasComeByDepthThenSceneOrderLeavingOutInactiveOnes) {
  World world;
  struct Case {
    const char* name;
    int depth;
    bool over, active, enabled;
  };
  // The two offers tie at depth 0 and must keep their scene order, while shopPreview is created
  // first and must come last. The hidden and disabled cameras have depth -1, so they would head
  // the list if they were not left out.
  const Case cases[] = {
      {"shopPreview", 2, true, true, true}, {"offerA", 0, true, true, true},     {"main", -5, false, true, true},
      {"hidden", -1, true, false, true},    {"disabled", -1, true, true, false}, {"offerB", 0, true, true, true},
      {"pet", 1, true, true, true},
  };
  for (const Case& c : cases) {
    GameObject& object = world.scene.CreateObject(c.name);
    Camera& camera = object.AddComponent<Camera>();
    camera.overInterface = c.over;
    camera.depth = c.depth;
    camera.SetEnabled(c.enabled);
    object.SetActive(c.active);
  }
  std::vector<std::string> order;
  for (const Camera* camera : FindInterfaceCameras(world.scene)) order.push_back(camera->gameObject().name());
  EXPECT_EQ(order, (std::vector<std::string>{"offerA", "offerB", "pet", "shopPreview"}));
}

}  // namespace
}  // namespace engine
