// Multiplier enemies: the texts for a percentage, the clamp that only a redraw applies, the
// finish-line rule, the run that a hit stops, collection and the parameter record.
#include "tests/game/enemies/extra_enemy_fixture.h"

#include "level_objects/enemies/enemy_mux_controller.h"

#include "engine/physics/physics.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::EnemyMuxController;

// These tests spawn multiplier enemies from templates with a chosen percentage, act on them with
// direct hits, frames or a collect call, and check the stored value, the drawn text and the state
// of the object. Mux sets the percentage as part of the spawn, so the first draw already sees it
// and the clamp has been applied when Mux returns. The later tests depend on time as well: a Step
// between two changes lets the redraw throttle expire, and the running template waits for the
// OnGame state.
class EnemyMuxTest : public ExtraEnemyFixture {
 protected:
  EnemyMuxController& Mux(float percentage, const char* templateName = art::kMuxTemplate) {
    return SpawnIn<EnemyMuxController>(templateName,
                                       [percentage](EnemyMuxController& m) { m.Data.myValue = percentage; });
  }
};

// The text is one plus the size of the percentage over 100, with the sign choosing the operation:
// 50 gives x1.5 and -50 gives /1.5. Zero counts as multiplication. Beyond 201 either way the
// stored value is cut too, so 500 becomes 201 and reads x3.01.
TEST_F(EnemyMuxTest, ShowsTheMultiplierOrDivisorOfItsPercentage) {
  struct Case {
    float percentage;
    const char* shown;
    float stored;  // after the clamp of the first draw
  };
  const Case cases[] = {
      {50.f, "x1.5", 50.f},    {0.f, "x1", 0.f},        {-100.f, "/2", -100.f},    {-50.f, "/1.5", -50.f},
      {201.f, "x3.01", 201.f}, {500.f, "x3.01", 201.f}, {-900.f, "/3.01", -201.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percentage);
    EnemyMuxController& mux = Mux(c.percentage);
    EXPECT_EQ(Shown(mux), c.shown);
    EXPECT_FLOAT_EQ(mux.Data.myValue, c.stored);
  }
}

TEST_F(EnemyMuxTest, ClampWaitsForTheNextRedraw) {
  EnemyMuxController& mux = Mux(195.f);
  Step();
  mux.IncreaseMyValue(10);  // drawn at once: clamped
  EXPECT_FLOAT_EQ(mux.Data.myValue, 201.f);
  EXPECT_EQ(Shown(mux), "x3.01");
  mux.IncreaseMyValue(10);  // within 0.015 s: no redraw, so no clamp
  EXPECT_FLOAT_EQ(mux.Data.myValue, 211.f);
  Step();
  EXPECT_FLOAT_EQ(mux.Data.myValue, 211.f) << "time alone clamps nothing";
  // From 211 this gives 191, drawn as 1 + 1.91. Had the clamp been applied in between, the result
  // would be 181 and x2.81.
  mux.IncreaseMyValue(-20);
  EXPECT_FLOAT_EQ(mux.Data.myValue, 191.f) << "the unclamped value went on counting";
  EXPECT_EQ(Shown(mux), "x2.91");
}

TEST_F(EnemyMuxTest, HitsAcrossZeroTurnDivisionIntoMultiplication) {
  EnemyMuxController& mux = Mux(-100.f);
  engine::ObjectRef self(&mux.gameObject());
  Step();
  mux.IncreaseMyValue(100);
  EXPECT_EQ(Shown(mux), "x1");
  Step();
  EXPECT_TRUE(self) << "an ordinary multiplier stays";
}

TEST_F(EnemyMuxTest, FinishLineMultiplierGoesAtZeroOrMore) {
  struct Case {
    float percentage;
    int damage;
    bool removed;
  };
  // The sums are 0, -1 and 40, so the rule is tested on both sides of its limit and well past it.
  for (const Case& c : {Case{-100.f, 100, true}, Case{-100.f, 99, false}, Case{-10.f, 50, true}}) {
    SCOPED_TRACE(c.damage);
    EnemyMuxController& mux = Mux(c.percentage, art::kMuxFinishLineTemplate);
    // Both references are taken before the hit, because mux may not be used once the step has
    // destroyed its object.
    engine::ObjectRef self(&mux.gameObject());
    engine::ObjectRef container(&mux.transform().parent()->gameObject());
    mux.IncreaseMyValue(c.damage);
    Step();
    EXPECT_EQ(static_cast<bool>(self), !c.removed);
    EXPECT_TRUE(container);
  }
}

TEST_F(EnemyMuxTest, RunsOncePlayStartsUntilAHitStopsIt) {
  EnemyMuxController& running = Mux(50.f, art::kMuxRunningTemplate);
  EnemyMuxController& hit = Mux(50.f, art::kMuxRunningTemplate);
  EXPECT_TRUE(running.isMoving());
  Run(1.0);
  EXPECT_FLOAT_EQ(running.transform().position().z, 0.f) << "waits for play";
  data->SetGameState(Core::GameStates::OnGame);
  Run(1.0);
  // Starting the run uses up canMove, so it cannot start a second time.
  EXPECT_FALSE(running.canMove());
  const float zAfterOne = running.transform().position().z;
  EXPECT_GT(zAfterOne, 0.f);
  hit.IncreaseMyValue(5);  // the shake kills its tweens, the run with them
  // Read after the hit, so that any later change in z would mean the run had gone on.
  const float zHit = hit.transform().position().z;
  Run(20.0);
  EXPECT_NEAR(running.transform().position().z, EnemyMuxController::kRunDistance, 1e-3f);
  EXPECT_FALSE(running.gameObject().activeSelf()) << "gone at the end of its run";
  EXPECT_FLOAT_EQ(hit.transform().position().z, zHit);
  EXPECT_TRUE(hit.gameObject().activeSelf());
}

TEST_F(EnemyMuxTest, CollectTurnsOffTheColliderAndShrinksAway) {
  EnemyMuxController& mux = Mux(50.f);
  mux.Collect();
  EXPECT_TRUE(mux._isCollected);
  EXPECT_FALSE(mux.gameObject().GetComponent<engine::Collider>()->enabled());
  Run(0.25, 1.0 / 60.0);
  EXPECT_FALSE(mux.gameObject().activeSelf());
  EXPECT_NEAR(mux.transform().localScale().x, 0.f, 1e-6f);
}

TEST_F(EnemyMuxTest, RecordTravelsAsJsonInDeclarationOrder) {
  EnemyMuxController& mux = Mux(50.f);
  mux.Data = {-37.5f, true, false, true, true};
  const std::string json = mux.SaveParameters();
  // Zero works as the starting position because the opening brace puts the first key at index 1 or
  // later.
  size_t last = 0;
  for (const char* key : {"myValue", "canMove", "isMoving", "isLastInLevel", "isFinishlineNumber"}) {
    const size_t at = json.find(std::string("\"") + key + "\"");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;
    last = at;
  }
  EnemyMuxController& other = Mux(0.f);
  other.LoadParameters(json);
  EXPECT_EQ(other.Data, mux.Data);
  other.LoadParameters(R"({"myValue": 12})");
  EXPECT_FLOAT_EQ(other.Data.myValue, 12.f);
  EXPECT_TRUE(other.Data.isFinishlineNumber) << "fields the text does not name stay";
  // Multiplier is the signed fraction, 12 / 100, and not the factor 1.12 that the text would show.
  // SetMultiplier reverses it, so 1.5 is stored as 150.
  EXPECT_FLOAT_EQ(other.Multiplier(), 0.12f);
  other.SetMultiplier(1.5f);
  EXPECT_FLOAT_EQ(other.Data.myValue, 150.f);
}

}  // namespace
}  // namespace Kavrin::Testing
