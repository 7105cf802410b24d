// The player's trigger contacts: one table of outcomes by tag, run through the real physics
// (the player's root gathers its hit box's contacts), then the rules with arithmetic or state
// of their own — multiplier percentages, the money range, the best-value gift, jumper gates,
// rails and the small-number stack.
#include "tests/game/player/contact_fixture.h"

#include "core/settings_keys.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "player/animator.h"
#include "player/feedback_sequence.h"
#include "player/movement/touch_input.h"
#include "player/projectiles/number_stack_controller.h"

#include "engine/core/log.h"
#include "engine/render/presentation.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace Kavrin::Testing {
namespace {

using Core::GameStates;
using Scripts::Main::EnemyMuxController;
using Scripts::Main::EnemyNumberController;
using Scripts::Main::MultiplierGateController;
using Scripts::Main::PlayerController;
using Scripts::Main::SmallEnemyController;

// Many of these tests take one path: set the player's value, place a tagged object, run the player
// into it, then read the value, game state, speed or scene. The outcome table holds each case as a
// pair of functions, one that builds and touches and one that checks, so a single test body runs
// them all. Where only the handler matters, OnTriggerEnter is called directly. Stored and remote
// settings are written before the contact that reads them, and timed results are reached by
// running frames of 1/60 s.
EnemyMuxController& Multiplier(ContactFixture& f, float percent) {
  engine::GameObject& object = f.Object("EnemyMux");
  auto& mux = object.AddComponent<EnemyMuxController>();
  mux.Data.myValue = percent;
  return mux;
}

// The fight level's opponent: a second "Player" marked before it wakes, in its own lane.
PlayerController& Opponent(ContactFixture& f, int value) {
  PlayerController* fake = nullptr;
  {
    // The batch holds back waking until its closing brace. Without it the copy would wake as an
    // ordinary second player before isFakePlayer is set.
    engine::Scene::Batch batch(f.world.scene);
    engine::GameObject* root = f.world.scene.Instantiate(art::kPlayerTemplateName);
    root->SetName("FakePlayer");
    root->transform().SetPosition({1.5f, 0.f, -20.f});
    fake = root->GetComponent<PlayerController>();
    fake->isFakePlayer = true;
  }
  f.Step();
  // Written after the first frame, so nothing that runs while the copy starts up can replace it.
  fake->myValue = value;
  return *fake;
}

// --- the table of outcomes by tag ---

struct ContactCase {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  int startValue;
  std::function<void(ContactFixture&)> touch;   // builds the object and runs the player into it
  std::function<void(ContactFixture&)> expect;  // right after, and later where it says so
};

class PlayerContacts : public ContactFixture, public ::testing::WithParamInterface<ContactCase> {};

// The lambdas capture nothing, so touch cannot hand its objects to expect; the checks find them
// again by name or type.
const ContactCase kContactCases[] = {
    {"EnemyNumberAddsItsValueAndIsCarried", 10,
     [](ContactFixture& f) {
       EnemyNumberController& enemy = f.Enemy(5);
       f.Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
     },
     [](ContactFixture& f) {
       EXPECT_EQ(f.player().myValue, 15);
       // The scene has other numbers too (the level-end amount): look for the touched one.
       bool carried = false;
       for (auto* enemy : f.world.scene.FindObjectsOfType<EnemyNumberController>(true))
         carried = carried || enemy->transform().parent() == &f.body();
       EXPECT_TRUE(carried);
       EXPECT_EQ(f.player().pickUpParticle->playCount, 1);
       // A gain plays the pick-up effect and a loss that leaves some value plays the bump, so the
       // two counts tell the outcomes apart.
       EXPECT_EQ(f.player().bumpParticle->playCount, 0);
     }},
    {"NegativeEnemyDownToZeroPlaysNoEffect", 10,
     [](ContactFixture& f) {
       EnemyNumberController& enemy = f.Enemy(-10);
       f.Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
     },
     [](ContactFixture& f) {
       // 10 - 10 = 0 is neither a gain nor a defeat: no effect plays and the run goes on. The
       // level is lost only below zero.
       EXPECT_EQ(f.player().myValue, 0);
       EXPECT_EQ(f.player().pickUpParticle->playCount, 0);
       EXPECT_EQ(f.player().bumpParticle->playCount, 0);
       EXPECT_EQ(f.data->GameState(), GameStates::OnGame);
     }},
    {"NegativeEnemyLeavingValuePlaysTheBump", 10,
     [](ContactFixture& f) {
       EnemyNumberController& enemy = f.Enemy(-4);
       f.Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
     },
     [](ContactFixture& f) {
       EXPECT_EQ(f.player().myValue, 6);
       EXPECT_EQ(f.player().bumpParticle->playCount, 1);
       // The feedback sequence sits on the bump particle's own object and has to start together
       // with it.
       EXPECT_EQ(f.player().bumpParticle->gameObject().GetComponent<Scripts::Main::FeedbackSequence>()->plays, 1);
     }},
    {"EnemyTakingTheValueBelowZeroLosesTheLevel", 5,
     [](ContactFixture& f) {
       EnemyNumberController& enemy = f.Enemy(-8);
       f.Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
     },
     [](ContactFixture& f) {
       // 5 - 8 = -3 is kept as it is and not raised to zero.
       EXPECT_EQ(f.player().myValue, -3);
       EXPECT_EQ(f.data->GameState(), GameStates::Fail);
     }},
    {"ArmouredEnemyIsPassedBy", 10,
     [](ContactFixture& f) {
       EnemyNumberController& enemy = f.Enemy(50, "EnemyNumberShield");
       ASSERT_FALSE(enemy.isPassable);
       f.Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
     },
     [](ContactFixture& f) {
       EXPECT_EQ(f.player().myValue, 10);
       auto* enemy = f.world.scene.FindObjectOfType<EnemyNumberController>(true);
       EXPECT_NE(enemy->transform().parent(), &f.body());
     }},
    {"ShieldThrowsThePlayerBackThenTheRunResumesAt150", 10,
     [](ContactFixture& f) {
       EnemyNumberController& enemy = f.Enemy(50, "EnemyNumberShield");
       // The shield is touched here, not the number behind it, so this contact runs the throw-back
       // and leaves the value alone.
       engine::GameObject& shield = *enemy.shield.get();
       ASSERT_TRUE(shield.activeInHierarchy());
       f.movement().speed = 90.f;  // resumes at 150 whatever it was
       f.Touch(shield, &enemy.transform().parent()->gameObject());
     },
     [](ContactFixture& f) {
       // A negative speed means the player is running backwards.
       EXPECT_LT(f.movement().speed, 0.f);
       EXPECT_EQ(f.player().myValue, 10);
       // Out of the way, or the returning player would bounce off the shield again.
       f.Leave(*f.world.scene.Find("EnemyNumberShield"));
       f.Run(0.3, 1.0 / 60.0);
       EXPECT_FLOAT_EQ(f.movement().speed, 150.f);
     }},
    {"MultiplierScalesTheValue", 10, [](ContactFixture& f) { f.Touch(Multiplier(f, 50.f).gameObject()); },
     [](ContactFixture& f) {
       // 50 % on top of 10 gives 10 × 1.5 = 15, and the multiplier is then carried on the body
       // like an eaten number.
       EXPECT_EQ(f.player().myValue, 15);
       EXPECT_EQ(f.world.scene.FindObjectOfType<EnemyMuxController>()->transform().parent(), &f.body());
     }},
    {"MoneyPaysWithinTheMoneyValueRange", 10, [](ContactFixture& f) { f.Touch(f.Object("Money")); },
     [](ContactFixture& f) {
       // "15*30", club level 0, income level 1: 1 × [15, 29] + 1 × [1, 2].
       EXPECT_GE(f.player().gainMoneyContainer, 16);
       EXPECT_LE(f.player().gainMoneyContainer, 31);
       // The bill is switched off, not destroyed, so the lookup has to include inactive objects.
       EXPECT_FALSE(f.world.scene.FindIncludingInactive("Money")->activeSelf());
       EXPECT_NE(f.world.scene.Find("MoneyCollect"), nullptr);
       EXPECT_EQ(f.HapticPresets().back(), "RigidImpact");
       f.Run(2.1, 1.0 / 60.0);
       EXPECT_EQ(f.world.scene.Find("MoneyCollect"), nullptr);  // the effect goes after 2 s
     }},
    {"RightWallHoldsThePlayerUntilLeft", 10,
     [](ContactFixture& f) {
       engine::GameObject& pair = f.world.scene.CreateObject("walls");
       engine::GameObject& left = f.Object("Wall", "Left");
       engine::GameObject& right = f.Object("Wall", "Right");
       // The walls must share a parent: touching one switches off the other, and that is checked
       // on Left below.
       left.transform().SetParent(&pair.transform());
       right.transform().SetParent(&pair.transform());
       f.Touch(right);
     },
     [](ContactFixture& f) {
       EXPECT_FALSE(f.world.scene.FindIncludingInactive("Left")->activeSelf());
       EXPECT_FALSE(f.Steering());
       f.Run(0.35, 1.0 / 60.0);
       // With steering off the finger has no say, and the body comes to rest at x = 0.75 within
       // 0.35 s.
       EXPECT_FLOAT_EQ(f.body().localPosition().x, 0.75f);
       // Steering comes back because the contact ends; the wait above did not restore it.
       f.Leave(*f.world.scene.Find("Right"));
       EXPECT_TRUE(f.Steering());
     }},
    {"FinishBlockEndsTheRun", 10, [](ContactFixture& f) { f.Touch(f.Object("FinishBlock")); },
     [](ContactFixture& f) {
       // Before the finish line an unbroken block loses the level.
       EXPECT_EQ(f.data->GameState(), GameStates::Fail);
       EXPECT_EQ(f.player().feedbackPlayer->plays, 1);
       EXPECT_FALSE(f.Steering());
       EXPECT_TRUE(f.player().finishCamera->activeSelf());
     }},
    {"FinishDoorOpensForAnEqualValue", 30,
     [](ContactFixture& f) {
       engine::GameObject& door = f.Object("FinishGate");
       // An equal value is enough to open the door: 30 against 30 passes here, and 29 against 30
       // in the next case does not.
       door.AddComponent<SCRIPTS::MAIN::GateHandler>().myValue = 30;
       f.Touch(door);
     },
     [](ContactFixture& f) {
       // The door's collider is switched off so that nothing blocks the player on the way through.
       EXPECT_FALSE(f.world.scene.Find("FinishGate")->GetComponent<engine::Collider>()->enabled());
       EXPECT_EQ(f.data->GameState(), GameStates::OnGame);
       EXPECT_GT(f.movement().speed, 0.f);
     }},
    {"ClosedFinishDoorBrakesTheRunAndWins", 29,
     [](ContactFixture& f) {
       engine::GameObject& door = f.Object("FinishGate");
       door.AddComponent<SCRIPTS::MAIN::GateHandler>().myValue = 30;
       f.Touch(door);
     },
     [](ContactFixture& f) {
       EXPECT_LT(f.movement().speed, 0.f);  // turned round
       // The win is not declared at the contact. It comes once the brake has brought the speed to
       // zero, within 0.55 s.
       EXPECT_EQ(f.data->GameState(), GameStates::OnGame);
       f.Run(0.55, 1.0 / 60.0);
       EXPECT_FLOAT_EQ(f.movement().speed, 0.f);
       EXPECT_EQ(f.data->GameState(), GameStates::Win);
       EXPECT_EQ(f.player().gameObject().GetComponentInChildren<Scripts::Main::Animator>()->state, "idle");
     }},
    {"BonusBarrierIsLeftToTheShots", 10, [](ContactFixture& f) { f.Touch(f.Object("BonusBarrier")); },
     [](ContactFixture& f) {
       EXPECT_EQ(f.player().myValue, 10);
       // Speed, steering, value and game state must all be as before, since this contact has no
       // effect of its own.
       EXPECT_FLOAT_EQ(f.movement().speed, 150.f);
       EXPECT_TRUE(f.Steering());
       EXPECT_EQ(f.data->GameState(), GameStates::OnGame);
     }},
    {"FightFinishTieIsALoss", 10,
     [](ContactFixture& f) {
       Opponent(f, 10);
       f.Touch(f.Object("FightFinish"));
     },
     [](ContactFixture& f) {
       // The opponent is the one who walks to the podium here. It is halted so that the position
       // checked below comes from that walk and not from its forward run.
       ContactFixture::Halt(*f.world.scene.Find("FakePlayer")->GetComponent<PlayerController>());
       EXPECT_FALSE(f.world.scene.Find("FightFinish")->GetComponent<engine::Collider>()->enabled());
       // The opponent walks up (1 s wait, 1 s), hops (1.3 s), and the lost screen shows.
       f.Run(3.5, 1.0 / 60.0);
       const glm::vec3 podium = f.world.scene.Find("FakePlayer")->transform().position();
       EXPECT_FLOAT_EQ(podium.x, -1.25f);
       EXPECT_FLOAT_EQ(podium.z, 72.5f);
       EXPECT_FLOAT_EQ(podium.y, 1.f);
       EXPECT_TRUE(f.Shown("fightEndPanel"));
       EXPECT_TRUE(f.Shown("fightLost"));
       EXPECT_FALSE(f.Shown("fightWon"));
     }},
    {"FightFinishHigherValueWinsAndPays", 1000,
     [](ContactFixture& f) {
       Opponent(f, 999);
       // Made only so that its removal can be seen: after the player's win the name plate must be
       // gone.
       f.world.scene.CreateObject("namePlate").AddComponent<FakePlayerNameHandler>();
       // Gives the player something to stand on at the podium, at the same x and z that are
       // checked below.
       f.Ground({-1.25f, 0.f, 72.5f});
       f.Touch(f.Object("FightFinish"));
     },
     [](ContactFixture& f) {
       ContactFixture::Halt(f.player());
       f.Run(3.05, 1.0 / 60.0);
       const glm::vec3 podium = f.player().transform().position();
       EXPECT_FLOAT_EQ(podium.x, -1.25f);
       EXPECT_FLOAT_EQ(podium.z, 72.5f);
       EXPECT_EQ(f.world.scene.Find("namePlate"), nullptr);
       // Read before the coins pay out; taken any later, the difference would miss part of the
       // 400.
       const int before = f.data->Money();
       f.Run(9.0, 1.0 / 60.0);
       EXPECT_TRUE(f.Shown("fightWon"));
       EXPECT_FALSE(f.Shown("fightLost"));
       EXPECT_EQ(f.data->Money(), before + 400);  // 40 % of 1000, in 50 coins of 8
     }},
};

TEST_P(PlayerContacts, OutcomeByTag) {
  const ContactCase& c = GetParam();
  player().myValue = c.startValue;
  // The value was written straight into the field, so the digits shown are brought into line by
  // hand.
  player().SetMeshNumber();
  c.touch(*this);
  // A fatal assertion inside a lambda leaves only that lambda. Without this check the expectations
  // would run on a scene that was never set up.
  if (HasFatalFailure()) return;
  c.expect(*this);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerContacts, ::testing::ValuesIn(kContactCases),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                           return std::string(info.param.name);
                         });

// --- multiplier enemies: single precision, cut toward zero, held in range ---

struct MuxCase {
  float percent;
  int value;
  int expected;
};

class MultiplierEnemy : public ContactFixture, public ::testing::WithParamInterface<MuxCase> {};

TEST_P(MultiplierEnemy, ScalesThePlayersValue) {
  player().myValue = GetParam().value;
  Touch(Multiplier(*this, GetParam().percent).gameObject());
  EXPECT_EQ(player().myValue, GetParam().expected);
}

// A positive percent multiplies and a negative one divides: 50 gives 10 × 1.5 = 15, -50 gives 10 /
// 1.5 = 6.67, cut to 6, and -100 gives 7 / 2 = 3.5, cut to 3. With 33.3 the product is 3.999, so
// rounding instead of cutting would show as 4. 1000 % on a billion asks for 11 billion and stops
// at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Player, MultiplierEnemy,
                         ::testing::Values(MuxCase{50.f, 10, 15}, MuxCase{-50.f, 10, 6}, MuxCase{-100.f, 7, 3},
                                           MuxCase{0.f, 7, 7}, MuxCase{100.f, 0, 0}, MuxCase{33.3f, 3, 3},
                                           MuxCase{1000.f, 1000000000, INT_MAX}));

// --- the player's value holds at the int limits, never wraps to the other sign ---

TEST_F(ContactFixture, ThePlayersValueHoldsAtTheIntLimitsAndSaysSo) {
  struct Case {
    int value;
    int enemy;
    int expected;
    // Whether this contact must report a cut. INT_MAX - 5 plus 5 lands exactly on the limit, so
    // nothing is lost and nothing is logged; INT_MIN plus INT_MAX is -1, well in range.
    bool held;
  };
  // INT_MAX + 1 wrapped to INT_MIN: a giant number ended the run; INT_MIN - 1 made a loss a win.
  // One already held at the limit stays there without saying it again.
  for (const Case c :
       {Case{1, INT_MAX, INT_MAX, true}, Case{INT_MAX, INT_MAX, INT_MAX, false}, Case{-1, INT_MIN, INT_MIN, true},
        Case{INT_MAX - 5, 5, INT_MAX, false}, Case{INT_MIN, INT_MAX, -1, false}}) {
    player().myValue = c.value;
    // A new capture for each case, so an entry from an earlier one cannot satisfy the check.
    engine::LogCapture log;
    EnemyNumberController& enemy = Enemy(c.enemy);
    Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
    EXPECT_EQ(player().myValue, c.expected) << c.value << " + " << c.enemy;
    EXPECT_EQ(log.Has("PLAYER_VALUE_SATURATED"), c.held) << c.value << " + " << c.enemy;
  }
  // The stack's merge and a multiplier hold the same way.
  player().myValue = INT_MAX - 1;
  engine::LogCapture log;
  player().IncreaseValue(3);
  EXPECT_EQ(player().myValue, INT_MAX);
  player().myValue = INT_MIN + 1;
  player().IncreaseValue(-3);
  EXPECT_EQ(player().myValue, INT_MIN);
  player().myValue = 1000000000;
  Touch(Multiplier(*this, 1000.f).gameObject());
  EXPECT_EQ(player().myValue, INT_MAX);
  // One entry for each of the three cuts: two past INT_MAX, two below INT_MIN, and the product of
  // 11 billion. The value is moved off the limit before each, since a value already held there
  // would stay silent.
  EXPECT_EQ(log.Count("PLAYER_VALUE_SATURATED"), 3);
}

// --- money: the range comes from MoneyValue, the club level and the income upgrade ---

struct MoneyCase {
  const char* name;
  // Read as "low*high", with the low end included and the high end left out; entries after the
  // second are ignored.
  const char* remote;  // MoneyValue, or nullptr for the built-in "15*30"
  // Scales the first part by this level plus one, so level 0 still pays the plain range.
  int clubLevel;       // stored LastGateValueIndex
  // Scales an extra 1 or 2 per bill, so income 0 adds nothing.
  int income;          // stored upgrade1_level
  int min;
  // The highest sum really paid: (club + 1) × (high - 1) + income × 2. For "100*101" with club 2
  // and income 3 that is 3 × 100 + 6 = 306, and the lowest is 3 × 100 + 3 = 303.
  int max;
};

class MoneyPickUp : public ContactFixture, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyPickUp, EveryPieceIsWorthAValueInTheRange) {
  const MoneyCase& c = GetParam();
  if (c.remote != nullptr) SetRemote(std::string(R"({"MoneyValue":")") + c.remote + "\"}");
  store.SetInt(std::string(Core::Keys::LastGateValueIndex), c.clubLevel);
  store.SetInt(Core::Keys::UpgradeLevel(1), c.income);
  engine::LogCapture logs;
  int lowest = INT_MAX;
  int highest = INT_MIN;
  // Both ends of the range must turn up exactly, so many draws are needed. By default the lowest
  // sum, 16, needs 15 and 1 together; with even draws that is 1 in 30, and 400 tries miss it about
  // once in a million.
  for (int i = 0; i < 400; ++i) {
    engine::GameObject& money = Object("Money");
    const int before = player().gainMoneyContainer;
    // Called directly, so hundreds of bills can be taken without running the player into each.
    player().OnTriggerEnter(*money.GetComponent<engine::Collider>());
    // The container adds up over the whole loop, so one bill's worth is the difference.
    const int worth = player().gainMoneyContainer - before;
    lowest = std::min(lowest, worth);
    highest = std::max(highest, worth);
    world.scene.Destroy(money);
    Step();
  }
  EXPECT_EQ(lowest, c.min);
  EXPECT_EQ(highest, c.max);
  // Compares two truths, so the log entry must appear in the one-entry case and be absent from the
  // others. It goes by the case's name: renaming that case breaks the check.
  EXPECT_EQ(logs.Count("PLAYER_MONEY_VALUE_SHORT") > 0, std::string(c.name) == "OneEntryFallsBack");
}

INSTANTIATE_TEST_SUITE_P(Player, MoneyPickUp,
                         ::testing::Values(MoneyCase{"Defaults", nullptr, 0, 1, 16, 31},
                                           // (2 + 1) × [100, 101) + 3 × [1, 2]
                                           MoneyCase{"ClubAndIncomeRaiseIt", "100*101", 2, 3, 303, 306},
                                           MoneyCase{"OnlyTheFirstTwoEntriesCount", "4*6*1000", 0, 0, 4, 5},
                                           MoneyCase{"OneEntryFallsBack", "40", 0, 1, 16, 31}),
                         [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST_F(ContactFixture, MoneyPickedUpHoldsAtTheIntLimitWhateverTheStoreSays) {
  // A club level of INT_MAX made (INT_MAX + 1) × r wrap: a bill took money away.
  store.SetInt(std::string(Core::Keys::LastGateValueIndex), INT_MAX);
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& money = Object("Money");
    player().OnTriggerEnter(*money.GetComponent<engine::Collider>());
    // The first bill tests the product, (INT_MAX + 1) × r; the next ones test adding to a total
    // that is already full.
    EXPECT_EQ(player().gainMoneyContainer, INT_MAX) << i;
    world.scene.Destroy(money);
    Step();
  }
  EXPECT_TRUE(log.Has("MONEY_SATURATED"));
}

TEST_F(ContactFixture, APickupSpinTurnsTheNumberNotItsHitBox) {
  // A turning hit box swept its corners out and back in: into a pipe's mouth twice, into a pit.
  EnemyNumberController& enemy = Enemy(5);
  Touch(enemy.gameObject(), &enemy.transform().parent()->gameObject());
  Run(0.2, 1.0 / 60.0);  // half way round
  const engine::Transform& hitBox = world.scene.Find("playerCollider")->transform();
  // The dot product with the identity is the cosine of half the turn, so below 0.9 means turned by
  // more than about 52°. The absolute value is taken because q and -q are the same rotation.
  EXPECT_LT(std::abs(glm::dot(player().numbersTransform->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 0.9f);
  EXPECT_NEAR(std::abs(glm::dot(hitBox.rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f);
}

TEST_F(ContactFixture, MoneyMetAfterTheLevelEndedIsLeftWhereItIs) {
  // A glide or a brake may carry the number on over bills once the level's earnings are told.
  data->SetGameState(GameStates::Win);
  engine::GameObject& money = Object("Money");
  // The handler is called directly, so the result depends on the game state and not on whether the
  // player still reaches the bill.
  player().OnTriggerEnter(*money.GetComponent<engine::Collider>());
  EXPECT_EQ(player().gainMoneyContainer, 0);
  EXPECT_TRUE(money.activeSelf());
}

// --- the best value at the finish line ---

struct BestValueCase {
  const char* name;
  // -1 leaves the key unwritten, which is not the same as a stored best of 0.
  int storedBest;  // "BestPR", or -1 for none
  int value;
  const char* remote;
  int paid;
};

class BestValue : public ContactFixture, public ::testing::WithParamInterface<BestValueCase> {};

TEST_P(BestValue, ANewBestPaysOnceTheBadgeCoinArrives) {
  const BestValueCase& c = GetParam();
  if (c.storedBest >= 0) store.SetInt(std::string(Core::Keys::BestPR), c.storedBest);
  SetRemote(c.remote);
  player().myValue = c.value;
  const int before = data->Money();
  Touch(Object("Finish"));
  EXPECT_TRUE(player().isInFinish);
  // Badge in (0.15 s), shown (1.2 s), out (0.15 s), coin flight (0.5 s): paid at 2 s.
  Run(1.8, 1.0 / 60.0);
  // The payment is due at 2 s. Checking at 1.8 s and again at 2.2 s leaves 0.2 s on either side
  // for frame rounding.
  EXPECT_EQ(data->Money(), before);
  Run(0.4, 1.0 / 60.0);
  EXPECT_EQ(data->Money(), before + c.paid);
  // The gift must reach the store as well as the balance in memory, or it would be lost on the
  // next start.
  EXPECT_EQ(StoredInt(std::string(Core::Keys::Money), 0), before + c.paid);
  // Being paid stands for being a new best here. With the gift switched off, 99 against 20 pays
  // nothing and the stored best stays 20 as well.
  const bool newBest = c.paid > 0;
  EXPECT_EQ(StoredInt(std::string(Core::Keys::BestPR), -1), newBest ? c.value : c.storedBest);
  if (newBest) {
    EXPECT_FALSE(world.scene.FindIncludingInactive("MoneyBonus")->activeSelf());
  }
}

// Only a value above the stored best pays: 21 against 20 does, 20 against 20 does not.
INSTANTIATE_TEST_SUITE_P(
    Player, BestValue,
    ::testing::Values(BestValueCase{"FirstBestPaysTheDefault50", -1, 12, "{}", 50},
                      BestValueCase{"AboveTheBestPaysTheRemoteAmount", 20, 21, R"({"Best_Value_MoneyAmount":80})", 80},
                      BestValueCase{"EqualToTheBestPaysNothing", 20, 20, "{}", 0},
                      BestValueCase{"GiftSwitchedOffPaysNothing", 20, 99, R"({"Best_Value_MoneyGift":false})", 0}),
    [](const ::testing::TestParamInfo<BestValueCase>& info) { return std::string(info.param.name); });

TEST_F(ContactFixture, TheBestValueGiftHoldsAFullBalanceAtTheIntLimit) {
  data->SetMoney(INT_MAX - 10);
  SetRemote(R"({"Best_Value_MoneyAmount":1000000})");
  // No best is stored, so 12 counts as a new best and the gift of a million falls due on a balance
  // with room for only 10.
  player().myValue = 12;
  engine::LogCapture log;
  Touch(Object("Finish"));
  Run(2.2, 1.0 / 60.0);
  EXPECT_EQ(data->Money(), INT_MAX) << "not wrapped to a debt";
  EXPECT_EQ(StoredInt(std::string(Core::Keys::Money), 0), INT_MAX);
  EXPECT_TRUE(log.Has("MONEY_SATURATED"));
}

// --- the finish line ---

TEST_F(ContactFixture, FinishLineStopsFiringColoursClubGatesAndSetsTheFinishSpeed) {
  SetRemote(R"({"Level_End_Speed":200})");
  data->isHumanGunLevelEndActive = false;  // the gate-stage finish
  player().myValue = 40;
  // The fire loop has to be running before the line is touched, or finding it stopped afterwards
  // would prove nothing.
  player().StartFire();
  std::vector<MultiplierGateController*> gates;
  // One gate asks for exactly the player's 40 and one for 41, so the pair marks the border: equal
  // is green, one short is red.
  for (float needed : {40.f, 41.f}) {
    engine::GameObject& holder = world.scene.CreateObject("club");
    holder.transform().SetPosition({0.f, 0.f, 100.f});
    engine::GameObject& gateObject = world.scene.CreateObject("gate", &holder.transform());
    auto& gate = gateObject.AddComponent<MultiplierGateController>();
    gate.Data.myPowerType = MultiplierGateController::PowerType::FINISHGATE;
    gate.Data.finishGateValue = needed;
    // The panel must be the gate's first child, because panelOf below reads child 0.
    world.scene.CreateObject("panel", &gateObject.transform()).AddComponent<engine::MeshRenderer>();
    gates.push_back(&gate);
  }
  Touch(Object("Finish"));
  EXPECT_TRUE(player().isInFinish);
  EXPECT_FLOAT_EQ(movement().speed, 200.f);
  EXPECT_TRUE(player().finishCamera->activeSelf());
  EXPECT_FALSE(world.sequences.IsRunning(player()._fireCor));
  const auto panelOf = [](MultiplierGateController* g) -> const engine::MeshRenderer& {
    return *g->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  };
  EXPECT_TRUE(Kavrin::HasMaterial(panelOf(gates[0]), Kavrin::GateMaterials::Green));
  EXPECT_TRUE(Kavrin::HasMaterial(panelOf(gates[1]), Kavrin::GateMaterials::Red));
}

TEST_F(ContactFixture, ComboFinishLineKeepsTheFireLoop) {
  // This flag alone separates the case from the previous finish: the fire loop goes on and the
  // finish camera stays off.
  data->isHumanGunLevelEndActive = true;
  player().StartFire();
  Touch(Object("Finish"));
  EXPECT_TRUE(world.sequences.IsRunning(player()._fireCor));
  EXPECT_FALSE(player().finishCamera->activeSelf());
}

// --- jumper gates: three bounces, then the closed gate lets the player through ---

TEST_F(ContactFixture, ClosedJumperGateBouncesThreeTimesThenLetsThrough) {
  engine::GameObject& gateObject = Object("JumperGate");
  auto& gate = gateObject.AddComponent<MultiplierGateController>();
  gate.Data.myPowerType = MultiplierGateController::PowerType::JUMPERGATE;
  gate.Data.jumperGateValue = 1000.f;  // out of the player's reach: the gate stays closed
  for (int contact = 1; contact <= 4; ++contact) {
    Touch(gateObject);
    const bool bounced = movement().speed < 0.f;
    EXPECT_EQ(bounced, contact <= 3) << "contact " << contact;
    // The count stops at 3, so the fourth contact neither bounces nor counts.
    EXPECT_EQ(gate.bumpCount, std::min(contact, 3));
    // The contact has to end before the next Touch, or no new trigger entry would happen.
    Leave(gateObject);
    // Gives the throw-back time to finish. A speed still negative from the last bounce would be
    // taken for a new one.
    Run(0.3, 1.0 / 60.0);
  }
}

// --- rails ---

TEST_F(ContactFixture, RailRideWidensTheBodyIgnoresASecondRailAndReturnsToTheCentre) {
  player().activeDigitCount = 4;
  engine::GameObject& rail = Object("RailTrigger");
  rail.GetComponent<engine::BoxCollider>()->SetSize(glm::vec3(4.f));
  Touch(rail);
  ASSERT_TRUE(player().isRailState);
  auto* box = body().gameObject().GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(box->enabled());
  EXPECT_FLOAT_EQ(box->size().x, 1.6f);  // (4 − 2) × 0.4 + 0.8
  EXPECT_NE(body().gameObject().GetComponent<engine::Rigidbody>(), nullptr);
  auto* rootTrigger = player().gameObject().GetComponent<engine::BoxCollider>();
  // The ride puts a trigger box on the player's root. Its absence must stop the test here, since
  // the next line reads through the pointer.
  ASSERT_NE(rootTrigger, nullptr);
  EXPECT_TRUE(rootTrigger->isTrigger());

  // A second rail while riding changes nothing.
  Touch(Object("RailTrigger", "secondRail"));
  // Handling the second rail as a new ride would add another box to the root, so the count gives
  // it away.
  EXPECT_EQ(player().gameObject().GetComponents<engine::BoxCollider>().size(), 1u);

  // Moved off centre by hand, so the return to zero checked below is a real movement.
  body().SetLocalPosition({0.4f, 0.2f, 0.f});
  Leave(rail);
  Run(0.3, 1.0 / 60.0);
  EXPECT_FALSE(player().isRailState);
  // The body's box is kept and only switched off, while the body's rigidbody and the root's box,
  // both added for the ride, are removed.
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(body().gameObject().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(player().gameObject().GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(world.scene.Find("RailTrigger"), nullptr);  // the rail trigger is used up
  EXPECT_NEAR(glm::length(body().localPosition()), 0.f, 1e-5f);
}

// --- small numbers line up behind the player ---

TEST_F(ContactFixture, SmallNumbersStackOneSpacingApartAndShrink) {
  std::vector<SmallEnemyController*> numbers;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& object = Object("SmallEnemyNumber", "small" + std::to_string(i));
    numbers.push_back(&object.AddComponent<SmallEnemyController>());
    // Touched one after the other, because the order of contact decides the place in the line.
    Touch(object);
  }
  Run(0.4, 1.0 / 60.0);
  const auto& stacked = player().stack->stackedNumbers;
  // Must hold before the loop indexes the list.
  ASSERT_EQ(stacked.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SmallEnemyController& n = *numbers[static_cast<size_t>(i)];
    EXPECT_EQ(stacked[static_cast<size_t>(i)].get(), &n);
    EXPECT_EQ(n.transform().parent(), &player().stack->transform());
    // A stacked number's collider is off, so it cannot be picked up a second time.
    EXPECT_FALSE(n.gameObject().GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(n.isInTheStack);
    // The first number sits at z = -0.3 and the second at -0.6, one spacing further behind the
    // player.
    EXPECT_FLOAT_EQ(n.transform().localPosition().z, -0.3f * static_cast<float>(i + 1));
    // Each number keeps its own sideways offset, at most 0.45 either way, so the line need not be
    // straight.
    EXPECT_FLOAT_EQ(n.transform().localPosition().x, n.firstXValue);
    EXPECT_LE(std::abs(n.firstXValue), 0.45f);
    EXPECT_FLOAT_EQ(n.transform().localScale().x, 0.6f);
  }
}

// --- the opponent at the fight finish ---

TEST_F(ContactFixture, OpponentAtTheFightFinishStopsSteeringAndDecidesNothing) {
  PlayerController& fake = Opponent(*this, 50);
  fake.StartFire();
  // For the opponent StartFire runs _fakeCor. It must be seen running first, or the stop below
  // would pass without a cause.
  ASSERT_TRUE(world.sequences.IsRunning(fake._fakeCor));
  engine::GameObject& finish = Object("FightFinish");
  // Called on the opponent itself, since Touch would send the player into the finish instead.
  fake.OnTriggerEnter(*finish.GetComponent<engine::Collider>());
  EXPECT_FALSE(world.sequences.IsRunning(fake._fakeCor));
  EXPECT_FALSE(finish.GetComponent<engine::Collider>()->enabled());
  // Longer than the 3.5 s after which the tie case above shows its end panel, so a fight wrongly
  // decided here would have come to light.
  Run(4.0, 1.0 / 60.0);
  EXPECT_FALSE(Shown("fightEndPanel"));
  EXPECT_EQ(data->Money(), 0);
}

}  // namespace
}  // namespace Kavrin::Testing
