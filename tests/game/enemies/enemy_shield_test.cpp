// Armoured enemies: hits per shield piece, the opening at 15 pieces whatever the total, the
// nearest piece going first, the effect played once, and shields that cannot break.
#include "tests/game/enemies/enemy_fixture.h"

#include "player/mesh_materials.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kavrin::Testing {
namespace {

class EnemyShieldTest : public EnemyFixture {
 protected:
  Enemy& SpawnArmoured(int hitsToBreak, int value = -20) {
    return Spawn("EnemyNumberShield", [&](Enemy& enemy) {
      enemy.hitRequiredToBreakShield() = hitsToBreak;
      enemy.myValue() = value;
      enemy.isLastInLevel() = true;
    });
  }
  static int Pieces(const Enemy& enemy) { return static_cast<int>(enemy.shieldPieces.size()); }
};

TEST_F(EnemyShieldTest, HitsPerPieceAndTheOpeningAtFifteen) {
  struct Case {
    int hitsToBreak;
    std::vector<int> piecesAfterEachHit;  // of 20; the last hit opens the shield
  };
  const Case cases[] = {
      {5, {16, 12}},                                   // 0.25 hits per piece: 4 pieces a hit
      {10, {18, 16, 14}},                              // the template's own value
      {20, {19, 18, 17, 16, 15}},                      // one piece a hit; 15 left opens it
      {40, {20, 19, 19, 18, 18, 17, 17, 16, 16, 15}},  // two hits a piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitsToBreak);
    Enemy& enemy = SpawnArmoured(c.hitsToBreak);
    ASSERT_EQ(Pieces(enemy), 20);
    EXPECT_FLOAT_EQ(enemy.hitPoint, static_cast<float>(c.hitsToBreak) / 20.f);
    EXPECT_FALSE(enemy.isPassable);
    const size_t opening = c.piecesAfterEachHit.size() - 1;
    for (size_t hit = 0; hit < c.piecesAfterEachHit.size(); ++hit) {
      ProjectileHit(enemy, 3);
      EXPECT_EQ(Pieces(enemy), c.piecesAfterEachHit[hit]) << "hit " << hit + 1;
      EXPECT_EQ(enemy.isPassable, hit == opening) << "hit " << hit + 1;
      // The hit that opens the shield is also applied to the value.
      EXPECT_EQ(enemy.myValue(), hit == opening ? -17 : -20) << "hit " << hit + 1;
    }
    EXPECT_EQ(enemy.shieldEfects->plays, 1);
    ProjectileHit(enemy, 3);  // open stays open: pieces keep going, the effect does not replay
    EXPECT_TRUE(enemy.isPassable);
    EXPECT_EQ(enemy.myValue(), -14);
    EXPECT_EQ(enemy.shieldEfects->plays, 1);
  }
}

TEST_F(EnemyShieldTest, OpenShieldSinksAndCracksFadeInOnTheFirstHit) {
  Enemy& enemy = SpawnArmoured(5);
  engine::GameObject& shield = *enemy.shield.get();
  EXPECT_TRUE(shield.activeSelf());  // an armoured enemy shows its shield
  std::vector<Scripts::Main::MeshMaterials*> cracks;
  for (const auto& piece : enemy.shieldPieces) cracks.push_back(piece->GetComponent<Scripts::Main::MeshMaterials>());
  for (auto* c : cracks) EXPECT_EQ(c->colour().a, 0.f);
  ProjectileHit(enemy, 1);
  EXPECT_TRUE(enemy.cracksEnabled);
  Run(0.3, 1.0 / 60.0);
  for (auto* c : cracks) EXPECT_FLOAT_EQ(c->colour().a, 1.f);  // removed pieces too
  EXPECT_EQ(shield.transform().localPosition().y, 0.f);
  ProjectileHit(enemy, 1);  // opens
  Run(0.6, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(shield.transform().localPosition().y, Enemy::kShieldSinkY);
}

TEST_F(EnemyShieldTest, NearestPieceGoesFirstAndTiesGoByListOrder) {
  Enemy& level = SpawnArmoured(20);
  engine::GameObject* first = level.shieldPieces.front().get();
  ProjectileHit(level, 1);
  EXPECT_NE(level.shieldPieces.front().get(), first);  // equal z: the earliest piece
  Run(0.3, 1.0 / 60.0);
  EXPECT_EQ(first->transform().localScale(), glm::vec3(0.f));

  Enemy& tilted = Spawn("EnemyNumberShield", [](Enemy& enemy) {
    enemy.hitRequiredToBreakShield() = 20;
    for (size_t i = 0; i < enemy.shieldPieces.size(); ++i)
      enemy.shieldPieces[i]->transform().SetLocalPosition(enemy.shieldPieces[i]->transform().localPosition() +
                                                          glm::vec3(0.f, 0.f, -0.01f * static_cast<float>(i)));
  });
  engine::GameObject* nearest = tilted.shieldPieces.back().get();  // smallest world z
  ProjectileHit(tilted, 1);
  ASSERT_EQ(Pieces(tilted), 19);
  for (const auto& piece : tilted.shieldPieces) EXPECT_NE(piece.get(), nearest);
}

TEST_F(EnemyShieldTest, ShieldWithoutPiecesIgnoresHitsAndNeverOpens) {
  Enemy& enemy = Spawn("EnemyNumberShield", [](Enemy& e) {
    e.shieldPieces.clear();
    e.myValue() = -5;
  });
  Run(1.0, 1.0 / 60.0);  // well past the shake interval
  for (int i = 0; i < 30; ++i) ProjectileHit(enemy, 2);
  EXPECT_EQ(enemy.hitCount, 0.f);
  EXPECT_FALSE(enemy.isPassable);
  EXPECT_FALSE(enemy.punchTween.IsActive());  // no shake either
  EXPECT_EQ(enemy.myValue(), -5);
}

TEST_F(EnemyShieldTest, ZeroHitShieldFallsAtTheFirstHit) {
  Enemy& enemy = SpawnArmoured(0);
  ProjectileHit(enemy, 1);  // must not spin: every piece goes, the shield opens
  EXPECT_EQ(Pieces(enemy), 0);
  EXPECT_TRUE(enemy.isPassable);
}

TEST_F(EnemyShieldTest, UnarmouredEnemyIsPassableAndItsShieldStaysHidden) {
  Enemy& enemy = Spawn("EnemyNumber");
  EXPECT_TRUE(enemy.isPassable);
  EXPECT_FALSE(enemy.shield->activeSelf());
  ProjectileHit(enemy, 4);
  EXPECT_EQ(Pieces(enemy), 20);  // the shield is never hit
}

}  // namespace
}  // namespace Kavrin::Testing
