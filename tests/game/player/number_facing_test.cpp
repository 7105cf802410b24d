// The player's number reads from the camera: every pickup turns it once about the up axis, and
// however the pickups fall on each other it comes back to rest facing the finish camera, its
// characters in reading order (turned edge-on or mirrored, "$123" reads as nothing).
#include "player/digit_mesh_display.h"
#include "tests/game/player/contact_fixture.h"

#include "engine/render/world_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::PlayerController;

constexpr double kStep = 1.0 / 60.0;  // the fixture's Step
constexpr float kAspect = 9.f / 16.f;
// Facing within 60° of the way to the eye: the camera looks down on the number, which is
// upright, so at rest it faces about 35° off.
constexpr float kReadableCos = 0.5f;

struct Reading {
  bool inOrder = false;  // the first character left of the last on screen
  float faceCos = 0.f;   // between the row's front and the way to the eye
};

Reading ReadFrom(const engine::Camera& camera, const PlayerController& p, int characters) {
  const engine::WorldView view = engine::ViewFromMatrices(camera.ViewMatrix(), camera.ProjectionMatrix(kAspect));
  // Slot 0 holds the last character, slot n - 1 the first.
  const glm::vec3 first = p.DigitTransforms[static_cast<size_t>(characters - 1)]->position();
  const glm::vec3 last = p.DigitTransforms[0]->position();
  Reading r;
  r.inOrder = glm::dot(last - first, view.right) > 0.f;
  // The glyphs face the row's -z.
  const glm::vec3 front = -p.digitsTransform->forward();
  r.faceCos = glm::dot(glm::normalize(front), glm::normalize(view.eye - (first + last) * 0.5f));
  return r;
}

struct PickupBurst {
  const char* name;
  std::vector<double> gaps;  // seconds between one pickup and the next
};

void PrintTo(const PickupBurst& burst, std::ostream* out) { *out << burst.name; }

class NumberFacingTest : public ContactFixture, public ::testing::WithParamInterface<PickupBurst> {};

TEST_P(NumberFacingTest, AfterPickupsTheNumberFacesTheFinishCameraInReadingOrder) {
  Play();
  player().myValue = 120;
  player().SetMeshNumber();
  std::vector<Scripts::Main::EnemyNumberController*> enemies;
  enemies.push_back(&Enemy(3));
  for (size_t i = 0; i < GetParam().gaps.size(); ++i) enemies.push_back(&Enemy(3));

  auto pickUp = [this](Scripts::Main::EnemyNumberController& enemy) {
    Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
  };
  pickUp(*enemies[0]);
  for (size_t i = 0; i < GetParam().gaps.size(); ++i) {
    Run(std::max(0.0, GetParam().gaps[i] - 2 * kStep), kStep);  // a touch takes two frames
    pickUp(*enemies[i + 1]);
  }
  engine::GameObject& line = Object("Finish");
  Touch(line);
  ASSERT_NE(player().finishCamera, nullptr);
  ASSERT_TRUE(player().finishCamera->activeInHierarchy());
  const engine::Camera& camera = *player().finishCamera->GetComponent<engine::Camera>();
  const int characters = static_cast<int>(Scripts::Main::DigitMeshDisplay::NumberText(player().myValue).size());

  // A turn takes 0.4 s; one carried on runs at most one and a half more.
  Run(1.0, kStep);
  for (int frame = 0; frame < 64; ++frame) {
    const Reading r = ReadFrom(camera, player(), characters);
    ASSERT_TRUE(r.inOrder) << "mirrored " << frame << " frames into the runway";
    ASSERT_GT(r.faceCos, kReadableCos) << "turned away " << frame << " frames into the runway";
    Step();
  }
  EXPECT_EQ(player().myValue, 120 + 3 * static_cast<int>(enemies.size()));
}

INSTANTIATE_TEST_SUITE_P(NumberFacing, NumberFacingTest,
                         ::testing::Values(PickupBurst{"one", {}}, PickupBurst{"secondAtHalfTurn", {0.2}},
                                           PickupBurst{"secondNearTheEnd", {0.375}},
                                           PickupBurst{"fourInARow", {0.1, 0.1, 0.1}},
                                           PickupBurst{"frameAfterFrame", {0.0, 0.0, 0.0, 0.0, 0.0}}),
                         [](const ::testing::TestParamInfo<PickupBurst>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Kavrin::Testing
