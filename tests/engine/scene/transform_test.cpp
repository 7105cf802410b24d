// Transforms: world/local values, parenting that keeps or sets the world pose, Euler angles.
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each axis is checked on its own with an absolute tolerance, so a failure names the axis that is
// off, but it is reported at this helper's line and not at the caller's.
void ExpectVec3Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  // A bare Scene without a World: no frames run here, so all values must be right as soon as they
  // are read. The scene owns what Make returns.
  Scene scene;
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return scene.CreateObject(name, parent).transform();
  }
};

TEST_F(TransformTest, ChildWorldPositionFollowsParentRotationAndScale) {
  Transform& parent = Make("P");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale(glm::vec3(2.f));
  Transform& child = Make("C", &parent);
  // The local offset is scaled, then rotated, then moved: (0,0,1) becomes (0,0,2), then (2,0,0),
  // then (12,0,0).
  child.SetLocalPosition({0, 0, 1});
  ExpectVec3Near(child.position(), {12, 0, 0});  // forward of a 90° yaw is +x, scaled by 2
  ExpectVec3Near(child.lossyScale(), glm::vec3(2.f));
  ExpectVec3Near(child.InverseTransformPoint(child.position()), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrSetsTheWorldPose) {
  Transform& parent = Make("P");
  parent.SetPosition({5, 1, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& keeps = Make("K");
  keeps.SetPosition({1, 2, 3});
  // The local values are solved from the kept world pose: ((1,2,3) - (5,1,0)) / 2 = (-2, 0.5,
  // 1.5). The local scale has to shrink too, or lossyScale would read 2.
  keeps.SetParent(&parent, /*worldPositionStays=*/true);
  ExpectVec3Near(keeps.position(), {1, 2, 3});
  ExpectVec3Near(keeps.lossyScale(), {1, 1, 1});
  ExpectVec3Near(keeps.localPosition(), {-2, 0.5f, 1.5f});

  Transform& sets = Make("S");
  sets.SetPosition({1, 2, 3});
  // Here the local values stay and the world pose moves: (1,2,3) * 2 + (5,1,0) = (7,5,6).
  sets.SetParent(&parent, /*worldPositionStays=*/false);
  ExpectVec3Near(sets.localPosition(), {1, 2, 3});
  ExpectVec3Near(sets.position(), {7, 5, 6});
}

TEST_F(TransformTest, MovingAParentMovesCachedChildren) {
  Transform& parent = Make("P");
  Transform& child = Make("C", &parent);
  child.SetLocalPosition({0, 1, 0});
  // This read comes before the parent moves so that the child has a cached pose to go stale;
  // without it the last check could pass with no invalidation at all.
  ExpectVec3Near(child.position(), {0, 1, 0});
  parent.SetPosition({0, 0, 5});
  ExpectVec3Near(child.position(), {0, 1, 5});
}

// Physics reads a moving root from its local values and never makes its matrix, so the root's
// version must move on every change, and its position must be the matrix's without making it.
TEST_F(TransformTest, ARootCountsEveryChangeEvenWithItsMatrixUnmade) {
  Transform& root = Make("R");
  Transform& child = Make("C", &root);
  root.SetLocalEulerAngles({0, 30, 0});
  (void)child.localToWorldMatrix();  // both clean
  const std::uint64_t rootBefore = root.worldVersion();
  const std::uint64_t childBefore = child.worldVersion();
  root.SetPosition({1, 2, 3});
  EXPECT_EQ(root.position(), glm::vec3(1, 2, 3));
  root.SetPosition({4, 5, 6});  // still dirty: no one made the matrix
  root.SetLocalScale({2, 2, 2});
  // Three setters, three steps. The position() read between them adds none.
  EXPECT_EQ(root.worldVersion(), rootBefore + 3);
  EXPECT_EQ(child.worldVersion(), childBefore + 1) << "a dirty child needs no more news";
  // Read before the next line asks for the matrix, or the comparison would no longer cover the
  // unmade case. Column 3 holds the translation.
  const glm::vec3 position = root.position();
  EXPECT_EQ(position, glm::vec3(root.localToWorldMatrix()[3])) << "bit for bit";
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 135, 300}};
  for (glm::vec3 e : cases) {
    const glm::quat q = Transform::FromEuler(e);
    const glm::quat back = Transform::FromEuler(Transform::ToEuler(q));
    // q and -q are the same rotation, hence the absolute dot product. Rotations are compared and
    // not angles, since one rotation can be written as several sets of angles.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectVec3Near(Transform::ToEuler(Transform::FromEuler({0, 90, 0})), {0, 90, 0}, 1e-3f);
  // This pins the direction of yaw: a sign flipped in both conversions would still pass the round
  // trip.
  ExpectVec3Near(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(TransformTest, FindWalksPathsAndActiveFlagsFollowParents) {
  Transform& root = Make("Canvas");
  Transform& panel = Make("panelWin", &root);
  Make("buttonNext", &panel);
  ASSERT_NE(root.Find("panelWin/buttonNext"), nullptr);
  EXPECT_EQ(root.Find("panelWin/missing"), nullptr);
  // Only the root's own flag changes. Transform::Find still walks inactive objects, whereas
  // scene.Find skips whatever is inactive through a parent.
  root.gameObject().SetActive(false);
  EXPECT_FALSE(root.Find("panelWin/buttonNext")->gameObject().activeInHierarchy());
  EXPECT_TRUE(root.Find("panelWin/buttonNext")->gameObject().activeSelf());
  EXPECT_EQ(scene.Find("buttonNext"), nullptr);
  EXPECT_NE(scene.FindIncludingInactive("buttonNext"), nullptr);
  panel.SetParent(nullptr);
  EXPECT_NE(scene.Find("buttonNext"), nullptr) << "reparenting out of an inactive parent activates";
}

}  // namespace
}  // namespace engine
