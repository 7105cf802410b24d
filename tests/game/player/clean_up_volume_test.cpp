// The clean-up volume the player template keeps behind the runner: it removes what the run has
// passed and nothing the track still needs (the finish runway's floor once stood in its way).
#include "core/services/garbage_collector.h"
#include "engine/physics/physics.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Kavrin::Testing {
namespace {

class CleanUpVolumeTest : public PlayerFixture {
 protected:
  // A static box across the clean-up volume's place (4 behind the player at the start).
  engine::ObjectRef Behind(const std::string& name, const std::string& tag, bool trigger) {
    engine::GameObject& object = world.scene.CreateObject(name);
    if (!tag.empty()) object.SetTag(tag);
    object.transform().SetPosition({0.f, 0.f, -4.f});
    object.AddComponent<engine::BoxCollider>(glm::vec3(3.f, 1.f, 2.f)).SetTrigger(trigger);
    return &object;
  }
};

TEST_F(CleanUpVolumeTest, RemovesPassedEnemiesShotsAndGatesButLeavesTheRunwayFloor) {
  SpawnPlayer();
  const engine::ObjectRef enemy = Behind("enemy", "EnemyNumber", true);
  const engine::ObjectRef shot = Behind("shot", "Projectile", true);
  const engine::ObjectRef gate = Behind("gate", "Multiplier", true);
  const engine::ObjectRef floor = Behind("runwayFloor", "", false);
  const engine::ObjectRef finishBlock = Behind("block", "FinishBlock", true);
  Step(3);
  EXPECT_FALSE(enemy);
  EXPECT_FALSE(shot);
  EXPECT_FALSE(gate);
  EXPECT_TRUE(floor) << "the runway floor carries the coins";
  EXPECT_TRUE(finishBlock) << "finish pieces end the run; they are not the clean-up's";
}

TEST_F(CleanUpVolumeTest, AVolumeWithoutTagsStillRemovesEverything) {
  // The plain volume (below the track) keeps the rule: whatever falls in goes.
  engine::GameObject& volume = world.scene.CreateObject("GarbageCollector");
  volume.transform().SetPosition({0.f, -5.f, 0.f});
  volume.AddComponent<engine::BoxCollider>(glm::vec3(20.f, 1.f, 20.f)).SetTrigger(true);
  volume.AddComponent<Core::GarbageCollector>();
  engine::GameObject& floor = world.scene.CreateObject("floor");
  floor.transform().SetPosition({0.f, -5.f, 0.f});
  floor.AddComponent<engine::BoxCollider>(glm::vec3(3.f, 1.f, 3.f));
  floor.AddComponent<engine::Rigidbody>().useGravity = false;
  const engine::ObjectRef ref = &floor;
  Step(2);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Kavrin::Testing
