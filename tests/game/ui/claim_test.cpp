// The level-end claim on the real game scene: the needle's table and the half-to-even
// payments, the plain claim with its count-up, the multiplied claim for every way an advert
// can end, the coins, the fight offer that replaces the reload, the fail panel's retry, and
// the chest-key strip.
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"
#include "ui/claim_multiplier_table.h"
#include "ui/dynamic_bar_needle.h"

#include "engine/core/log.h"
#include "engine/ui/ui.h"

#include <gmock/gmock.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using Core::ClaimMultiplierTable;
using ::testing::IsEmpty;

// --- the needle's table and the payment ---

struct NeedleCase {
  float z;
  float multiplier;
};

class ClaimNeedleTable : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(ClaimNeedleTable, AngleChoosesTheBand) {
  EXPECT_EQ(ClaimMultiplierTable::MultiplierAt(GetParam().z), GetParam().multiplier) << GetParam().z;
}

INSTANTIATE_TEST_SUITE_P(UIClaim, ClaimNeedleTable,
                         ::testing::Values(NeedleCase{0.f, 3.f}, NeedleCase{7.f, 3.f}, NeedleCase{7.1f, 2.5f},
                                           NeedleCase{19.5f, 2.5f}, NeedleCase{19.6f, 2.f}, NeedleCase{32.f, 2.f},
                                           NeedleCase{32.1f, 1.5f}, NeedleCase{180.f, 1.5f}, NeedleCase{328.f, 1.5f},
                                           NeedleCase{328.1f, 2.f}, NeedleCase{340.5f, 2.f}, NeedleCase{340.6f, 2.5f},
                                           NeedleCase{353.f, 2.5f}, NeedleCase{353.1f, 3.f}, NeedleCase{359.99f, 3.f},
                                           // Outside 0..360: wrapped first.
                                           NeedleCase{360.f, 3.f}, NeedleCase{-7.f, 2.5f}, NeedleCase{-6.9f, 3.f},
                                           NeedleCase{727.1f, 2.5f}));

struct PaymentCase {
  float multiplier;
  int base;
  int payment;
};

class ClaimPayment : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(ClaimPayment, RoundsHalvesToEven) {
  const PaymentCase& c = GetParam();
  EXPECT_EQ(ClaimMultiplierTable::Payment(c.multiplier, c.base), c.payment) << c.multiplier << " x " << c.base;
}

INSTANTIATE_TEST_SUITE_P(
    UIClaim, ClaimPayment,
    ::testing::Values(PaymentCase{2.5f, 101, 252}, PaymentCase{2.5f, 103, 258}, PaymentCase{1.5f, 75, 112},
                      PaymentCase{1.5f, 77, 116}, PaymentCase{2.5f, 102, 255}, PaymentCase{3.f, 75, 225},
                      PaymentCase{2.5f, -1, -2}, PaymentCase{2.5f, -3, -8},
                      PaymentCase{3.f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}));

TEST(UIClaimNames, MultiplierIsWrittenWithOneDecimal) {
  EXPECT_EQ(ClaimMultiplierTable::OneDecimal(3.f), "3.0");
  EXPECT_EQ(ClaimMultiplierTable::OneDecimal(2.5f), "2.5");
  EXPECT_EQ(ClaimMultiplierTable::OneDecimal(1.5f), "1.5");
}

TEST(UIClaimNeedle, SwingStartsAtOneEndAndStaysInsideItsAmplitude) {
  Core::DynamicBarNeedle needle;
  EXPECT_FLOAT_EQ(needle.AngleAt(0.f), -needle.amplitudeDegrees);
  EXPECT_NEAR(needle.AngleAt(needle.periodSeconds / 4.f), 0.f, 1e-4f);
  EXPECT_NEAR(needle.AngleAt(needle.periodSeconds / 2.f), needle.amplitudeDegrees, 1e-4f);
  for (float t = 0.f; t < 2.f * needle.periodSeconds; t += 0.01f)
    EXPECT_LE(std::abs(needle.AngleAt(t)), needle.amplitudeDegrees + 1e-4f);
}

// --- the flow on the game scene ---

class ClaimFixture : public UIFlowFixture {
 protected:
  // Level 4 (LastLevel 3, 4 after the win): no fight offer with the default rate of 3.
  void StartAt(int lastLevel, int money) {
    store.SetInt(Keys::LastLevel, lastLevel);
    store.SetInt(Keys::Money, money);
    LoadPastLoadingScreen();
  }
  static void Gather(int money) { Scripts::Main::PlayerController::Instance->gainMoneyContainer = money; }
  [[nodiscard]] engine::Button& ButtonOf(const std::string& name) const {
    return *Object(name).GetComponent<engine::Button>();
  }
  [[nodiscard]] int Shown3D() const { return ui().levelEndEnc.get()->myValue(); }
  [[nodiscard]] float NeedleZ() const { return Object("dynamicBarIndicators").transform().localEulerAngles().z; }
  // Stops the swing and points the needle at `z` degrees; the next frame reads it.
  void PointNeedle(float z) {
    engine::GameObject& needle = Object("dynamicBarIndicators");
    needle.GetComponent<Core::DynamicBarNeedle>()->SetEnabled(false);
    needle.transform().SetLocalEulerAngles({0.f, 0.f, z});
    Step();
  }
  void WatchAdvert() {
    for (int i = 0; i < 3600 && ads.showing(); ++i) Step();
  }
  [[nodiscard]] std::vector<std::string> CustomNames() const {
    std::vector<std::string> out;
    for (const engine::Json& e : Analytics("custom")) out.push_back(e.value("name", ""));
    return out;
  }
  [[nodiscard]] std::string MoneyShown() const { return ui().moneyText.get()->text; }
};

TEST_F(ClaimFixture, PlainClaimCountsUpToExactlyTheEarningsThenReloads) {
  StartAt(3, 100);
  WinToClaimPanel();
  EXPECT_TRUE(Shown("popupHeading")) << "the win's popup says the level is complete";
  EXPECT_EQ(store.GetInt(Keys::ClaimPanelMoney), 225);  // 3 x 75: nothing gathered on the track
  EXPECT_EQ(store.GetInt(Keys::DynamicClaimActivated), 0);
  EXPECT_TRUE(Shown("panelSuccess"));
  EXPECT_EQ(ScaleOf("panelLevelEndPopup"), 0.f);
  EXPECT_EQ(ui().levelEarnButtonText->text, "75");
  EXPECT_FALSE(Tap("buttonLevelEarnGet")) << "the plain claim shows late";
  WaitForPlainClaim();
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  EXPECT_FALSE(Tap("buttonLevelEarnGet")) << "paid once";
  EXPECT_FALSE(Tap("buttonDynamicClaim"));
  const std::vector<engine::Json> claims = Analytics("transaction");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].value("source", ""), "claim_x1");
  EXPECT_EQ(claims[0].value("amount", 0), 75);
  EXPECT_EQ(claims[0].value("final", 0), 100);  // the balance before the payment
  EXPECT_EQ(claims[0].value("level", 0), 5);
  EXPECT_THAT(HapticPresets(), ::testing::Contains("RigidImpact"));

  Seconds(0.6);  // counting: on the way, and not yet paid
  const int shown = std::stoi(MoneyShown());
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 175);
  EXPECT_EQ(store.GetInt(Keys::Money), 100);
  Seconds(0.7);
  EXPECT_EQ(MoneyShown(), "175");
  EXPECT_EQ(store.GetInt(Keys::Money), 175);
  // The needle keeps swinging after a plain claim.
  const float z = NeedleZ();
  Step();
  EXPECT_NE(NeedleZ(), z);
  // 1.5 s after the claim, then 0.2 s: the reload.
  Seconds(0.3);
  EXPECT_EQ(world.sceneLoads(), 1);
  Seconds(0.15);
  EXPECT_EQ(world.sceneLoads(), 2);
  EXPECT_EQ(data().Money(), 175);
  EXPECT_FALSE(Shown("panelDynamicClaim"));
}

// The dial as the renderer cuts it: a slice is a disc about its pivot, turned by its angle
// and kept clockwise from its 12 o'clock for fillAmount of a turn.
class DrawnDial {
 public:
  explicit DrawnDial(const engine::Scene& scene) { engine::CollectDrawList(scene, items_); }

  [[nodiscard]] const engine::UIDrawItem* Item(const std::string& name) const {
    for (const engine::UIDrawItem& item : items_)
      if (item.image != nullptr && item.object->name() == name) return &item;
    return nullptr;
  }
  // The multiplier read on the topmost slice under `p` (screen pixels); 0 for none, or the
  // ring's hollow.
  [[nodiscard]] float MultiplierAt(glm::vec2 p) const {
    const engine::UIDrawItem* top = nullptr;
    for (const engine::UIDrawItem& item : items_) {
      if (item.image == nullptr) continue;
      const std::string& name = item.object->name();
      const bool slice = name.rfind("dynamicBarBand", 0) == 0;
      if ((slice || name == "dynamicBarHollow") && Covers(item, p)) top = &item;
    }
    if (top == nullptr || top->object->name() == "dynamicBarHollow") return 0.f;
    for (const engine::UIDrawItem& item : items_)
      if (item.label != nullptr && item.object->name() == top->object->name() + "Caption")
        return std::stof(item.label->text);  // "2.5"
    return -1.f;
  }
  // The needle's point `fromPivot` pixels out from its pivot, where its turn puts it.
  [[nodiscard]] glm::vec2 AlongNeedle(float fromPivot) const {
    const engine::UIDrawItem& needle = *Item("dynamicBarIndicators");
    return needle.pivotPixels + Turned({0.f, -fromPivot}, needle.rotationDegrees);
  }
  [[nodiscard]] float NeedleLength() const { return Item("dynamicBarIndicators")->screen.height(); }
  [[nodiscard]] float Radius(const std::string& name) const { return Item(name)->screen.width() / 2.f; }

 private:
  // Screen y runs down; positive angles turn counter-clockwise as seen.
  static glm::vec2 Turned(glm::vec2 d, float degrees) {
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
  }
  static bool Covers(const engine::UIDrawItem& item, glm::vec2 p) {
    const glm::vec2 local = Turned(p - item.pivotPixels, -item.rotationDegrees);
    if (glm::length(local) > item.screen.width() / 2.f) return false;
    if (item.image->fillMethod != engine::ImageFill::Radial) return true;
    float turn = std::atan2(local.x, -local.y) / (2.f * glm::pi<float>());
    if (turn < 0.f) turn += 1.f;
    return turn <= item.image->fillAmount;
  }
  std::vector<engine::UIDrawItem> items_;
};

TEST_F(ClaimFixture, TheBandDrawnUnderTheNeedleIsTheBandPaid) {
  world.input.SetScreenSize(540, 960);
  StartAt(3, 100);
  WinToClaimPanel();
  Gather(26);  // base earnings 101
  const float swing = Object("dynamicBarIndicators").GetComponent<Core::DynamicBarNeedle>()->amplitudeDegrees;
  const auto nearAnEdge = [](float z) {
    for (const float edge : {7.f, 19.5f, 32.f})
      if (std::abs(std::abs(z) - edge) < 0.05f) return true;
    return false;
  };
  for (float z = -swing; z <= swing; z += 0.25f) {
    if (nearAnEdge(z)) continue;
    PointNeedle(z);
    const DrawnDial dial(world.scene);
    const float inner = dial.Radius("dynamicBarHollow");
    const float paid = ui().collectedGetMultiplier();
    // Where the needle enters the ring and where its tip is: the same band, the one paid.
    EXPECT_EQ(dial.MultiplierAt(dial.AlongNeedle(inner + 2.f)), paid) << "entering the ring at " << z;
    EXPECT_EQ(dial.MultiplierAt(dial.AlongNeedle(dial.NeedleLength() - 1.f)), paid) << "at the tip, " << z;
    EXPECT_EQ(Shown3D(), ClaimMultiplierTable::Payment(paid, 101)) << z;
  }
}

class ClaimAtTenFrames : public ClaimFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ClaimAtTenFrames, AFingerIsPaidTheBandTheNeedleStandsOver) {
  // A phone drawing in software: a frame is a tenth of a second, and the needle travels up to
  // 17 degrees between two frames, across a band. A finger's tap lands inside a frame, after
  // the needle has moved and before that frame's reading: it pays the band under the needle
  // where the tap froze it, the one drawn.
  world.input.SetScreenSize(540, 960);
  const auto frame = [this] {
    world.Frame(0.1);
    ads.Update(world.time.unscaledDeltaTime());
  };
  StartAt(3, 100);
  WinToClaimPanel();
  for (int i = 0; i < GetParam(); ++i) frame();
  std::vector<engine::UIDrawItem> items;
  engine::CollectDrawList(world.scene, items);
  glm::vec2 button{-1.f};
  for (const engine::UIDrawItem& item : items)
    if (item.object->name() == "buttonDynamicClaim") button = item.screen.center();
  ASSERT_GE(button.x, 0.f);
  ads.SetNextResult(*engine::ParseAdvertAnswer("finish"));
  world.input.QueueFingerDown(0, button);
  frame();
  world.input.QueueFingerUp(0, button);
  frame();
  ASSERT_FALSE(ButtonOf("buttonDynamicClaim").interactable) << "the tap did not claim";
  const float z = NeedleZ();
  const int paid = ClaimMultiplierTable::Payment(ClaimMultiplierTable::MultiplierAt(z), 75);
  EXPECT_EQ(ui().collectedGetMultiplier(), ClaimMultiplierTable::MultiplierAt(z)) << "needle at " << z;
  EXPECT_EQ(Shown3D(), paid) << "the amount shown is the amount paid";
  WatchAdvert();
  Seconds(1.5);
  EXPECT_EQ(store.GetInt(Keys::Money), 100 + paid);
}

// Frames of swing before the tap: the needle stands in every band of its swing.
INSTANTIATE_TEST_SUITE_P(SwingFrames, ClaimAtTenFrames, ::testing::Range(1, 17));

TEST_F(ClaimFixture, NeedleAmountIsRoundedHalfToEvenAndIsWhatAGrantedAdvertPays) {
  StartAt(3, 10);
  WinToClaimPanel();
  Gather(26);  // base earnings 101
  PointNeedle(10.f);
  EXPECT_EQ(ui().collectedGetMultiplier(), 2.5f);
  EXPECT_EQ(Shown3D(), 252);  // 252.5
  Gather(28);                 // 103
  Step();
  EXPECT_EQ(Shown3D(), 258);  // 257.5
  PointNeedle(30.f);
  EXPECT_EQ(Shown3D(), 206);
  PointNeedle(10.f);

  ASSERT_TRUE(Tap("buttonDynamicClaim"));
  WatchAdvert();
  Seconds(1.3);
  EXPECT_EQ(store.GetInt(Keys::Money), 10 + 258);
  EXPECT_EQ(MoneyShown(), "268");
}

struct AdvertCase {
  const char* name;
  const char* answer;  // the provider's answer; "" = no advert available
  bool paid;           // the multiplied amount
  bool buttonsBack;    // both claim buttons usable again
};

class ClaimAdvert : public ClaimFixture, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(ClaimAdvert, OnlyAGrantedAdvertPaysTheMultiplierFrozenAtTheTap) {
  const AdvertCase& c = GetParam();
  StartAt(3, 100);
  WinToClaimPanel();
  Gather(26);
  Seconds(0.4);  // the needle swings on
  if (std::string(c.answer).empty())
    ads.SetAvailable(false);
  else
    ads.SetNextResult(*engine::ParseAdvertAnswer(c.answer));
  const float multiplier = ui().collectedGetMultiplier();
  const int shown = Shown3D();
  const float z = NeedleZ();
  ASSERT_EQ(shown, ClaimMultiplierTable::Payment(multiplier, 101));

  ASSERT_TRUE(Tap("buttonDynamicClaim"));
  const std::string claimEvent = "RW_ClaimX" + ClaimMultiplierTable::OneDecimal(multiplier);
  EXPECT_THAT(CustomNames(), ::testing::ElementsAre(claimEvent));
  EXPECT_EQ(Analytics("custom")[0].value("level", 0), 5);
  EXPECT_FALSE(ButtonOf("buttonDynamicClaim").interactable);
  WatchAdvert();
  Seconds(0.7);
  EXPECT_EQ(NeedleZ(), z) << "frozen at the tap";
  EXPECT_EQ(Shown3D(), shown);
  EXPECT_EQ(ui().collectedGetMultiplier(), multiplier);

  if (c.paid) {
    Seconds(0.7);
    EXPECT_EQ(store.GetInt(Keys::Money), 100 + shown);
    EXPECT_EQ(store.GetInt(Keys::DynamicClaimActivated), 1);
    EXPECT_THAT(CustomNames(), ::testing::ElementsAre(claimEvent, claimEvent + "_completed"));
    const std::vector<engine::Json> claims = Analytics("transaction");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].value("source", ""), "claim_x3_reward");
    EXPECT_EQ(claims[0].value("amount", 0), shown);
    EXPECT_EQ(claims[0].value("final", 0), 100);
    EXPECT_FALSE(ButtonOf("buttonLevelEarnGet").interactable);
    EXPECT_FALSE(world.tweens.IsTweening(Object("buttonLevelEarnGet"))) << "the plain claim never grows in";
    Seconds(0.5);
    EXPECT_EQ(world.sceneLoads(), 2);
    return;
  }
  EXPECT_EQ(store.GetInt(Keys::DynamicClaimActivated), 0);
  EXPECT_THAT(Analytics("transaction"), IsEmpty());
  EXPECT_EQ(ButtonOf("buttonDynamicClaim").interactable, c.buttonsBack);
  if (c.buttonsBack) {
    EXPECT_FLOAT_EQ(ScaleOf("buttonDynamicClaim"), 1.f);
    // A second try pays the same multiplier.
    ads.SetNextResult(engine::AdvertAnswer::Finish);
    ASSERT_TRUE(Tap("buttonDynamicClaim"));
    WatchAdvert();
    Seconds(1.3);
    EXPECT_EQ(store.GetInt(Keys::Money), 100 + shown);
    return;
  }
  // No answer: the plain claim is the way on.
  Seconds(2.0);
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  Seconds(1.3);
  EXPECT_EQ(store.GetInt(Keys::Money), 100 + 101);
  EXPECT_EQ(Analytics("transaction")[0].value("source", ""), "claim_x1");
}

// A failed advert is not the player's fault: the facade grants it.
INSTANTIATE_TEST_SUITE_P(UIClaim, ClaimAdvert,
                         ::testing::Values(AdvertCase{"Finished", "finish", true, false},
                                           AdvertCase{"Failed", "fail", true, false},
                                           AdvertCase{"Skipped", "skip", false, true},
                                           AdvertCase{"NoAnswer", "none", false, false},
                                           AdvertCase{"Unavailable", "", false, false}),
                         [](const ::testing::TestParamInfo<AdvertCase>& info) { return std::string(info.param.name); });

TEST_F(ClaimFixture, ALateAdvertAnswerAfterThePlainClaimChangesNothing) {
  StartAt(3, 100);
  WinToClaimPanel();
  WaitForPlainClaim();
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  ui().DynamicClaimCallback(0);
  EXPECT_FALSE(ButtonOf("buttonLevelEarnGet").interactable) << "no buttons back once paid";
  EXPECT_FALSE(ButtonOf("buttonDynamicClaim").interactable);
  ui().DynamicClaimCallback(1);
  Seconds(1.3);
  EXPECT_EQ(store.GetInt(Keys::Money), 175);
  EXPECT_EQ(Analytics("transaction").size(), 1u);
}

TEST_F(ClaimFixture, CoinsBurstOutAndFlyToTheCounterWhenTheRemoteSaysSo) {
  SetRemote(R"({"MoneyPack_Animation": "true"})");
  StartAt(3, 0);
  WinToClaimPanel();
  EXPECT_FALSE(Shown("moneyPack"));
  WaitForPlainClaim();
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  EXPECT_TRUE(Shown("moneyPack"));
  // The pack sits on the plain claim button.
  const glm::vec2 button = Object("buttonLevelEarnGet").GetComponent<engine::UIRect>()->canvasPivot();
  EXPECT_NEAR(glm::distance(Object("moneyPack").GetComponent<engine::UIRect>()->canvasPivot(), button), 0.f, 1e-3f);
  Seconds(0.25);  // the first coin has burst out
  EXPECT_NEAR(glm::length(ui().moneyPackMoneys[0]->GetComponent<engine::UIRect>()->anchoredPosition), 120.f, 120.f);
  EXPECT_GT(glm::length(ui().moneyPackMoneys[0]->GetComponent<engine::UIRect>()->anchoredPosition), 1.f);
  // Burst 0.2 s, then ten coins fly 0.1 s apart and vanish 0.4 s after they leave.
  Seconds(1.6);
  for (const engine::ObjectRef& coin : ui().moneyPackMoneys) EXPECT_EQ(coin.get(), nullptr);
  EXPECT_EQ(store.GetInt(Keys::Money), 75);
  EXPECT_EQ(MoneyShown(), "75");
  // Each wait lasts whole frames: about 3.1 s from the claim to the reload.
  Seconds(1.0);
  EXPECT_EQ(world.sceneLoads(), 1);
  Seconds(0.4);
  EXPECT_EQ(world.sceneLoads(), 2);
}

struct FightOfferCase {
  int lastLevelBefore;
  const char* status;
  bool offered;
};

class ClaimFightOffer : public ClaimFixture, public ::testing::WithParamInterface<FightOfferCase> {};

TEST_P(ClaimFightOffer, EveryThirdWonLevelOffersTheFightInsteadOfTheReload) {
  const FightOfferCase& c = GetParam();
  SetRemote(std::string(R"({"Fight_Offer_Status": ")") + c.status + R"("})");
  StartAt(c.lastLevelBefore, 0);
  WinToClaimPanel();
  WaitForPlainClaim();
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  Seconds(1.55);
  EXPECT_EQ(Shown("fightPanel"), c.offered);
  EXPECT_EQ(Shown("panelDynamicClaim"), !c.offered);
  Seconds(0.25);
  EXPECT_EQ(world.sceneLoads(), c.offered ? 1 : 2);
  if (!c.offered) return;
  Seconds(0.5);
  EXPECT_EQ(world.sceneLoads(), 1);
  const int flag = store.GetInt(Keys::SelectedFlag, -1);
  const int name = store.GetInt(Keys::SelectedName, -1);
  EXPECT_TRUE(flag >= 0 && flag < 7) << flag;
  EXPECT_TRUE(name >= 0 && name < 15) << name;
  EXPECT_EQ(ui().selectedName, ui().fakeNames[static_cast<std::size_t>(name)]);
  EXPECT_EQ(ui().fightUIEnc.get()->myName, ui().selectedName);
  EXPECT_FLOAT_EQ(ScaleOf("fightPanel"), 1.f);
  Seconds(1.6);  // no thanks shows late
  ASSERT_TRUE(Tap("fightNoThanks"));
  EXPECT_FALSE(Shown("fightPanel"));
  EXPECT_TRUE(world.reloadPending());
  EXPECT_EQ(store.GetInt(Keys::FightLevelEnable), 0);
}

INSTANTIATE_TEST_SUITE_P(UIClaim, ClaimFightOffer,
                         ::testing::Values(FightOfferCase{2, "true", true}, FightOfferCase{5, "true", true},
                                           FightOfferCase{3, "true", false}, FightOfferCase{2, "false", false}));

TEST_F(ClaimFixture, AGrantedFightAdvertPlaysTheFightOnTheNextLoad) {
  StartAt(2, 0);
  WinToClaimPanel();
  WaitForPlainClaim();
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  Seconds(2.3);
  ads.SetNextResult(engine::AdvertAnswer::Skip);
  ASSERT_TRUE(Tap("buttonFightGet"));
  WatchAdvert();
  Step();
  EXPECT_TRUE(Shown("fightPanel")) << "a refused advert leaves the offer open";
  EXPECT_FALSE(world.reloadPending());
  ASSERT_TRUE(Tap("buttonFightGet"));
  WatchAdvert();
  EXPECT_EQ(store.GetInt(Keys::FightLevelEnable), 1);
  const std::vector<engine::Json> custom = Analytics("custom");
  ASSERT_FALSE(custom.empty());
  EXPECT_EQ(custom.back().value("name", ""), "RW_FightBoss");
  EXPECT_EQ(custom.back().value("level", 0), 3);  // LastLevel, already advanced
  Step();
  FinishReload();
  EXPECT_TRUE(levels().isFightLevel);
}

TEST_F(ClaimFixture, AfterAFailThePopupLeadsToTheFailPanelWhoseRetryPays) {
  StartAt(3, 40);
  StartLevel();
  // Halfway down the level when it fails.
  const std::vector<engine::GameObject*> finishLines = world.scene.FindGameObjectsWithTag("Finish");
  ASSERT_FALSE(finishLines.empty());
  engine::Transform& player = Scripts::Main::PlayerController::Instance->transform();
  const float start = player.position().z;
  const float finish = finishLines.front()->transform().position().z;
  player.SetPosition({player.position().x, player.position().y, start + 0.505f * (finish - start)});
  levels().GameOver();
  Seconds(4.3);
  // One thing at a time: the earnings and the way on, not the retry behind them.
  EXPECT_TRUE(Shown("panelFail"));
  EXPECT_FALSE(Shown("panelFailResult"));
  EXPECT_FALSE(Shown("popupHeading")) << "the fail card's own title says it";
  EXPECT_FALSE(Tap("buttonRetry"));
  ASSERT_TRUE(Tap("levelFailTryAgain"));
  EXPECT_EQ(ScaleOf("panelFail"), 0.f);
  Seconds(0.6);
  EXPECT_GT(ScaleOf("panelFail"), 0.f);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(ScaleOf("panelFail"), 1.f);
  EXPECT_EQ(ScaleOf("panelLevelEndPopup"), 0.f);
  Seconds(3.0);
  EXPECT_FALSE(Shown("panelDynamicClaim"));
  EXPECT_FALSE(Shown("panelSuccess"));
  EXPECT_FALSE(world.reloadPending());
  EXPECT_EQ(store.GetInt(Keys::Money), 40);
  // Then the fail card says how far the run got, around its retry.
  EXPECT_TRUE(Shown("panelFailResult"));
  EXPECT_EQ(Object("panelFailProgressText").GetComponent<engine::Label>()->text, "You got 50% of the way");
  EXPECT_NEAR(Object("panelFailProgressFill").GetComponent<engine::Image>()->fillAmount, 0.505f, 0.01f);

  ASSERT_TRUE(Tap("buttonRetry"));
  EXPECT_EQ(store.GetInt(Keys::Money), 115);
  EXPECT_THAT(Analytics("transaction"), IsEmpty()) << "a retry is no claim";
  EXPECT_TRUE(world.reloadPending());
}

// --- the chest-key strip ---

struct KeyCase {
  int held;
  int stored;  // "ChestKeyCounter" once the strip has gone
  int chest;   // "isChestAvailable"
};

class ClaimKeyStrip : public ClaimFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ClaimKeyStrip, TheNewKeyIsStoredAtOnceThenShowsOnTheStrip) {
  const KeyCase& c = GetParam();
  store.SetInt(Keys::ChestKeyCounter, c.held);
  LoadPastLoadingScreen();
  StartLevel();
  ui().GiveKey();
  // Stored with the pick-up: a quit while the strip shows keeps the key.
  EXPECT_EQ(store.GetInt(Keys::ChestKeyCounter, -1), c.stored);
  EXPECT_EQ(store.GetInt(Keys::IsChestAvailable), c.chest);
  engine::GameObject& strip = Object("chestKeyPanel");
  const engine::CanvasGroup& group = *strip.GetComponent<engine::CanvasGroup>();
  EXPECT_TRUE(strip.activeSelf());
  auto white = [&strip](int i) {
    return strip.transform().GetChild(i)->gameObject().GetComponent<engine::Image>()->color == glm::vec4(1.f);
  };
  Seconds(0.25);
  EXPECT_GT(group.alpha, 0.f);
  EXPECT_LT(group.alpha, 1.f);
  EXPECT_FALSE(white(c.held + 1)) << "not before the strip has faded in";
  Seconds(0.3);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(white(i), i <= c.held + 1) << "key " << i;
  EXPECT_NE(strip.transform().GetChild(c.held + 1)->localScale(), glm::vec3(1.f)) << "the new key pops";
  Seconds(2.3);  // 1.5 s shown, then most of the 1 s fade-out
  EXPECT_GT(group.alpha, 0.f);
  Seconds(0.3);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_EQ(store.GetInt(Keys::ChestKeyCounter, -1), c.stored) << "written once, not again at the end";
}

INSTANTIATE_TEST_SUITE_P(UIClaim, ClaimKeyStrip,
                         ::testing::Values(KeyCase{0, 1, 0}, KeyCase{1, 2, 0}, KeyCase{2, 0, 1}));

// --- the fight level's end panel ---

TEST_F(ClaimFixture, FightEndPanelHoldsTheWonAndLostScreensAndEitherContinueReloads) {
  LoadPastLoadingScreen();
  const engine::Transform& panel = Object("fightEndPanel").transform();
  ASSERT_GE(panel.childCount(), 3);
  EXPECT_EQ(panel.GetChild(1)->gameObject().name(), "fightWon");
  EXPECT_EQ(panel.GetChild(2)->gameObject().name(), "fightLost");
  EXPECT_FALSE(Shown("fightEndPanel"));
  for (const char* screen : {"fightWon", "fightLost"}) {
    EXPECT_FALSE(Object(screen).activeSelf()) << screen;
    Object("fightEndPanel").SetActive(true);
    Object(screen).SetActive(true);
    ASSERT_TRUE(Tap(std::string(screen) + "Continue"));
    EXPECT_TRUE(world.reloadPending());
    Step();
    FinishReload();
  }
}

}  // namespace
}  // namespace Kavrin::Testing
