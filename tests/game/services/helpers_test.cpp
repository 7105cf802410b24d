// Helpers::With and the local bounds walk: no meshes, nested and scaled children, the
// two-corner rule for rotated children, and independence from the root's own pose.
#include "core/services/helpers.h"

#include "engine/render/mesh.h"
#include "tests/game/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace Kavrin::Testing {
namespace {

using Core::Helpers;

void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(HelpersWith, ReplacesOnlyTheGivenComponents) {
  struct Case {
    Helpers::Components replace;
    glm::vec3 expected;
  };
  const glm::vec3 v{1.f, 5.f, 9.f};
  const Case cases[] = {
      {{}, {1.f, 5.f, 9.f}},
      {{.y = 2.f}, {1.f, 2.f, 9.f}},
      {{.x = -1.f}, {-1.f, 5.f, 9.f}},
      {{.x = 0.f, .z = 3.f}, {0.f, 5.f, 3.f}},
      {{.x = 7.f, .y = 8.f, .z = 0.f}, {7.f, 8.f, 0.f}},
  };
  for (const Case& c : cases) ExpectVec(Helpers::With(v, c.replace), c.expected);
}

class LocalBoundsTest : public GameFixture {
 protected:
  engine::GameObject& Object(const char* name, engine::GameObject* parent = nullptr) {
    return world.scene.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
  }
  static void AddBox(engine::GameObject& o, glm::vec3 size) {
    o.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::MakeBox(size, glm::vec4(1.f))));
  }
};

TEST_F(LocalBoundsTest, ObjectWithoutMeshesIsAPointAtItsOrigin) {
  engine::GameObject& root = Object("root");
  root.transform().SetLocalPosition({4.f, 5.f, 6.f});
  Object("empty child", &root).transform().SetLocalPosition({10.f, 0.f, 0.f});
  const engine::Bounds b = Helpers::GetLocalBoundsForObject(root);
  ExpectVec(b.min, glm::vec3(0.f));
  ExpectVec(b.max, glm::vec3(0.f));
}

TEST_F(LocalBoundsTest, GathersNestedScaledAndInactiveChildrenInTheRootsSpace) {
  engine::GameObject& root = Object("root");
  // The root's own pose must not matter: the box is in its space.
  root.transform().SetLocalPosition({100.f, -3.f, 7.f});
  root.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  root.transform().SetLocalScale(glm::vec3(2.f));
  AddBox(root, {1.f, 1.f, 1.f});
  engine::GameObject& child = Object("child", &root);
  child.transform().SetLocalPosition({3.f, 0.f, 0.f});
  child.transform().SetLocalScale({2.f, 1.f, 1.f});
  engine::GameObject& grandchild = Object("grandchild", &child);
  grandchild.transform().SetLocalPosition({0.f, 0.f, 2.f});
  AddBox(grandchild, {1.f, 4.f, 1.f});  // y half-extent 2
  grandchild.SetActive(false);

  const engine::Bounds b = Helpers::GetLocalBoundsForObject(root);
  // grandchild box: x 3 ± 1 (scaled by the child), y ± 2, z 2 ± 0.5.
  ExpectVec(b.min, {-0.5f, -2.f, -0.5f});
  ExpectVec(b.max, {4.f, 2.f, 2.5f});
}

TEST_F(LocalBoundsTest, RotatedChildAddsOnlyItsTwoTransformedCorners) {
  engine::GameObject& root = Object("root");
  engine::GameObject& child = Object("child", &root);
  child.transform().SetLocalEulerAngles({0.f, 45.f, 0.f});
  AddBox(child, {2.f, 2.f, 2.f});  // corners (−1,−1,−1) and (1,1,1)
  const engine::Bounds b = Helpers::GetLocalBoundsForObject(root);
  // A yaw of 45 carries the corners to (∓√2, ∓1, 0): the turned cube really reaches z ±√2,
  // but only those two points (and the origin) count, so z stays 0.
  const float r = std::sqrt(2.f);
  ExpectVec(b.min, {-r, -1.f, 0.f});
  ExpectVec(b.max, {r, 1.f, 0.f});
}

TEST_F(LocalBoundsTest, OriginStaysInsideAMeshFarAway) {
  engine::GameObject& root = Object("root");
  engine::GameObject& child = Object("child", &root);
  child.transform().SetLocalPosition({10.f, 10.f, 10.f});
  AddBox(child, {2.f, 2.f, 2.f});
  const engine::Bounds b = Helpers::GetLocalBoundsForObject(root);
  ExpectVec(b.min, {0.f, 0.f, 0.f});
  ExpectVec(b.max, {11.f, 11.f, 11.f});
}

}  // namespace
}  // namespace Kavrin::Testing
