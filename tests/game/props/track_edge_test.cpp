// Rails and walls as the templates build them, met by a running player through the real
// physics: the rail ride holds the body on the deck and ends at the rail's end (rails stay, the
// trigger goes), a rail in the other lane is passed by, and a wall half holds the player in its
// lane with steering off until the wall ends.
#include "tests/game/player/contact_fixture.h"

#include "art/track_edge_templates.h"

#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Kavrin::Testing {
namespace {

class TrackEdges : public ContactFixture {
 protected:
  static constexpr float kAhead = 2.f;  // where a piece starts, past the player's hit box

  TrackEdges() {
    art::RegisterTrackEdgeTemplates(world.scene);
    player().garbageCollector->SetActive(false);  // it would remove nothing here, but keep it out of the way
  }

  // A piece of `name` starting kAhead in front of the player, its first child at `childX`.
  engine::GameObject& Place(const char* name, float childX) {
    engine::GameObject* piece = world.scene.Instantiate(name);
    piece->transform().SetPosition({0.f, 0.f, player().transform().position().z + kAhead});
    piece->transform().GetChild(0)->SetLocalPosition({childX, 0.f, 0.f});
    return *piece;
  }
  void PutBodyAt(float x) { body().SetLocalPosition({x, 0.f, 0.f}); }
  [[nodiscard]] float PlayerZ() const { return player().transform().position().z; }
};

TEST_F(TrackEdges, RailRideRestsTheBodyOnTheDeckAndEndsAtTheRailsEnd) {
  engine::GameObject& rail = Place(art::kRailTemplateName, 0.f);
  const float endZ = rail.transform().position().z + art::kRailLength;
  bool rode = false;
  float lowest = 0.f;
  float farthestAhead = 0.f;
  while (PlayerZ() < endZ + 2.f) {
    Step();
    if (!player().isRailState) continue;
    rode = true;
    lowest = std::min(lowest, body().position().y);
    farthestAhead = std::max(farthestAhead, std::abs(body().localPosition().z));
  }
  ASSERT_TRUE(rode) << "the rail trigger never started a ride";
  EXPECT_GT(lowest, -0.1f) << "gravity pulls the body onto the deck (within a step's sinking), not through it";
  EXPECT_LT(farthestAhead, 0.3f) << "the body rides along with the player, not ahead of it";
  EXPECT_FALSE(player().isRailState);
  EXPECT_EQ(world.scene.FindIncludingInactive("railTrigger"), nullptr) << "the ride uses the trigger up";
  EXPECT_NE(world.scene.Find("railHolder"), nullptr) << "the rails stay on the track";
  Step(20);
  EXPECT_NEAR(glm::length(body().localPosition()), 0.f, 1e-4f);
  EXPECT_EQ(body().gameObject().GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(TrackEdges, RailInTheOtherLaneIsPassedBy) {
  PutBodyAt(-0.75f);
  Place(art::kRailTemplateName, 0.75f);
  const float endZ = PlayerZ() + kAhead + art::kRailLength;
  while (PlayerZ() < endZ + 1.f) {
    Step();
    ASSERT_FALSE(player().isRailState);
  }
  EXPECT_NE(world.scene.FindIncludingInactive("railTrigger"), nullptr);
}

struct WallCase {
  const char* name;
  float bodyX;
  float heldX;         // where the body is held
  const char* hidden;  // the half that goes
};

class WallHold : public TrackEdges, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallHold, HoldsThePlayerInItsLaneUntilTheWallEnds) {
  const WallCase& c = GetParam();
  PutBodyAt(c.bodyX);
  engine::GameObject& wall = Place(art::kWallTemplateName, 0.f);
  const float startZ = wall.transform().position().z;
  while (PlayerZ() < startZ + 1.f) Step();
  Step(30);  // the 0.3 s slide
  EXPECT_FALSE(Steering());
  EXPECT_NEAR(body().localPosition().x, c.heldX, 1e-3f);
  const engine::GameObject* hidden = world.scene.FindIncludingInactive(c.hidden);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  // The hit box (0.5 deep) is inside the wall until the player is a quarter past its end.
  while (PlayerZ() < startZ + art::kWallLength - 0.5f) {
    ASSERT_FALSE(Steering()) << "held all along, at z " << PlayerZ();
    Step();
  }
  while (PlayerZ() < startZ + art::kWallLength + 1.f) Step();
  EXPECT_TRUE(Steering()) << "leaving the wall gives steering back";
}

INSTANTIATE_TEST_SUITE_P(TrackEdges, WallHold,
                         ::testing::Values(WallCase{"RightLane", 0.75f, 0.75f, "Left"},
                                           WallCase{"LeftLane", -0.75f, -0.75f, "Right"},
                                           // Across the middle both halves meet the player in one step: the first
                                           // child's contact comes first and hides the other.
                                           WallCase{"Straddling", 0.2f, -0.75f, "Right"}),
                         [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(TrackEdges, AWallClearOfThePlayerLeavesSteeringAlone) {
  PutBodyAt(1.2f);  // the right edge: the hit box ends 0.8 from the centre line
  engine::GameObject& wall = Place(art::kWallTemplateName, 0.f);
  const float endZ = wall.transform().position().z + art::kWallLength;
  while (PlayerZ() < endZ + 1.f) {
    Step();
    ASSERT_TRUE(Steering());
  }
}

}  // namespace
}  // namespace Kavrin::Testing
