// Stair gates: one step per hit, the completing hit raising the ground, the ground's place, the
// removal of the stairs after a climb or at the eraser, and the enemy numbers on the ground.
#include "tests/game/gates/gate_fixture.h"

#include "level_objects/gates/stairway_ground.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kavrin::Testing {
namespace {

// Spawns a stair gate with a chosen hit count and reads its state back through the step pool, the
// ground object and the ground's collider. The tests drive the gate with Shoot and Touch, then
// move time on with Run where a removal is timed.
class StairGateTest : public GateFixture {
 protected:
  Gate& SpawnStairs(int hits) {
    return Spawn("StairGate", [hits](Gate& g) { g.stairGateValue() = hits; });
  }
  // The pool's spawned count falls again when steps are returned, so this is the number of steps
  // standing now, not the number built so far.
  [[nodiscard]] int StepsOut() const { return world.pools.Counts(art::kStairStepTemplate).spawned; }
  static engine::GameObject& Ground(const Gate& gate) { return *gate.stairGround.get(); }
  // The collider's enabled flag tells the two phases apart: on while the staircase is unfinished,
  // off once the completing hit has released the numbers.
  static bool GroundTakesNumbers(const Gate& gate) { return Ground(gate).GetComponent<engine::Collider>()->enabled(); }
  // A stand-in enemy number standing on the ground: a kinematic "EnemyNumber" trigger.
  engine::GameObject& EnemyOnGround(const Gate& gate) {
    engine::GameObject& enemy = world.scene.CreateObject("enemy");
    enemy.SetTag("EnemyNumber");
    enemy.AddComponent<engine::Rigidbody>().isKinematic = true;
    enemy.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.f, 0.5f)).SetTrigger(true);
    const glm::vec3 top = Ground(gate).transform().position() + glm::vec3(0.f, 1.f, 0.f);
    enemy.transform().SetPosition(top + glm::vec3(0.f, 0.4f, 0.f));
    // The ground learns of the enemy through trigger contact, so physics must step once after the
    // placement and before a test looks at the enemy's parent.
    StepPhysics();
    return enemy;
  }
};

TEST_F(StairGateTest, EachHitBuildsAStepAndTheLastRaisesTheGround) {
  Gate& gate = SpawnStairs(3);
  EXPECT_EQ(gate.totalStairCount, 3);
  EXPECT_EQ(gate.myValue.get()->text, "3 HIT");
  EXPECT_TRUE(gate.eraser.get()->activeSelf());

  Shoot(gate, 1);
  Shoot(gate, 50);  // damage does not matter: one hit, one step
  EXPECT_EQ(gate.stairGateValue(), 1);
  EXPECT_EQ(gate.myValue.get()->text, "1 HIT");
  ASSERT_EQ(gate.stairs.size(), 2u);
  const glm::vec3 origin = gate.transform().position() + gate.firstStairPos;
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    // Each step lies 0.15 higher and 0.15 further on than the one before: step 0 sits at the
    // origin itself, step 1 at +0.15 in y and z.
    const glm::vec3 expected = origin + glm::vec3(0.f, 0.15f, 0.15f) * static_cast<float>(c);
    const glm::vec3 at = gate.stairs[static_cast<size_t>(c)].get()->transform().position();
    EXPECT_NEAR(at.y, expected.y, 1e-5f);
    EXPECT_NEAR(at.z, expected.z, 1e-5f);
  }
  EXPECT_TRUE(GroundTakesNumbers(gate));

  Shoot(gate, 1);
  EXPECT_EQ(gate.myValue.get()->text, "0 HIT");
  EXPECT_EQ(gate.stairs.size(), 2u) << "the completing hit builds no step";
  EXPECT_TRUE(Ground(gate).activeSelf());
  EXPECT_FALSE(GroundTakesNumbers(gate)) << "the ground has released its numbers";

  // A fourth hit on a three-hit gate must neither take the counter below 0 nor build another step.
  Shoot(gate, 1);
  EXPECT_EQ(gate.stairGateValue(), 0);
  EXPECT_EQ(StepsOut(), 2);
}

TEST_F(StairGateTest, GroundStartsAtTheTopOfTheLastStep) {
  for (const int n : {3, 10}) {
    SCOPED_TRACE(n);
    Gate& gate = SpawnStairs(n);
    const engine::Transform& ground = Ground(gate).transform();
    const float f = static_cast<float>(n);
    // For 3 hits the ground starts at 0.45 - 1 = -0.55, for 10 hits at 1.5 - 1 = 0.5. Two counts
    // are tried so that a fixed height cannot pass.
    EXPECT_NEAR(ground.localPosition().y, 0.15f * f - 1.f, 1e-5f);
    // Without the half depth, z is 0.15 · (n - 1): 0.30 for 3 hits, 1.35 for 10. Adding half the
    // ground's own depth puts its near edge there instead of its centre.
    EXPECT_NEAR(ground.localPosition().z, 0.15f * f - 0.15f + ground.localScale().z * 0.5f, 1e-5f);
    EXPECT_NEAR(gate.lowerTarget.get()->transform().position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(gate.lowerTarget.get()->transform().position().x, 0.f, 1e-5f);
  }
}

TEST_F(StairGateTest, AnUnfinishedStaircaseGoesOneSecondAfterTheClimb) {
  Gate& gate = SpawnStairs(3);
  Shoot(gate, 1);
  Shoot(gate, 1);
  Touch(gate);  // two hits taken: climb 2, drop back, stairs gone after 0.05 · 2 + 1 s
  EXPECT_FALSE(gate.eraser.get()->activeSelf());
  // The removal is due at 0.05 · 2 + 1 = 1.1 s. The two runs end at 0.95 s and 1.15 s, one on each
  // side of it, with small frames so that the order holds.
  Run(0.95, 1.0 / 60.0);
  EXPECT_EQ(StepsOut(), 2);
  EXPECT_TRUE(Ground(gate).activeSelf());
  Run(0.2, 1.0 / 60.0);
  EXPECT_EQ(StepsOut(), 0);
  // The steps go back to the pool for reuse; both count as free instead of being destroyed.
  EXPECT_EQ(world.pools.Counts(art::kStairStepTemplate).free, 2);
  EXPECT_FALSE(Ground(gate).activeSelf());

  engine::LogCapture log;
  Run(4.0);  // the later of the two removals finds nothing more to return
  EXPECT_FALSE(log.Has("POOL_ALREADY_DESPAWNED"));
}

TEST_F(StairGateTest, ACompletedStaircaseStaysForTheClimb) {
  Gate& gate = SpawnStairs(3);
  for (int i = 0; i < 3; ++i) Shoot(gate, 1);
  Touch(gate);  // 0.05 · 3 + 4.25 s
  // The removal is due at 0.15 + 4.25 = 4.4 s, and the checks fall at 4.2 s and 4.6 s.
  Run(4.2, 1.0 / 60.0);
  EXPECT_EQ(StepsOut(), 2);
  EXPECT_TRUE(Ground(gate).activeSelf());
  Run(0.4, 1.0 / 60.0);
  EXPECT_EQ(StepsOut(), 0);
  EXPECT_FALSE(Ground(gate).activeSelf());
}

TEST_F(StairGateTest, TheEraserRemovesTheWholeSystemAtOnce) {
  Gate& gate = SpawnStairs(5);
  Shoot(gate, 1);
  Shoot(gate, 1);
  gate.RemoveStairgateSystem();  // the player touched the eraser
  EXPECT_EQ(StepsOut(), 0);
  // The gate must also forget its steps, or a later removal would return the same pooled objects
  // twice.
  EXPECT_TRUE(gate.stairs.empty());
  EXPECT_FALSE(Ground(gate).activeSelf());
  EXPECT_EQ(gate.eraser.get()->tag(), "Eraser");
  // The eraser lies across the track just past the gate, wide enough for either lane.
  const engine::Bounds eraser = gate.eraser.get()->GetComponent<engine::Collider>()->bounds();
  EXPECT_LT(eraser.min.x, -art::kTrackWidth * 0.5f);
  EXPECT_GT(eraser.max.x, art::kTrackWidth * 0.5f);
  EXPECT_GT(eraser.min.z, gate.gameObject().GetComponent<engine::Collider>()->bounds().max.z);
}

TEST_F(StairGateTest, NumbersOnTheGroundStayWhenTheStaircaseIsCompleted) {
  Gate& gate = SpawnStairs(2);
  engine::GameObject& enemy = EnemyOnGround(gate);
  EXPECT_EQ(enemy.transform().parent(), &Ground(gate).transform()) << "adopted";
  Shoot(gate, 1);
  Shoot(gate, 1);  // complete: released to the scene root
  EXPECT_EQ(enemy.transform().parent(), nullptr);
  // Closing the stairway after the release must leave the enemy active, which holds because it no
  // longer hangs under the ground.
  gate.CloseStairway();
  EXPECT_TRUE(enemy.activeInHierarchy());
}

TEST_F(StairGateTest, NumbersOnAnUnfinishedStaircaseGoWithTheGround) {
  Gate& gate = SpawnStairs(4);
  engine::GameObject& enemy = EnemyOnGround(gate);
  Shoot(gate, 1);
  gate.RemoveStairgateSystem();
  // The enemy is still a child of the ground here, so hiding the ground hides it too, without a
  // change to the enemy itself.
  EXPECT_FALSE(enemy.activeInHierarchy());
  ASSERT_EQ(Ground(gate).GetComponent<Scripts::Main::StairwayGround>()->myChilds.size(), 1u);
}

TEST_F(StairGateTest, OtherGatesHideTheirGround) {
  Gate& gate = Spawn("StairGate", [](Gate& g) { g.myPowerType() = PowerType::FIRERATE; });
  EXPECT_FALSE(Ground(gate).activeSelf());
  EXPECT_FALSE(gate.eraser.get()->activeSelf());
}

}  // namespace
}  // namespace Kavrin::Testing
