// Finish pieces: blocks breaking under fire and dropping their money, the money per block
// index, the shake throttle, and the gate stage with its doors.
#include "tests/game/finish/finish_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

// Builds a whole finish for each case, as combo pieces or as gate stages, and works on pieces
// picked by their index along the runway. The index decides a block's worth and the bills in its
// money stacks. Damage arrives either as pooled shots that touch the collider or as direct
// SetValue calls, and a broken block is recognised by its disabled collider. Settings read during
// the build have to be in place before BuildFinish, which also runs the frames the pieces need to
// start.
class FinishPiecesTest : public FinishFixture {
 protected:
  // Half a unit above the block's origin, so that the shot meets its body.
  static glm::vec3 Front(const Block& block) { return block.transform().position() + glm::vec3(0.f, 0.5f, 0.f); }
  static bool Hittable(const Block& block) { return block.gameObject().GetComponent<engine::Collider>()->enabled(); }
  static int Bills(const engine::ObjectRef& container) { return container.get()->transform().childCount(); }
};

// Damage is not cut off at zero: 5 minus 8 leaves −3 in both the value and the text. Breaking
// hides the block's first two children but keeps the money, which then falls to the container's
// local origin.
TEST_F(FinishPiecesTest, ABlockShotBelowZeroBreaksAndDropsItsMoney) {
  BuildFinish(true);
  Block& block = *Pieces()[0]->middleBlock.get();  // worth 5
  engine::Transform& money = block.myMoneyContainer.get()->transform();
  EXPECT_GT(money.localPosition().y, 0.f) << "the stack waits on top";

  Shoot(Front(block), 8);
  EXPECT_EQ(block.myValue, -3);
  EXPECT_EQ(block.myText.get()->text, "-3");
  EXPECT_FALSE(Hittable(block));
  EXPECT_FALSE(block.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(block.transform().GetChild(1)->gameObject().activeSelf());
  EXPECT_TRUE(money.gameObject().activeSelf());
  // The shot that hit has been returned, which is what sets it apart from the late one further
  // down.
  EXPECT_EQ(FreeShots(), 1) << "the shot went back to the pool";

  Run(0.4, 1.0 / 60.0);
  EXPECT_EQ(money.localPosition(), glm::vec3(0.f)) << "dropped onto the track";

  // With its collider off the block cannot be touched, so this shot stays spawned and the value
  // remains −3.
  engine::GameObject& late = Shoot(Front(block), 8);  // the broken block takes no more hits
  EXPECT_TRUE(world.pools.IsSpawned(late));
  EXPECT_EQ(block.myValue, -3);
}

TEST_F(FinishPiecesTest, AWornBlockKeepsStandingUntilItsValueIsGone) {
  BuildFinish(true);
  Block& block = *Pieces()[3]->leftBlock.get();  // worth 25
  // Two hits of 10 take 25 down to 5, which is still above zero, so the block stands.
  for (const int damage : {10, 10}) Shoot(Front(block), damage);
  EXPECT_EQ(block.myValue, 5);
  EXPECT_TRUE(Hittable(block));
  EXPECT_EQ(block.myText.get()->text, "5");
  Shoot(Front(block), 5);  // exactly zero breaks it
  EXPECT_FALSE(Hittable(block));
  EXPECT_EQ(block.myText.get()->text, "0");
}

TEST_F(FinishPiecesTest, HitsShakeABlockOncePerShakeRate) {
  BuildFinish(true);
  // The dearest of the ten pieces, so single points of damage cannot break it during the test.
  Block& block = *Pieces()[9]->leftBlock.get();  // worth 250
  // Lets the shake timer run past its rate, otherwise the first hit could be held back too.
  Run(0.5, 1.0 / 60.0);
  block.SetValue(1);
  EXPECT_TRUE(world.tweens.IsTweening(block.gameObject()));
  // A shake that passes sets the timer back to zero. After the next frame a held-back hit must
  // leave it above zero, which is how the two outcomes are told apart.
  EXPECT_FLOAT_EQ(block.shakingTimer, 0.f);
  Step();
  block.SetValue(1);  // too soon: no new shake, the timer keeps running
  EXPECT_GT(block.shakingTimer, 0.f);
}

TEST_F(FinishPiecesTest, MoneyPerStackGrowsWithTheBlockIndex) {
  const struct {
    int index;
    // Pairs the first and last index of each band, so a limit shifted by one is caught: 4 still
    // gives one bill and 5 gives two. From 20 on the count stays at six, as 51 shows.
    int pieces;
  } bands[] = {{0, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}, {14, 4}, {15, 5}, {19, 5}, {20, 6}, {51, 6}};
  for (const auto& band : bands) EXPECT_EQ(Block::MoneyPiecesFor(band.index), band.pieces) << band.index;

  BuildFinish(true);
  const std::vector<Combo*> pieces = Pieces();
  // These indices fall in the first three bands, so the built stacks must hold one, two and three
  // bills.
  for (const size_t i : {size_t{0}, size_t{5}, size_t{7}}) {
    SCOPED_TRACE(i);
    const Block& block = *pieces[i]->rightBlock.get();
    // Asserted rather than expected, so that the spacing is checked only on a stack of the right
    // size.
    ASSERT_EQ(Bills(block.myMoneyContainer), Block::MoneyPiecesFor(static_cast<int>(i)));
    const engine::Transform& container = block.myMoneyContainer.get()->transform();
    for (int k = 0; k < container.childCount(); ++k) {
      const engine::GameObject& bill = container.GetChild(k)->gameObject();
      EXPECT_EQ(bill.tag(), "Money");
      // Bills rise by 0.12 each from the container's origin, so a stack of three lies at 0, 0.12
      // and 0.24.
      EXPECT_NEAR(bill.transform().localPosition().y, 0.12f * static_cast<float>(k), 1e-5f);
    }
  }
}

TEST_F(FinishPiecesTest, ClubGatePiecesHideTheirBlocksAndStackMoneyAroundTheGate) {
  // Has to come before the build, because the pieces choose between blocks and gate while they are
  // being built.
  SetRemote(R"({"LevelEndBlock_Gate_Status": true})");
  BuildFinish(true);
  const Combo& club = *Pieces()[4];
  // Children 0 to 2 are the blocks; the gate is child 3 and must stay visible.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(club.transform().GetChild(i)->gameObject().activeSelf()) << i;
  const Gate& gate = *club.multiplierGateController.get();
  EXPECT_TRUE(gate.gameObject().activeInHierarchy());
  EXPECT_EQ(gate.gameObject().tag(), "Multiplier");
  // Green or red against the player's value when the piece is built.
  EXPECT_TRUE(PanelIs(gate, GateMaterials::Red));
}

// --- gate stages ---

TEST_F(FinishPiecesTest, GateStagesAlternateDoorsAndCarryTheBlockValues) {
  BuildFinish(false);
  const std::vector<Stage*> stages = Stages();
  ASSERT_EQ(stages.size(), 10u);
  const std::vector<int> values{5, 8, 12, 25, 50, 70, 90, 150, 190, 250};
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(i);
    const Stage& stage = *stages[i];
    // Stages alternate from the left: index 0 opens on the left, 1 on the right, 2 on the left
    // again.
    const bool right = i % 2 == 1;
    EXPECT_EQ(stage.gatePivotRight.get()->activeSelf(), right);
    EXPECT_EQ(stage.gatePivotLeft.get()->activeSelf(), !right);
    // Follows the same parity, so the door examined is the one on the visible pivot.
    const engine::GameObject& shown = *(right ? stage.gatePivotRight : stage.gatePivotLeft).get();
    const Door* door = shown.GetComponentInChildren<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->myValue, values[i]);
    EXPECT_EQ(door->gameObject().tag(), "FinishGate");
    EXPECT_EQ(stage.gateText.get()->text, std::to_string(values[i]));
    EXPECT_EQ(stage.gateText2.get()->text, std::to_string(values[i]));
    EXPECT_EQ(stage.myMultiplierText.get()->text, "");
    for (const engine::ObjectRef* money :
         {&stage.myMoneyContainer1, &stage.myMoneyContainer2, &stage.myMoneyContainer3})
      EXPECT_EQ(Bills(*money), Block::MoneyPiecesFor(static_cast<int>(i)));
  }
}

TEST_F(FinishPiecesTest, GateStageColoursComeFromTheGroundGradient) {
  BuildFinish(false);
  const Stage& stage = *Stages()[3];
  const glm::vec4 key = stage.groundColorGradient.colorKeys[3];
  // Stage 3 takes colour key 3. The ground sprite uses its red, green and blue with an alpha of
  // 0.4, while the gate renderers below take the key unchanged.
  EXPECT_EQ(stage.myAreaSprite.get()->tint, glm::vec4(key.r, key.g, key.b, 0.4f));
  for (const engine::Ref<engine::MeshRenderer>* r :
       {&stage.gateSide, &stage.gateSide2, &stage.gateRenderer, &stage.gateRenderer2})
    EXPECT_EQ(r->get()->tint, key);
}

TEST_F(FinishPiecesTest, AnOpenedDoorSwingsAsideAndStopsTakingContacts) {
  BuildFinish(false);
  Door& door = *Stages()[0]->gatePivotLeft.get()->GetComponentInChildren<Door>();
  door.OpenGate();
  // Checked before any frame runs: contacts must end with the call itself, not when the swing is
  // over.
  EXPECT_FALSE(door.gameObject().GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(HapticPresets(), std::vector<std::string>{"MediumImpact"});
  Run(0.3, 1.0 / 60.0);
  const glm::vec3 open = door.transform().localEulerAngles();
  // Both angles are brought into the range from 0 to 360 first, since the same turn can be stored
  // in two ways: −90 and 270 both become 270.
  EXPECT_NEAR(std::fmod(open.y + 360.f, 360.f), std::fmod(door.targetYRot + 360.f, 360.f), 1e-3f);
}

TEST_F(FinishPiecesTest, PassingAGateStageGrowsThatRunwayToo) {
  BuildFinish(false);
  Pass(*Stages()[0]);
  // Stages are read again after the pass, as the runway has grown from ten pieces to eleven.
  EXPECT_EQ(Stages().size(), 11u);
  EXPECT_EQ(player->lastMultiplier.get(), &PassTriggerOf(*Stages()[0]));
}

}  // namespace
}  // namespace Kavrin::Testing
