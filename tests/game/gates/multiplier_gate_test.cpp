// Gates: growth by projectiles, the powers handed to the player and their limits, labels and
// colours per kind, neighbours, jumps, sway, jumper and finish gates, the roll gate, sinking,
// the parameter record and the finish gate's money.
#include "tests/game/gates/gate_fixture.h"

#include "level_objects/gates/finish_gate_handler.h"

#include "engine/core/log.h"
#include "engine/pool/pool.h"
#include "engine/render/presentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Kavrin::Testing {
namespace {

namespace Materials = GateMaterials;
using PowerType = Scripts::Main::MultiplierGateController::PowerType;

// Drives gates through the physics and reads back what they did to the player, their labels, their
// panels and the scene. Spawn changes a gate's record before its first frame, since labels and
// colours are set from the record at the start; Place followed by one shared Step is for gates
// that must find each other. Shots and touches are delivered by a physics step before the results
// are checked. The parameterised suites derive from this class and run one test body over a table
// of cases.
class MultiplierGateTest : public GateFixture {
 protected:
  static std::string ValueLabel(const Gate& gate) { return gate.myValue.get()->text; }
  static std::string TypeLabel(const Gate& gate) { return gate.myType.get()->text; }
  static bool ValueShown(const Gate& gate) { return gate.myValue.get()->gameObject().activeSelf(); }
  static bool TypeShown(const Gate& gate) { return gate.myType.get()->gameObject().activeSelf(); }
  static bool ColliderOn(const Gate& gate) { return gate.gameObject().GetComponent<engine::Collider>()->enabled(); }
};

// --- growth by projectiles ---

TEST_F(MultiplierGateTest, ShootingABadFireRateGateTurnsItGoodAndPassingHandsOverTheGrownAmount) {
  // Each hit adds its damage to the value: -5 + 3 = -2 is still bad, and -2 + 3 = 1 turns the
  // label to "+1" and the panel green.
  Gate& gate = Spawn("FireRateGate", [](Gate& g) { g.fireRateGateValue() = -5.f; });
  EXPECT_EQ(ValueLabel(gate), "-5");
  EXPECT_TRUE(PanelIs(gate, Materials::Red));

  Shoot(gate, 3);
  EXPECT_EQ(ValueLabel(gate), "-2");
  Shoot(gate, 3);
  EXPECT_FLOAT_EQ(gate.fireRateGateValue(), 1.f);
  EXPECT_EQ(ValueLabel(gate), "+1");
  EXPECT_TRUE(PanelIs(gate, Materials::Green));
  EXPECT_EQ(world.pools.Counts(kShot).spawned, 0) << "both shots went back to the pool";

  // Read just before the touch, so the difference is the gate's work alone. A good amount lowers
  // fireRate, because the number is a time in seconds and a smaller one is better.
  const float before = player->fireRate;
  Touch(gate);
  EXPECT_FLOAT_EQ(player->fireRate, before - 1.f / 80.f);  // SetStatus(1, "fire rate")
}

// The two damages differ so that a fixed step per hit could not pass: 10 + 4 + 7 = 21. The player
// then gains 21 / 100 = 0.21 of range.
TEST_F(MultiplierGateTest, RangeGateGrowsByEachShotsDamage) {
  Gate& gate = Spawn("RangeGate", [](Gate& g) { g.rangeGateValue() = 10.f; });
  Shoot(gate, 4);
  Shoot(gate, 7);
  EXPECT_FLOAT_EQ(gate.rangeGateValue(), 21.f);
  EXPECT_EQ(ValueLabel(gate), "+21");
  const float before = player->range;
  Touch(gate);
  EXPECT_FLOAT_EQ(player->range, before + 21.f / 100.f);
}

TEST_F(MultiplierGateTest, ProjectilesFlyThroughGatesThatDoNotGrow) {
  float z = 0.f;
  for (const char* name : {"FinishGate", "JumperGate", "RollGate", "MergeGate"}) {
    SCOPED_TRACE(name);
    // The gates stand 20 apart, at z = 20, 40, 60 and 80, so a shot aimed at one does not touch
    // the others.
    Gate& gate = Spawn(name, {}, {0.f, 0.f, z += 20.f});
    // A copy of the whole record from before the shot; a reference would change along with the
    // gate and the comparison would prove nothing.
    const Gate::PrefabData before = gate.Data;
    const std::string label = ValueLabel(gate);
    engine::GameObject& shot = Shoot(gate, 9);
    EXPECT_TRUE(world.pools.IsSpawned(shot)) << "the shot flies on";
    EXPECT_FLOAT_EQ(gate.finishGateValue(), before.finishGateValue);
    EXPECT_FLOAT_EQ(gate.jumperGateValue(), before.jumperGateValue);
    EXPECT_EQ(ValueLabel(gate), label);
    // This shot was not used up by the gate, so the test returns it to the pool itself before the
    // next kind is tried.
    world.pools.Despawn(shot);
  }
}

TEST_F(MultiplierGateTest, AHitShowsItsDamageAboveTheGateOncePerShakeRate) {
  Gate& gate = Spawn("FireRateGate");
  // Without this wait the first hit could fall inside the throttle time and show no text at all.
  Run(0.5);  // past the shake rate (0.15 s by default)
  Shoot(gate, 5);
  std::vector<engine::TextMesh*> texts;
  // The floating text is looked for among the gate's direct children, so this also checks that it
  // is attached to the gate and moves with it.
  for (engine::Transform* child : gate.transform().children())
    if (child->gameObject().name() == art::kFloatingTextTemplate)
      texts.push_back(child->gameObject().GetComponent<engine::TextMesh>());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "+5");
  // The sideways offset is checked as a range of 0.4 to either side, because no exact position is
  // promised.
  EXPECT_LE(std::abs(texts[0]->transform().localPosition().x), 0.4f);

  Shoot(gate, 5);  // right after: the throttle drops the second text
  EXPECT_EQ(world.pools.Counts(art::kFloatingTextTemplate).spawned, 1);
}

// --- powers handed to the player ---

struct PowerCase {
  const char* name;
  PowerType type;
  float amount;
  float fireRate;  // expected after passing (player starts at 0.3 s, range 1.5 s)
  float range;
};

// Joins the gate helpers to gtest's parameter interface, so each PowerCase runs as a test of its
// own with a fresh world and player.
class GatePowerHandOver : public MultiplierGateTest, public ::testing::WithParamInterface<PowerCase> {};

// A gate takes amount / 80 off the fire rate or adds amount / 100 to the range, then clamps. For
// example 0.3 - 100 / 80 is below zero and stops at 0.05, while 1.5 + 1000 / 100 = 11.5 stops at
// 5.
TEST_P(GatePowerHandOver, PassingHandsTheAmountToThePlayerWithinItsLimits) {
  const PowerCase& c = GetParam();
  // These starting values hold because the fixture has already run the player's first frame; set
  // before that frame, they could be replaced by the upgrade levels.
  player->fireRate = 0.3f;
  player->range = 1.5f;
  Gate& gate = Spawn(c.type == PowerType::FIRERATE ? "FireRateGate" : "RangeGate", [&c](Gate& g) {
    // Both fields get the amount, yet just the one belonging to the gate's kind may count. Each
    // row therefore also expects the other player value to stay where it was.
    g.fireRateGateValue() = c.amount;
    g.rangeGateValue() = c.amount;
  });
  Touch(gate);
  EXPECT_NEAR(player->fireRate, c.fireRate, 1e-5f);
  EXPECT_NEAR(player->range, c.range, 1e-5f);
}

// The last argument names each test after its row, so the names must be unique and made of
// letters, digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(MultiplierGate, GatePowerHandOver,
                         ::testing::Values(PowerCase{"FireRateGood", PowerType::FIRERATE, 8.f, 0.2f, 1.5f},
                                           PowerCase{"FireRateBad", PowerType::FIRERATE, -8.f, 0.4f, 1.5f},
                                           PowerCase{"FireRateFloor", PowerType::FIRERATE, 100.f, 0.05f, 1.5f},
                                           PowerCase{"FireRateCeiling", PowerType::FIRERATE, -400.f, 2.f, 1.5f},
                                           PowerCase{"RangeGood", PowerType::RANGE, 50.f, 0.3f, 2.f},
                                           PowerCase{"RangeCeiling", PowerType::RANGE, 1000.f, 0.3f, 5.f},
                                           PowerCase{"RangeFloor", PowerType::RANGE, -500.f, 0.3f, 0.4f}),
                         [](const ::testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.name); });

// --- labels and colours ---

struct LabelCase {
  const char* templateName;
  float amount;  // written into the type's own value field
  // Compared only when valueShown is true; rows with a hidden value leave it empty.
  const char* value;
  bool valueShown;
  const char* type;
  bool typeShown;
  std::string_view material;
};

class GateKindLabels : public MultiplierGateTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GateKindLabels, EachKindShowsItsTextsAndColour) {
  const LabelCase& c = GetParam();
  // All five fields receive the amount, so the label shows whether the gate picked the field of
  // its own kind. The stair value is whole, hence the cast.
  Gate& gate = Spawn(c.templateName, [&c](Gate& g) {
    g.fireRateGateValue() = c.amount;
    g.rangeGateValue() = c.amount;
    g.finishGateValue() = c.amount;
    g.jumperGateValue() = c.amount;
    g.stairGateValue() = static_cast<int>(c.amount);
  });
  Step();  // jumper gates recolour every frame
  if (c.valueShown) {
    EXPECT_EQ(ValueLabel(gate), c.value);
  }
  EXPECT_EQ(ValueShown(gate), c.valueShown);
  // The type text is compared even when it is hidden: finish and jumper gates still write their
  // kind but switch the text's object off.
  EXPECT_EQ(TypeLabel(gate), c.type);
  EXPECT_EQ(TypeShown(gate), c.typeShown);
  EXPECT_TRUE(PanelIs(gate, c.material));
}

// Zero counts as good, so a range of 0 reads "+0" on green, and fractions are kept, as in "+2.5".
// Finish and jumper gates are red here because the player's value is below the amount asked for.
// No name function is given, so gtest numbers the rows.
INSTANTIATE_TEST_SUITE_P(
    MultiplierGate, GateKindLabels,
    ::testing::Values(LabelCase{"FireRateGate", 10.f, "+10", true, "FIRERATE", true, Materials::Green},
                      LabelCase{"FireRateGate", -5.f, "-5", true, "FIRERATE", true, Materials::Red},
                      LabelCase{"RangeGate", 2.5f, "+2.5", true, "RANGE", true, Materials::Green},
                      LabelCase{"RangeGate", 0.f, "+0", true, "RANGE", true, Materials::Green},
                      LabelCase{"FinishGate", 40.f, "> 40$", true, "FINISHGATE", false, Materials::Red},
                      LabelCase{"JumperGate", 15.f, ">15$", true, "JUMPERGATE", false, Materials::Red},
                      LabelCase{"StairGate", 4.f, "4 HIT", true, "STAIRGATE", true, Materials::Orange},
                      LabelCase{"RollGate", 0.f, "", false, "EVOLVE!", true, Materials::Orange},
                      LabelCase{"MergeGate", 0.f, "", false, "MERGE!", true, Materials::Orange}));

TEST_F(MultiplierGateTest, RollAndMergeGatesShowTheirIcons) {
  Gate& roll = Spawn("RollGate");
  Gate& merge = Spawn("MergeGate", {}, {0.f, 0.f, 20.f});
  EXPECT_TRUE(roll.rollImage.get()->activeSelf());
  EXPECT_FALSE(roll.mergeImage.get()->activeSelf());
  EXPECT_TRUE(merge.mergeImage.get()->activeSelf());
}

TEST_F(MultiplierGateTest, EditorPreviewKeepsTheJumperGateOnItsLayerAndSkipsOrange) {
  Gate& jumper = Spawn("JumperGate", [](Gate& g) { g.jumperGateValue() = 7.f; });
  // The gate's start has moved it to layer 0, so the gate layer is put back first. Otherwise the
  // check below could not tell whether the preview leaves the layer alone.
  jumper.gameObject().SetLayer(art::kGateLayer);
  jumper.SetValueTextPreview();
  EXPECT_EQ(ValueLabel(jumper), ">7$");
  EXPECT_EQ(jumper.gameObject().tag(), "JumperGate");
  EXPECT_EQ(jumper.gameObject().layer(), art::kGateLayer);

  // A started stair gate is orange, so finding it green afterwards shows that the preview did
  // recolour the panel.
  Gate& stair = Spawn("StairGate", [](Gate& g) { g.stairGateValue() = 4; }, {0.f, 0.f, 20.f});
  stair.SetValueTextPreview();
  EXPECT_TRUE(PanelIs(stair, Materials::Green)) << "no orange in the preview";
  EXPECT_EQ(stair.gameObject().tag(), "Multiplier");
}

// --- finish and jumper gates follow the player's value ---

TEST_F(MultiplierGateTest, FinishGateIsGreenFromTheExactValueAndPlaysConfettiEitherWay) {
  struct Case {
    int playerValue;
    std::string_view material;
  };
  float z = 0.f;
  // The three values sit on and either side of the asked 30: equal is enough for green, and one
  // less is red. Confetti is expected in all three cases, the red one included.
  for (const Case& c : {Case{30, Materials::Green}, Case{29, Materials::Red}, Case{31, Materials::Green}}) {
    SCOPED_TRACE(c.playerValue);
    // Set before Spawn, because the frame that Spawn runs colours the panel from this value.
    player->myValue = c.playerValue;
    Gate& gate = Spawn("FinishGate", [](Gate& g) { g.finishGateValue() = 30.f; }, {0.f, 0.f, z += 20.f});
    EXPECT_TRUE(PanelIs(gate, c.material));
    // The handler sits on the holder, which is the gate's parent, and not on the gate itself.
    auto* handler = gate.transform().parent()->gameObject().GetComponent<Scripts::Main::FinishGateHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->confetti1.get()->activeSelf());
    Touch(gate);
    EXPECT_TRUE(handler->confetti1.get()->activeSelf());
    EXPECT_TRUE(handler->confetti2.get()->activeSelf());
  }
}

TEST_F(MultiplierGateTest, JumperGateOpensItsTrampolineExactlyWhileTheValueIsHighEnough) {
  player->myValue = 10;
  Gate& gate = Spawn("JumperGate", [](Gate& g) { g.jumperGateValue() = 20.f; });
  EXPECT_EQ(gate.gameObject().tag(), "JumperGate");
  EXPECT_EQ(gate.gameObject().layer(), 0);
  EXPECT_TRUE(gate.jumperSideObject.get()->activeSelf());
  ASSERT_TRUE(gate.jumperCollider);
  EXPECT_EQ(gate.jumperCollider.get()->gameObject().name(), "Trambolin");

  const struct {
    int value;
    // The order matters: 20 opens the gate at the exact value, 25 keeps it open, and 19 must close
    // it again. A gate that merely latched open would fail the last step.
    bool open;
  } steps[] = {{10, false}, {20, true}, {25, true}, {19, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.value);
    player->myValue = s.value;
    Step();
    EXPECT_EQ(gate.canPass, s.open);
    EXPECT_EQ(gate.jumperCollider.get()->enabled(), s.open);
    EXPECT_TRUE(PanelIs(gate, s.open ? Materials::Green : Materials::Red));
  }
}

// --- taking a gate ---

TEST_F(MultiplierGateTest, TakingAGateDisablesTheGateBesideItOnly) {
  // Built together, as a level builds them, so each gate's start finds the others.
  Gate& left = Place("FireRateGate", {-0.75f, 0.f, 0.f});
  Gate& right = Place("RangeGate", {0.75f, 0.f, 0.f});
  // Shares its x with the right-hand gate but lies 10 further on, so it shows that a gate further
  // along the track is not counted as a neighbour.
  Gate& ahead = Place("RangeGate", {0.75f, 0.f, 10.f});
  Step();
  const float range = player->range;
  Touch(left);
  EXPECT_FALSE(ColliderOn(right));
  EXPECT_TRUE(ColliderOn(ahead));
  Touch(right);
  EXPECT_FLOAT_EQ(player->range, range) << "the disabled gate gives nothing";
  // Two touches but one haptic: the second met a disabled collider and set nothing off.
  EXPECT_EQ(HapticPresets(), std::vector<std::string>{"RigidImpact"});
}

TEST_F(MultiplierGateTest, APlayerInAJumpTakesOnlyUpperGates) {
  player->isJumpState = true;
  Gate& lower = Place("FireRateGate", {-0.75f, 0.f, 0.f});
  lower.fireRateGateValue() = 8.f;
  Gate& beside = Place("RangeGate", {0.75f, 0.f, 0.f});
  Gate& upper = Place("FireRateGate", {0.f, 0.f, 20.f});
  upper.fireRateGateValue() = 8.f;
  // The flag is written after Place and before the shared Step, so the gate already has it at its
  // start, as it would from a level's record.
  upper.isUpperGate() = true;
  Step();
  const float fireRate = player->fireRate;

  Touch(lower);
  EXPECT_FLOAT_EQ(player->fireRate, fireRate);
  EXPECT_FALSE(ColliderOn(beside)) << "neighbours go even when nothing is applied";
  // Taken gates are gone within about 0.4 s in the sinking test, so a gate still active after 0.5
  // s has really been left standing.
  Run(0.5);
  EXPECT_TRUE(lower.gameObject().activeSelf()) << "a gate jumped over stays";

  Touch(upper);
  // An amount of 8 is worth 8 / 80 = 0.1 s, which the upper gate hands over although the player is
  // still in a jump.
  EXPECT_FLOAT_EQ(player->fireRate, fireRate - 0.1f);
}

struct SinkCase {
  const char* templateName;
  bool sinks;
};

class GateTakenSinks : public MultiplierGateTest, public ::testing::WithParamInterface<SinkCase> {};

// Looks twice: after 0.1 s a sinking gate must be on the move, and after 0.3 s more it must be
// inactive at y = -0.5. Finish and jumper gates must still be active by then.
TEST_P(GateTakenSinks, TakenGatesSinkAndGoExceptFinishAndJumperGates) {
  Gate& gate = Spawn(GetParam().templateName, [](Gate& g) { g.finishGateValue() = 1000.f; });
  Touch(gate);
  Run(0.1, 1.0 / 60.0);
  if (GetParam().sinks) {
    EXPECT_LT(gate.transform().position().y, 0.5f) << "on its way down";
  }
  Run(0.3, 1.0 / 60.0);
  EXPECT_EQ(gate.gameObject().activeSelf(), !GetParam().sinks);
  if (GetParam().sinks) {
    EXPECT_NEAR(gate.transform().position().y, -0.5f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(MultiplierGate, GateTakenSinks,
                         ::testing::Values(SinkCase{"FireRateGate", true}, SinkCase{"RangeGate", true},
                                           SinkCase{"StairGate", true}, SinkCase{"RollGate", true},
                                           SinkCase{"MergeGate", true}, SinkCase{"FinishGate", false},
                                           SinkCase{"JumperGate", false}));

TEST_F(MultiplierGateTest, RollGatePutsItsFinisherAcrossTheTrackAheadAndStartsRollMode) {
  float z = 0.f;
  for (const float lane : {0.75f, -0.75f}) {
    SCOPED_TRACE(lane);
    // Cleared for each lane, so the second round proves that its own gate starts the mode and does
    // not just see the flag left by the first.
    player->isRuloActive = false;
    engine::GameObject* root = world.scene.Instantiate("RollGate");
    // The gates are 40 apart because the finisher is placed 22 ahead; the first one, at 40 + 22 =
    // 62, stays clear of the second gate at 80.
    root->transform().SetPosition({0.f, 0.f, z += 40.f});
    root->transform().GetChild(0)->SetLocalPosition({lane, 0.f, 0.f});  // the level's lane placement
    Gate& gate = GateOf(*root);
    Step();
    Touch(gate);
    engine::GameObject* finisher = gate.rollFinisher.get();
    EXPECT_TRUE(finisher->activeSelf());
    // The finisher goes to the lane opposite the gate: a gate at 0.75 puts it at x = -0.75, and
    // the other way round.
    EXPECT_EQ(finisher->transform().localPosition(), glm::vec3(lane > 0.f ? -0.75f : 0.75f, -0.57f, 22.f));
    EXPECT_EQ(finisher->tag(), "RollFinisher");
    EXPECT_TRUE(player->isRuloActive);
  }
}

TEST_F(MultiplierGateTest, AMovingGateSwaysUntilItsFirstShake) {
  Gate& gate = Spawn("FireRateGate", [](Gate& g) {
    g.IsMoveable() = true;
    g.moveClamp() = 1.f;
  });
  // The gate starts at one end of its sway, moveClamp away from the middle. The absolute value
  // leaves open which side that is.
  EXPECT_FLOAT_EQ(std::abs(gate.transform().position().x), 1.f);
  Run(1.0, 1.0 / 60.0);
  const float swaying = gate.transform().position().x;
  EXPECT_GT(std::abs(swaying), 0.2f);
  EXPECT_LT(std::abs(swaying), 0.9f) << "a second into a 3.5 s sweep";

  Shoot(gate, 1);  // past the shake rate: this hit shakes
  // Taken after the hit and compared a full second later, so a gate that was still swaying would
  // have moved on from here.
  const float stopped = gate.transform().position().x;
  Run(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(gate.transform().position().x, stopped);
  EXPECT_EQ(gate.transform().localScale(), glm::vec3(1.f)) << "the punch has ended";
}

// --- parameter record ---

TEST_F(MultiplierGateTest, RecordIsWrittenInFieldOrderAndLoadedFieldByField) {
  Gate& gate = Spawn("FireRateGate");
  const std::string saved = gate.SaveParameters();
  ASSERT_TRUE(engine::ParseJson(saved));
  size_t previous = 0;
  for (const char* key : {"myPowerType", "fireRateGateValue", "rangeGateValue", "finishGateValue", "jumperGateValue",
                          "stairGateValue", "moveClamp", "IsMoveable", "isUpperGate"}) {
    // The newline, four spaces and quotes are part of the search, so it pins the layout of one key
    // per line and cannot match the same word elsewhere.
    const size_t at = saved.find("\n    \"" + std::string(key) + "\": ");
    // Must be fatal: npos is the largest size_t, so a missing key would otherwise pass the order
    // check below.
    ASSERT_NE(at, std::string::npos) << key << " in " << saved;
    EXPECT_GT(at, previous) << key << " comes in field order";
    previous = at;
  }
  EXPECT_NE(saved.find("\"myPowerType\": 0,"), std::string::npos) << "the kind as its number";
  EXPECT_NE(saved.find("\"IsMoveable\": false,"), std::string::npos);
  EXPECT_NE(saved.find("\"fireRateGateValue\": 10"), std::string::npos);

  // Names three known fields and one unknown. The unknown key does not stop the load, and 4 is
  // read back as STAIRGATE.
  gate.LoadParameters(R"({"myPowerType": 4, "stairGateValue": 7, "isUpperGate": true, "unknown": 1})");
  EXPECT_EQ(gate.myPowerType(), PowerType::STAIRGATE);
  EXPECT_EQ(gate.stairGateValue(), 7);
  EXPECT_TRUE(gate.isUpperGate());
  EXPECT_FLOAT_EQ(gate.fireRateGateValue(), 10.f) << "unnamed fields keep the template's value";

  engine::LogCapture log;
  // The first field is valid and the second has the wrong type. The stair value must stay at 7
  // from the load above, so a record is taken whole or not at all.
  gate.LoadParameters(R"({"stairGateValue": 2, "moveClamp": "wide"})");
  EXPECT_TRUE(log.Has("LEVEL_PARAMETERS_BAD"));
  EXPECT_EQ(gate.stairGateValue(), 7) << "a bad record changes nothing";
}

// --- finish gate money ---

TEST_F(MultiplierGateTest, FinishGateBuildsThreeStacksOfSixBills) {
  Gate& gate = Spawn("FinishGate");
  auto* handler = gate.transform().parent()->gameObject().GetComponent<Scripts::Main::FinishGateHandler>();
  for (const engine::ObjectRef* container :
       {&handler->myMoneyContainer1, &handler->myMoneyContainer2, &handler->myMoneyContainer3}) {
    const engine::Transform& stack = container->get()->transform();
    // Fatal, since the loop below fetches children 0 to 5 and needs them to exist.
    ASSERT_EQ(stack.childCount(), 6);
    for (int i = 0; i < 6; ++i) {
      const engine::GameObject& bill = stack.GetChild(i)->gameObject();
      EXPECT_EQ(bill.tag(), "Money");
      // Bills are piled 0.12 apart from the bottom up, so bill 0 lies at height 0 and bill 5 at
      // 0.6, with no sideways offset.
      EXPECT_NEAR(bill.transform().localPosition().y, 0.12f * static_cast<float>(i), 1e-5f);
      EXPECT_FLOAT_EQ(bill.transform().localPosition().x, 0.f);
    }
  }
}

}  // namespace
}  // namespace Kavrin::Testing
