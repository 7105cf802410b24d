// The finish runway: pieces built from the remote lists, club gates and checkpoints, the club
// badge, clamping past the lists' ends, growth on each pass, the club announcement and the
// high-score marker.
#include "tests/game/finish/finish_fixture.h"

#include "core/settings_keys.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
// Checks the runway that BuildFinish lays out, reading the live pieces back through Read and
// Labels. Remote JSON and stored progress go in before BuildFinish, because the expected first
// piece, club gates and badge depend on them. Later growth comes from CreateBlocks or from passing
// a piece, and Pieces() is fetched again afterwards because the list has grown. Piece indices
// count from 0 while the labels count from 1, so index 4 is "X5".
constexpr const char* kClubGatesOn = R"({"LevelEndBlock_Gate_Status": true})";

struct Piece {
  int value;  // the blocks' value, or the club gate's
  bool club;
};

class FinishSystemTest : public FinishFixture {
 protected:
  // Takes a club piece's value from its gate and any other piece's from its left block alone. The
  // middle and right blocks are not looked at here; the row test compares all three.
  [[nodiscard]] std::vector<Piece> Read() const {
    std::vector<Piece> out;
    for (Combo* combo : Pieces()) {
      const bool club = ClubGateShown(*combo);
      out.push_back({club ? static_cast<int>(combo->multiplierGateController.get()->finishGateValue())
                          : combo->leftBlock.get()->myValue,
                     club});
    }
    return out;
  }
  [[nodiscard]] std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (Combo* combo : Pieces()) out.push_back(combo->myMultiplierText.get()->text);
    return out;
  }
};

// With the default rate a club gate stands on indices 4 and 9, where 200 and 500 come from the
// gate values. The other eight numbers are block values.
TEST_F(FinishSystemTest, DefaultsWithClubGatesBuildTenPiecesWithGatesAtFiveAndTen) {
  SetRemote(kClubGatesOn);
  BuildFinish(true);
  const std::vector<Piece> pieces = Read();
  // Fatal on purpose: the loop indexes values with the piece index, and later lines read pieces 4
  // and 9 directly.
  ASSERT_EQ(pieces.size(), 10u);
  const std::vector<int> values{5, 8, 12, 25, 200, 70, 90, 150, 190, 500};
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].value, values[i]);
    EXPECT_EQ(pieces[i].club, i == 4 || i == 9);
  }
  EXPECT_EQ(Labels(), (std::vector<std::string>{"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10"}));

  const Gate& club = *Pieces()[4]->multiplierGateController.get();
  EXPECT_EQ(club.myPowerType(), PowerType::FINISHGATE);
  // Two separate counters: checkPointIndex is the piece's place on the runway, gateValueIndex the
  // gate's place among the gate values. The gate on piece 9 therefore has value index 1.
  EXPECT_EQ(club.checkPointIndex, 4);
  EXPECT_EQ(club.gateValueIndex, 0);
  EXPECT_EQ(club.myValue.get()->text, "> 200$");
  EXPECT_EQ(Pieces()[9]->multiplierGateController.get()->gateValueIndex, 1);
  EXPECT_EQ(finish().clubParentObject.get()->activeSelf(), false) << "no club member yet";

  // One spacing apart, the first one spacing past the line.
  for (int i = 0; i < 10; ++i)
    EXPECT_FLOAT_EQ(Pieces()[static_cast<size_t>(i)]->transform().localPosition().z, 5.f * static_cast<float>(i + 1));
}

TEST_F(FinishSystemTest, EveryBlockOfARowCarriesThePieceValueAndIndex) {
  BuildFinish(true);
  Combo& third = *Pieces()[2];
  for (const Block* block : {third.leftBlock.get(), third.middleBlock.get(), third.rightBlock.get()}) {
    EXPECT_EQ(block->myValue, 12);
    EXPECT_EQ(block->blockIndex, 2);
    EXPECT_EQ(block->myText.get()->text, "12");
    EXPECT_EQ(block->gameObject().tag(), "FinishBlock");
  }
  EXPECT_FALSE(ClubGateShown(third));
}

// A gate stands where index + 1 is a multiple of the rate, so rate 3 gives 2, 5 and 8. Rate 0
// gives no gates, and -4 places them as 4 would, on 3 and 7.
TEST_F(FinishSystemTest, ClubGatesNeedTheSwitchAndAPositiveRate) {
  struct Case {
    const char* remote;
    std::vector<int> clubPieces;
  };
  const Case cases[] = {
      {"{}", {}},  // switched off by default
      {R"({"LevelEndBlock_Gate_Status": true, "LevelEnd_Gate_Rate": 0})", {}},
      {R"({"LevelEndBlock_Gate_Status": true, "LevelEnd_Gate_Rate": 3})", {2, 5, 8}},
      {R"({"LevelEndBlock_Gate_Status": true, "LevelEnd_Gate_Rate": -4})", {3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    // Clearing removes the previous case's runway together with GameData, so a new GameData must
    // be added, and data pointed at it, before the next build.
    world.scene.Clear();
    data = &Add<Core::GameData>("GameData");
    SetRemote(c.remote);
    BuildFinish(true);
    std::vector<int> clubs;
    const std::vector<Piece> pieces = Read();
    for (size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].club) clubs.push_back(static_cast<int>(i));
    EXPECT_EQ(clubs, c.clubPieces);
  }
}

// A stored checkpoint of 4 makes the runway start at index 5, labelled X6 and worth 70. The next
// gate belongs on index 9, which is now the fifth piece built (5 + 4), hence Read()[4].
TEST_F(FinishSystemTest, AClubMemberStartsBeyondTheCheckpointWithTheBadge) {
  SetRemote(kClubGatesOn);
  store.SetInt(Keys::LastCheckPointIndex, 4);
  store.SetInt(Keys::LastGateValueIndex, 1);
  BuildFinish(true);
  EXPECT_EQ(Pieces()[0]->leftBlock.get()->blockIndex, 5);
  EXPECT_EQ(Labels()[0], "X6");
  EXPECT_EQ(Read()[0].value, 70);
  EXPECT_EQ(Read()[4].value, 500) << "the next club gate (piece 10) is worth the second gate value";

  EXPECT_TRUE(finish().clubParentObject.get()->activeSelf());
  EXPECT_EQ(finish().clubText.get()->text, "200s Club");
  EXPECT_EQ(finish().clubSprite1.get()->sprite, finish().clubRankSprites[0]);
  EXPECT_EQ(finish().clubSprite2.get()->sprite, finish().clubRankSprites[0]);
  EXPECT_EQ(finish().particle1.get()->tint, finish().clubRankMats[0].color);
}

// The badge index equals (stored - 1) / 2 in whole numbers: 1 and 2 give 0, 3 gives 1, 8 gives 3,
// and both 11 and 12 give 5.
TEST_F(FinishSystemTest, BadgeImagesGoUpEveryTwoClubLevels) {
  const struct {
    int stored;
    int badge;
  } cases[] = {{1, 0}, {2, 0}, {3, 1}, {6, 2}, {8, 3}, {10, 4}, {11, 5}, {12, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    world.scene.Clear();
    data = &Add<Core::GameData>("GameData");
    SetRemote(kClubGatesOn);
    store.SetInt(Keys::LastGateValueIndex, c.stored);
    BuildFinish(true);
    EXPECT_EQ(finish().clubSprite1.get()->sprite, finish().clubRankSprites[static_cast<size_t>(c.badge)]);
  }
}

// Stores the same progress as the club member test but leaves the remote configuration empty, so
// the switch alone decides that the runway starts at X1 without a badge.
TEST_F(FinishSystemTest, ClubProgressIsIgnoredWhileClubGatesAreOff) {
  store.SetInt(Keys::LastCheckPointIndex, 4);
  store.SetInt(Keys::LastGateValueIndex, 1);
  BuildFinish(true);
  EXPECT_EQ(Labels()[0], "X1");
  EXPECT_FALSE(finish().clubParentObject.get()->activeSelf());
}

// Ten pieces plus fifty make sixty. The last list entry is index 51, so indices 52 to 59 repeat
// its label and value instead of counting on to X60.
TEST_F(FinishSystemTest, PastTheEndOfTheListEveryPieceRepeatsTheLastOne) {
  BuildFinish(true);
  finish().CreateBlocks(50);
  Step();
  const std::vector<Combo*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 60u);
  for (size_t i = 51; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i]->myMultiplierText.get()->text, "X52");
    EXPECT_EQ(pieces[i]->leftBlock.get()->myValue, 99999);
  }
  // The piece just before the last entry still has its own label and value, which shows that the
  // clamp does not begin one entry early.
  EXPECT_EQ(pieces[50]->myMultiplierText.get()->text, "X51");
  EXPECT_EQ(pieces[50]->leftBlock.get()->myValue, 99000);
}

// Two gate values serve three gates, on indices 4, 9 and 14. The third would need value index 2
// but stays at 1, both in the value shown and in the index the gate keeps.
TEST_F(FinishSystemTest, ClubGateValuesStopAtTheLastOne) {
  SetRemote(R"({"LevelEndBlock_Gate_Status": true, "LevelEnd_Gate_Values": "200*500"})");
  BuildFinish(true);
  finish().CreateBlocks(5);
  Step();
  const std::vector<Piece> pieces = Read();
  EXPECT_EQ(pieces[4].value, 200);
  EXPECT_EQ(pieces[9].value, 500);
  EXPECT_EQ(pieces[14].value, 500);
  EXPECT_EQ(Pieces()[14]->multiplierGateController.get()->gateValueIndex, 1);
}

// One pass adds one piece at the far end, so the count goes from 10 to 11. The trigger's collider
// is switched off by the pass, which is why the second Pass leaves the count alone.
TEST_F(FinishSystemTest, PassingAPieceGrowsTheRunwayAndBecomesTheLastReached) {
  BuildFinish(true);
  Combo& first = *Pieces()[0];
  engine::GameObject& trigger = PassTriggerOf(first);
  Pass(first);
  EXPECT_EQ(Pieces().size(), 11u);
  EXPECT_EQ(Labels().back(), "X11");
  EXPECT_EQ(player->lastMultiplier.get(), &trigger);
  EXPECT_FALSE(trigger.GetComponent<engine::Collider>()->enabled());
  // The same piece does not count twice.
  Pass(first);
  EXPECT_EQ(Pieces().size(), 11u);
  // After the pass punch (0.5 s) the trigger pulses around scale 3.
  Run(0.6, 1.0 / 60.0);
  EXPECT_EQ(trigger.transform().localScale(), glm::vec3(3.f));
}

TEST_F(FinishSystemTest, TheClubOfTheGateJustPassedIsAnnounced) {
  SetRemote(kClubGatesOn);
  BuildFinish(true);  // gates at pieces 4 and 9: the next gate index is 2
  finish().PlayParticle();
  EXPECT_TRUE(HapticPresets().empty()) << "no gate three behind the next one yet";
  // Pieces() is called anew in each round because every pass lengthens the runway. Five passes
  // bring it to 15 pieces, and index 14 carries the third gate.
  for (int i = 0; i < 5; ++i) Pass(*Pieces()[static_cast<size_t>(i)]);  // 15 pieces: a third gate
  EXPECT_EQ(finish()._gateValueIndex, 3);
  finish().PlayParticle();  // the gate of piece 4, the first gate value
  // The next gate index is 3, and three behind it is 0, the first gate value. The capture holds
  // all haptics since the test began, so the single entry also shows that the passes themselves
  // gave none.
  EXPECT_EQ(HapticPresets(), std::vector<std::string>{"HeavyImpact"});
}

// The stored number is a piece index. Calling SetTAble on a block of piece 6 must also hide the
// marker on piece 3, so both loops check all the pieces and not just the marked one.
TEST_F(FinishSystemTest, TheBestPieceReachedIsMarked) {
  store.SetInt(Keys::HighScoreTableBlock, 3);
  BuildFinish(true);
  const std::vector<Combo*> pieces = Pieces();
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->highScoreTable.get()->activeSelf(), i == 3);
  pieces[6]->leftBlock.get()->SetTAble();  // a new best
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->highScoreTable.get()->activeSelf(), i == 6);
  EXPECT_EQ(pieces[6]->highScoreTable.get()->tag(), "HighScoreTable");
}

TEST_F(FinishSystemTest, EdgesTakeTheGradientKeyOfTheirIndexAndThePieceLength) {
  SetRemote(R"({"LevelEndBlock_Rate": 4})");
  BuildFinish(true);
  finish().CreateBlocks(1);  // index 10: key 2 again
  Run(0.2, 1.0 / 60.0);
  const std::vector<Combo*> pieces = Pieces();
  // Index 0 takes the first of eight keys, 7 the last, and 10 wraps round to key 10 % 8 = 2. With
  // a piece length of 4, index 10 lies at z = 44.
  for (const size_t i : {size_t{0}, size_t{7}, size_t{10}}) {
    SCOPED_TRACE(i);
    const glm::vec4 key = pieces[i]->edgeColorGradient.colorKeys[i % 8];
    EXPECT_EQ(pieces[i]->leftEdgeMR.get()->tint, key);
    EXPECT_EQ(pieces[i]->rightEdgeMR.get()->tint, key);
    EXPECT_FLOAT_EQ(pieces[i]->leftEdgeMR.get()->transform().localScale().z, 4.f);
    EXPECT_FLOAT_EQ(pieces[i]->transform().localPosition().z, 4.f * static_cast<float>(i + 1));
  }
}

TEST_F(FinishSystemTest, InstanceFollowsTheLiveController) {
  BuildFinish(true);
  EXPECT_EQ(Finish::Instance, &finish());
  world.scene.Destroy(finish().gameObject());
  // Instance is read after a frame has run, so that the destruction has been carried out and the
  // controller has cleared the pointer.
  Step();
  EXPECT_EQ(Finish::Instance, nullptr);
}

}  // namespace
}  // namespace Kavrin::Testing
