// The pet beside the player and its shots, the merge of the number stack into the player's
// value, and the pooled "+N" floating text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/presentation.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "player/projectiles/inc_text_handler.h"
#include "player/projectiles/number_stack_controller.h"
#include "player/projectiles/pet_body.h"
#include "player/projectiles/pet_controller.h"
#include "player/projectiles/projectile_controller.h"
#include "tests/game/player/player_fixture.h"

namespace Kavrin::Testing {
namespace {

using Scripts::Main::PetController;
using Scripts::Main::ProjectileController;
using Scripts::Main::SmallEnemyController;

// Every test starts with the player spawned and its pet found in the player's children. A test
// picks a pet with SetActivePet, starts the run with Play, and tells the pet's shots from the
// player's by their size.
class PetTest : public PlayerFixture {
 protected:
  PetTest() {
    SpawnPlayer();
    Step();
    pet = player().gameObject().GetComponentInChildren<PetController>(true);
  }
  [[nodiscard]] std::vector<ProjectileController*> PetShots() const {
    std::vector<ProjectileController*> out;
    // Projectiles() holds the player's shots as well, so scale is the only mark used here. The
    // filter works as long as the player's shots have a scale other than kShotScale.
    for (ProjectileController* shot : Projectiles())
      if (std::fabs(shot->transform().localScale().x - PetController::kShotScale) < 1e-5f) out.push_back(shot);
    return out;
  }

  PetController* pet = nullptr;
};

TEST_F(PetTest, ShowsTheChosenPetWhoseShotsAreWorthItsIndexPlusOne) {
  ASSERT_NE(pet, nullptr);
  player().SetActivePet(1);
  // Exactly one pet object may be active, so the others are checked too and not just index 1.
  for (int i = 0; i < static_cast<int>(pet->allPets.size()); ++i) EXPECT_EQ(pet->allPets[i]->activeSelf(), i == 1);
  EXPECT_EQ(pet->activePetObject, pet->allPets[1]);
  EXPECT_TRUE(pet->activePetObject->GetComponent<Scripts::Main::PetBody>()->foot->activeSelf());
  Play();
  const std::vector<ProjectileController*> shots = PetShots();
  ASSERT_EQ(shots.size(), 1u) << "the pet's first shot comes at once";
  EXPECT_EQ(shots[0]->myDamage, 2);
  EXPECT_EQ(shots[0]->text->text, "+2");
  // The muzzle is measured from the shown pet's object, half a unit up and 0.2 ahead, before any
  // further frame moves the shot.
  const glm::vec3 expected = pet->activePetObject->transform().position() + glm::vec3(0.f, 0.5f, 0.2f);
  EXPECT_LT(glm::distance(shots[0]->transform().position(), expected), 1e-4f);
  RunShots(art::kPetFireRate);
  EXPECT_EQ(PetShots().size(), 2u);
}

TEST_F(PetTest, ThePetsLegsFollowTheRemoteSwitch) {
  // The switch is set before the pet is chosen, so the choice already sees it. The value is the
  // string "false", not a JSON boolean.
  SetRemote(R"({"Collectable_Pet_Leg_Status": "false"})");
  player().SetActivePet(0);
  EXPECT_FALSE(pet->activePetObject->GetComponent<Scripts::Main::PetBody>()->foot->activeSelf());
  EXPECT_EQ(pet->myValue, 1);
}

TEST_F(PetTest, RunsBesideTheBodyAndSwitchesSidesNearTheEdges) {
  player().SetActivePet(2);
  Run(0.5, kFrame);
  auto petAt = [this] { return pet->transform().position(); };
  // The body is at x 0, so the pet starts on the positive side, 0.4 across and 0.65 behind.
  EXPECT_NEAR(petAt().x, body().position().x + 0.4f, 1e-4f);
  EXPECT_NEAR(petAt().z, body().position().z - 0.65f, 1e-4f);
  EXPECT_NEAR(petAt().y, body().position().y, 1e-4f);

  body().SetLocalPosition({0.6f, 0.f, 0.f});  // past 0.52: the pet goes to the other side
  world.Frame(kFrame);
  // The new place is 0.6 - 0.4 = 0.2. A single frame shows the slide from 0.4 towards it, where a
  // jump would already read 0.2.
  EXPECT_NEAR(petAt().x, 0.4f - 5.f * static_cast<float>(kFrame), 1e-4f) << "slides at 5 units a second";
  Run(0.5, kFrame);
  EXPECT_NEAR(petAt().x, 0.2f, 1e-4f);
  body().SetLocalPosition({0.3f, 0.f, 0.f});  // between the edges it keeps its side
  Run(0.5, kFrame);
  // 0.3 - 0.4 = -0.1. Had the pet gone back to its first side once the body left the edge, this
  // would be 0.7.
  EXPECT_NEAR(petAt().x, -0.1f, 1e-4f);
  body().SetLocalPosition({-0.6f, 0.f, 0.f});
  Run(0.5, kFrame);
  // Past the other edge the side flips back: -0.6 + 0.4 = -0.2.
  EXPECT_NEAR(petAt().x, -0.2f, 1e-4f);
}

TEST_F(PetTest, HoldsFireDuringJumpsAndStaysStoppedOnceStopped) {
  player().SetActivePet(0);
  player().isJumpState = true;
  Play();
  RunShots(1.0);
  EXPECT_TRUE(PetShots().empty());
  player().isJumpState = false;
  // One interval after the jump ends brings exactly one shot, so those held back during the jump
  // are not made up for.
  RunShots(art::kPetFireRate);
  ASSERT_EQ(PetShots().size(), 1u);
  player().StopFire();
  player().StartFire();  // the player fires again, the pet only runs
  RunShots(2.0);
  // The count covers two things: no new pet shot came in two seconds, and the earlier one is still
  // listed.
  EXPECT_EQ(PetShots().size(), 1u);
}

TEST_F(PetTest, AfterAReviveThePetsShotsCarryThreeLess) {
  player().SetActivePet(1);
  // Set before Play because the first shot comes at once. Pet 1 is worth 2, and 2 - 3 = -1: the
  // damage is not held at zero.
  player().isUsedRevive = true;
  Play();
  ASSERT_EQ(PetShots().size(), 1u);
  EXPECT_EQ(PetShots()[0]->myDamage, -1);
}

// --- the number stack ---

TEST_F(PlayerFixture, TheStackMergesNewestFirstEveryPointOneFiveSeconds) {
  SpawnPlayer();
  Step();
  Scripts::Main::NumberStackController& stack = *player().stack;
  std::vector<SmallEnemyController*> numbers;
  // Pushed in this order, 7 is the newest. Merging from the back gives 0 + 7 = 7, then 7 - 2 = 5,
  // then 5 + 5 = 10; from the front it would give 5, 3, 10.
  for (int value : {5, -2, 7}) {
    engine::GameObject& n = world.scene.CreateObject("smallNumber", &stack.transform());
    auto& small = n.AddComponent<SmallEnemyController>();
    small.Data.myValue = value;
    small.isInTheStack = true;
    stack.stackedNumbers.emplace_back(&small);
    numbers.push_back(&small);
  }
  player().myValue = 0;
  player().CollectStackedNumbers();

  std::vector<int> values;
  std::vector<double> times;
  double t = 0;
  for (int frame = 0; frame < 64; ++frame) {
    world.Frame(kFrame);
    t += kFrame;
    // Only changes are recorded, so a merge that left the total as it was, or two in one frame,
    // would go unseen. The chosen numbers make each total differ from the one before.
    if (values.empty() || player().myValue != values.back()) {
      values.push_back(player().myValue);
      times.push_back(t);
    }
  }
  ASSERT_EQ(values, (std::vector<int>{0, 7, 5, 10}));
  // Changes are seen only at the end of a frame, hence the tolerance of one frame. times[0] is
  // merely the first frame, with the value still 0.
  EXPECT_NEAR(times[1], 0.25, kFrame + 1e-9) << "the first jump lands";
  EXPECT_NEAR(times[2] - times[1], 0.15, kFrame + 1e-9);
  EXPECT_NEAR(times[3] - times[2], 0.15, kFrame + 1e-9);
  EXPECT_TRUE(stack.stackedNumbers.empty());
  // The numbers are read after the stack has let go of them, so this relies on the merge shrinking
  // the objects without destroying them.
  for (SmallEnemyController* n : numbers) EXPECT_NEAR(n->transform().localScale().x, 0.01f, 1e-4f) << "shrunk away";
}

TEST_F(PlayerFixture, AnEmptyStackMergesNothing) {
  SpawnPlayer();
  Step();
  player().myValue = 3;
  player().CollectStackedNumbers();
  Run(1.0, kFrame);
  EXPECT_EQ(player().myValue, 3);
}

// --- floating texts ---

TEST_F(PlayerFixture, AFloatingTextRisesFadesAndComesBackVisible) {
  auto spawnText = [this](glm::vec3 at) {
    engine::GameObject* text = world.pools.Spawn(art::kFloatingTextTemplateName, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    text->GetComponent<engine::TextMesh>()->text = "+5";  // as a gate does
    return text;
  };
  engine::GameObject* text = spawnText({0.f, 1.f, 0.f});
  // This reference is used after the text has gone back to the pool and out again, which holds
  // because the instance is kept and reused.
  auto& label = *text->GetComponent<engine::TextMesh>();
  EXPECT_FLOAT_EQ(label.color.a, 1.f);
  // 0.25 s lies between the end of the fade at 0.2 s and the return at 0.3 s, so the text is
  // transparent but still spawned.
  Run(0.25, kFrame);
  EXPECT_NEAR(label.color.a, 0.f, 1e-6f) << "faded in 0.2 s";
  EXPECT_GT(text->transform().position().y, 1.3f);
  EXPECT_TRUE(world.pools.IsSpawned(*text));
  Run(0.125, kFrame);
  EXPECT_FALSE(world.pools.IsSpawned(*text)) << "back in the pool after rising 0.5 in 0.3 s";
  // The colour must be restored on the way back, or the next text from this instance would start
  // invisible.
  EXPECT_EQ(label.color, glm::vec4(1.f));

  engine::GameObject* again = spawnText({2.f, 0.f, 5.f});
  EXPECT_EQ(again, text) << "the pool's instance is used again";
  EXPECT_FLOAT_EQ(label.color.a, 1.f);
  Run(0.125, kFrame);
  // The first text ended near y 1.5. A height between 0 and 0.5 shows that the second rise starts
  // from its own spawn point.
  EXPECT_GT(again->transform().position().y, 0.f);
  EXPECT_LT(again->transform().position().y, 0.5f);
  EXPECT_FLOAT_EQ(again->transform().position().z, 5.f);
}

}  // namespace
}  // namespace Kavrin::Testing
