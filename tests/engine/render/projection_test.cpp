// Camera projection with a fixed camera: where points land on screen (right is right, up is
// up, depth along the view) and that screen-to-world undoes world-to-screen.
#include "engine/render/projection.h"

#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Projection : public ::testing::Test {
 protected:
  Projection() {
    GameObject& object = scene.CreateObject("camera");
    camera = &object.AddComponent<Camera>();
    camera->fieldOfViewDegrees = 90.f;  // tan(45°) = 1: a point at depth d spans ±d
    object.transform().SetLocalPosition({1.f, 2.f, 3.f});
  }
  Scene scene;
  Camera* camera = nullptr;
  const glm::vec2 screen{200.f, 100.f};  // aspect 2: x spans ±2d
};

struct Sample {
  glm::vec3 offset;  // from the camera
  glm::vec3 expected;
};

TEST_F(Projection, PointsLandWhereTheViewShowsThem) {
  const Sample samples[] = {
      {{0.f, 0.f, 10.f}, {100.f, 50.f, 10.f}},   // straight ahead: the centre
      {{20.f, 0.f, 10.f}, {200.f, 50.f, 10.f}},  // world +x shows on the right edge
      {{0.f, 10.f, 10.f}, {100.f, 0.f, 10.f}},   // up shows at the top (pixels run down)
      {{-10.f, -5.f, 10.f}, {50.f, 75.f, 10.f}},
  };
  for (const Sample& s : samples) {
    const glm::vec3 p = WorldToScreenPoint(*camera, glm::vec3(1.f, 2.f, 3.f) + s.offset, screen);
    EXPECT_NEAR(p.x, s.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, s.expected.y, 1e-3f);
    EXPECT_NEAR(p.z, s.expected.z, 1e-4f);
  }
}

TEST_F(Projection, ScreenToWorldUndoesWorldToScreenForATurnedCamera) {
  camera->transform().SetLocalEulerAngles({25.f, 30.f, 0.f});
  for (const glm::vec3 world : {glm::vec3(4.f, -1.f, 12.f), glm::vec3(-3.f, 5.f, 20.f), glm::vec3(1.f, 2.f, 9.f)}) {
    const glm::vec3 back = ScreenToWorldPoint(*camera, WorldToScreenPoint(*camera, world, screen), screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
  }
  // The depth is measured along the view: a screen point at depth 5 lies 5 units ahead.
  const glm::vec3 ahead = ScreenToWorldPoint(*camera, {100.f, 50.f, 5.f}, screen);
  const Transform& t = camera->transform();
  EXPECT_NEAR(glm::length(ahead - t.position()), 5.f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(ahead - t.position()), t.forward()), 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine
