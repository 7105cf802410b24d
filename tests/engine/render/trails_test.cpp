// Trail point history: points laid as the object moves (spaced by minVertexDistance, the head
// following the object), aged out after the trail's time, none while not emitting; and the
// ribbon built from them.
#include "engine/render/trails.h"
#include "engine/render/mesh.h"
#include "engine/render/world_batch.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kTrailStep = 1.f / 60.f;

TEST(TrailHistory, MovingObjectLaysSpacedPointsThatAgeOut) {
  TrailRenderer trail;
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  TrailHistory history;
  // 3 units a second: 0.05 a frame, so a point every other frame plus the following head.
  float z = 0.f;
  for (int frame = 0; frame < 20; ++frame, z += 0.05f) history.Step(trail, {0.f, 0.f, z}, true, kTrailStep);
  const auto& points = history.points();
  ASSERT_GE(points.size(), 9u);
  EXPECT_LE(points.size(), 12u);
  EXPECT_NEAR(points.back().position.z, z - 0.05f, 1e-5f) << "the head is where the object is";
  for (size_t i = 1; i + 1 < points.size(); ++i)
    EXPECT_GE(points[i].position.z - points[i - 1].position.z, trail.minVertexDistance - 1e-4f) << i;
  EXPECT_NEAR(history.length(), points.back().position.z - points.front().position.z, 1e-4f);

  // Running on for longer than the trail's time: nothing older than it is kept.
  for (int frame = 0; frame < 60; ++frame, z += 0.05f) history.Step(trail, {0.f, 0.f, z}, true, kTrailStep);
  for (const TrailPoint& p : history.points()) EXPECT_LE(history.now() - p.time, trail.time + 1e-5f);
  EXPECT_NEAR(history.length(), 3.f * trail.time, 0.15f);
}

TEST(TrailHistory, StandingStillOrNotEmittingGrowsNothing) {
  TrailRenderer trail;
  TrailHistory history;
  for (int frame = 0; frame < 30; ++frame) history.Step(trail, {1.f, 2.f, 3.f}, true, kTrailStep);
  EXPECT_LE(history.points().size(), 2u) << "a standing object has no ribbon";
  EXPECT_NEAR(history.length(), 0.f, 1e-6f);

  float x = 0.f;
  for (int frame = 0; frame < 10; ++frame, x += 0.2f) history.Step(trail, {x, 0.f, 0.f}, true, kTrailStep);
  const size_t laid = history.points().size();
  for (int frame = 0; frame < 5; ++frame, x += 0.2f) history.Step(trail, {x, 0.f, 0.f}, false, kTrailStep);
  EXPECT_LE(history.points().size(), laid) << "no points while not emitting";
  for (int frame = 0; frame < 60; ++frame) history.Step(trail, {x, 0.f, 0.f}, false, kTrailStep);
  EXPECT_TRUE(history.points().empty()) << "the ribbon shrinks away";
}

TEST(TrailRibbon, OneStripPerTrailNarrowingTowardsTheTail) {
  World world;
  GameObject& camera = world.scene.CreateObject("camera");
  camera.AddComponent<Camera>();
  camera.transform().SetPosition({0.f, 5.f, -10.f});
  GameObject& ball = world.scene.CreateObject("ball");
  TrailRenderer& trail = ball.AddComponent<TrailRenderer>();
  trail.startWidth = 0.6f;
  trail.endWidth = 0.f;
  trail.mainTexture.scale = {2.f, 1.f};
  trail.mainTexture.offset = {0.25f, 0.f};
  world.scene.CreateObject("hidden").AddComponent<TrailRenderer>().gameObject().SetActive(false);

  TrailSimulation sim;
  for (int frame = 0; frame < 10; ++frame) {
    ball.transform().SetPosition({0.f, 0.f, frame * 0.2f});
    sim.Step(world.scene, kTrailStep);
  }
  EXPECT_EQ(sim.histories().size(), 1u) << "inactive trails keep no history";
  const size_t n = sim.histories().begin()->second.points().size();
  ASSERT_GE(n, 5u);
  WorldBatch batch;
  AppendTrails(sim, world.scene, SceneView(world.scene, 540, 960), batch);
  ASSERT_EQ(batch.vertices.size(), 2 * n);
  EXPECT_EQ(batch.indices.size(), 6 * (n - 1));
  // Head first: full width at the object, nothing at the tail, fading the same way.
  EXPECT_NEAR(glm::distance(batch.vertices[0].position, batch.vertices[1].position), 0.6f, 1e-4f);
  EXPECT_NEAR(glm::distance(batch.vertices[2 * n - 2].position, batch.vertices[2 * n - 1].position), 0.f, 1e-4f);
  EXPECT_NEAR(batch.vertices[0].position.z, 1.8f, 1e-4f);
  EXPECT_GT(batch.vertices[0].color.a, batch.vertices[2 * n - 2].color.a);
  // The texture runs along the length with the trail's scale and offset.
  EXPECT_NEAR(batch.vertices[0].uv.x, 0.25f, 1e-5f);
  EXPECT_NEAR(batch.vertices[2 * n - 2].uv.x, 2.25f, 1e-5f);
  EXPECT_FLOAT_EQ(TrailWidth(trail, 0.5f), 0.3f);
}

}  // namespace
}  // namespace engine
