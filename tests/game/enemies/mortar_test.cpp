// Mortars: loading, the count-down through 0 to −1, the charge display per hit, fresh values
// for the load, the launch order, timing and landing spacing, the sink, and a mortar that
// needs no hits.
#include "tests/game/enemies/extra_enemy_fixture.h"

#include "level_objects/enemies/mortar_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "player/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::EnemyNumberController;
using Scripts::Main::SmallEnemyController;

// Spawns a mortar from a record of hits, small numbers and regular numbers, and fires it by
// calling ChargeUp directly, with no shots involved. A hit changes the counter and the fill at
// once, while the smoke, the flights and the sink need world time, so those checks advance frames
// first. Loaded numbers hang under numbersTransform until their launch detaches them. The numbers
// list still refers to them afterwards, so a landed number can be looked up by its load index.
constexpr float kMortarZ = 10.f;

class MortarTest : public ExtraEnemyFixture {
 protected:
  // Takes two frames in total: SpawnIn steps once so that the mortar starts and loads, and the
  // numbers it creates need a further frame for their own start.
  MortarController& Mortar(int hits, int small, int regular) {
    MortarController& mortar = SpawnIn<MortarController>(art::kMortarTemplate, [=](MortarController& m) {
      // Filled in order as hits, small count, regular count. It has to be set in this callback,
      // which runs before the mortar's first frame, because the start loads the numbers from it.
      m.Data = {hits, small, regular};
      m.transform().SetPosition({0.f, 0.f, kMortarZ});
    });
    Step();  // the loaded numbers start
    return mortar;
  }
  [[nodiscard]] static std::string CountText(const MortarController& mortar) { return mortar.countText->text; }
  // A number counts as launched once it has no parent. An empty reference gives false, so a
  // missing number is never taken for one in flight.
  [[nodiscard]] static bool Launched(const engine::ObjectRef& number) {
    return number && number->transform().parent() == nullptr;
  }
};

TEST_F(MortarTest, LoadsSmallNumbersFirstAtATenthOfTheirSize) {
  MortarController& mortar = Mortar(3, 2, 1);
  ASSERT_EQ(mortar.numbers.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject& n = *mortar.numbers[i].get();
    EXPECT_EQ(n.transform().parent(), mortar.numbersTransform);
    EXPECT_FLOAT_EQ(n.transform().localScale().x, MortarController::kLoadedScale);
    // With two small numbers and one regular, indices 0 and 1 must hold the small controller and
    // index 2 must not.
    EXPECT_EQ(n.GetComponentInChildren<SmallEnemyController>(true) != nullptr, i < 2) << i;
  }
  EXPECT_EQ(mortar.firstValue, 3);
  EXPECT_EQ(CountText(mortar), "3");
}

TEST_F(MortarTest, CountsDownThroughZeroToMinusOneAndThenIgnoresHits) {
  MortarController& mortar = Mortar(3, 1, 1);
  struct Expect {
    int counter;
    bool textShown;
    bool launching;
  };
  // One row per hit, starting from 3. The third hit reaches 0, which hides the text and starts the
  // launch; the fourth still counts, to −1, and the fifth changes nothing. No frame passes between
  // the hits, so the launch is still running in the last rows.
  const Expect after[] = {{2, true, false}, {1, true, false}, {0, false, true}, {-1, false, true}, {-1, false, true}};
  for (int hit = 0; hit < 5; ++hit) {
    SCOPED_TRACE(hit + 1);
    mortar.ChargeUp();
    EXPECT_EQ(mortar.hitRequiredToBlast(), after[hit].counter);
    EXPECT_EQ(mortar.countText->gameObject().activeSelf(), after[hit].textShown);
    EXPECT_EQ(world.sequences.IsRunning(mortar.launch), after[hit].launching);
    if (after[hit].textShown) {
      EXPECT_EQ(CountText(mortar), std::to_string(after[hit].counter));
    }
  }
  // The log shows each counted hit and the one launch.
  std::vector<int> left;
  // The fallback 99 is not an expected count, so an entry without the field fails the comparison
  // below. Five hits must give only four entries.
  for (const engine::Json& e : capture.OfType("hit")) left.push_back(e.value("left", 99));
  EXPECT_EQ(left, (std::vector<int>{2, 1, 0, -1}));
  const std::vector<engine::Json> launches = capture.OfType("launch");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].value("numbers", 0), 2);
}

TEST_F(MortarTest, ChargeFillsTheLowerPartThenTheUpper) {
  MortarController& mortar = Mortar(5, 0, 0);
  // 0.32 / 2.5 per hit below, 0.45 / 2.5 above once the lower part has passed 0.82.
  const float bottom[] = {0.628f, 0.756f, 0.884f, 0.884f, 0.884f, 0.884f};
  // Each hit adds 0.128 below, from 0.5, and 0.18 above, from 0.25. The third hit takes the lower
  // part to 0.884, past 0.82, so the fourth is the first to raise the upper part, to 0.43. The
  // sixth hit, which brings the counter to −1, still fills.
  const float top[] = {0.25f, 0.25f, 0.25f, 0.43f, 0.61f, 0.79f};
  for (int hit = 0; hit < 6; ++hit) {
    SCOPED_TRACE(hit + 1);
    mortar.ChargeUp();
    EXPECT_NEAR(mortar.bottomFillRate, bottom[hit], 1e-5f);
    EXPECT_NEAR(mortar.topFillRate, top[hit], 1e-5f);
    // Reads the rate back from the material as well, since a correct field alone would not show
    // that the renderer received it.
    EXPECT_NEAR(FillRate(*mortar.bottom.get()), bottom[hit], 1e-5f);
    EXPECT_NEAR(FillRate(*mortar.top.get()), top[hit], 1e-5f);
  }
  mortar.ChargeUp();  // below −1: no fill
  EXPECT_NEAR(mortar.topFillRate, 0.79f, 1e-5f);
}

TEST_F(MortarTest, LaunchGivesFreshValuesInTheirRanges) {
  MortarController& mortar = Mortar(1, 20, 20);
  mortar.ChargeUp();
  // Each start value lies outside both ranges, so the first number of a kind replaces it.
  int smallMin = 1000, smallMax = -1000, regularMin = 1000, regularMax = -1000;
  // No frame is run after the hit, so the values and the digits must already be new while the
  // numbers still wait for their flight.
  for (const engine::ObjectRef& ref : mortar.numbers) {
    if (auto* small = ref->GetComponentInChildren<SmallEnemyController>(true)) {
      smallMin = std::min(smallMin, small->myValue());
      smallMax = std::max(smallMax, small->myValue());
      EXPECT_EQ(Shown(*small), std::to_string(small->myValue()) + "$") << "redrawn at once";
    } else {
      auto* regular = ref->GetComponentInChildren<EnemyNumberController>(true);
      regularMin = std::min(regularMin, regular->myValue());
      regularMax = std::max(regularMax, regular->myValue());
      EXPECT_EQ(Shown(*regular), std::to_string(regular->myValue()) + "$") << "redrawn at once";
    }
  }
  EXPECT_GE(smallMin, 1);
  EXPECT_LE(smallMax, 39);
  EXPECT_GE(regularMin, 10);
  EXPECT_LE(regularMax, 499);
  EXPECT_GT(regularMax, 39) << "the regular range is the wider one";
}

TEST_F(MortarTest, LaunchesInLoadOrderATenthOfASecondApartAndLandsTwoUnitsApart) {
  MortarController& mortar = Mortar(3, 2, 1);
  auto* animator = mortar.gameObject().GetComponent<Scripts::Main::Animator>();
  mortar.ChargeUp();
  mortar.ChargeUp();
  // Two of three hits leave the counter at 1, which must not release anything.
  EXPECT_FALSE(Launched(mortar.numbers[0]));
  mortar.ChargeUp();  // the third hit launches
  EXPECT_TRUE(animator->ConsumeTrigger("Shoot"));
  EXPECT_FALSE(mortar.smokeBurst->isPlaying) << "the smoke comes 0.2 s later";

  // −1 marks a number not yet seen in flight, so only the first frame without a parent is
  // recorded.
  std::vector<double> launchedAt(mortar.numbers.size(), -1.0);
  double smokeAt = -1.0;
  const double start = world.time.time();
  for (int frame = 0; frame < 60; ++frame) {
    // Frames of 0.01 s let each event be seen at most about one frame late, which is why the times
    // below allow 0.011. Sixty frames cover the launches at 0.2, 0.3 and 0.4 s.
    world.Frame(0.01);
    const double t = world.time.time() - start;
    if (smokeAt < 0 && mortar.smokeBurst->isPlaying) smokeAt = t;
    for (size_t i = 0; i < mortar.numbers.size(); ++i)
      if (launchedAt[i] < 0 && Launched(mortar.numbers[i])) launchedAt[i] = t;
  }
  EXPECT_NEAR(smokeAt, 0.2, 0.011);
  EXPECT_NEAR(launchedAt[0], 0.2, 0.011) << "the first number flies with the smoke";
  EXPECT_NEAR(launchedAt[1] - launchedAt[0], 0.1, 0.011);
  EXPECT_NEAR(launchedAt[2] - launchedAt[1], 0.1, 0.011);

  // Gives the last flight and the sink time to finish before positions are read.
  Run(1.5, 0.05);
  for (size_t i = 0; i < mortar.numbers.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Transform& n = mortar.numbers[i]->transform();
    // From a mortar at 10, the three numbers land at 15, 17 and 19, in load order.
    EXPECT_NEAR(n.position().z, kMortarZ + 5.f + 2.f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(n.position().y, 0.f, 1e-4f);
    // Only a limit is checked sideways, as the landing x may lie anywhere within one unit of the
    // middle.
    EXPECT_LE(std::abs(n.position().x), 1.f);
    EXPECT_NEAR(n.localScale().x, 1.f, 1e-5f);
  }
  EXPECT_NEAR(mortar.transform().position().y, MortarController::kSinkY, 1e-4f) << "sunk after the last";
}

TEST_F(MortarTest, SinksOnlyAQuarterSecondAfterTheLastLaunch) {
  MortarController& mortar = Mortar(1, 0, 2);
  mortar.ChargeUp();
  // Launches at 0.2 and 0.3 s; the sink starts 0.4 + 0.25 s after the hit and takes 0.25 s.
  Run(0.6, 0.01);
  // At 0.6 s the sink, due at 0.65 s, has not begun although both numbers are already launched.
  EXPECT_NEAR(mortar.transform().position().y, 0.f, 1e-5f);
  Run(0.4, 0.01);
  // One second after the hit is past 0.9 s, where the sink ends.
  EXPECT_NEAR(mortar.transform().position().y, MortarController::kSinkY, 1e-4f);
}

// The launch belongs to the hit that brings the counter to 0. A mortar that starts at 0 goes
// straight to −1 with its first hit, so that moment never comes and the numbers stay loaded.
TEST_F(MortarTest, MortarNeedingNoHitsNeverLaunches) {
  MortarController& mortar = Mortar(0, 1, 1);
  EXPECT_EQ(CountText(mortar), "0");
  mortar.ChargeUp();
  EXPECT_EQ(mortar.hitRequiredToBlast(), -1);
  EXPECT_FALSE(world.sequences.IsRunning(mortar.launch));
  EXPECT_FLOAT_EQ(mortar.bottomFillRate, 0.5f) << "no charge to show";
  Run(2.0);
  EXPECT_FALSE(Launched(mortar.numbers[0]));
  EXPECT_FLOAT_EQ(mortar.transform().position().y, 0.f);
}

TEST_F(MortarTest, RecordTravelsAsJson) {
  MortarController& mortar = Mortar(3, 2, 1);
  const std::string json = mortar.SaveParameters();
  const size_t a = json.find("\"hitRequiredToBlast\": 3");
  const size_t b = json.find("\"smallNumberCount\": 2");
  const size_t c = json.find("\"regularNumberCount\": 1");
  // Checking only the last key for npos is enough: npos is the largest size_t, so a missing first
  // or second key fails one of the order checks below.
  ASSERT_NE(c, std::string::npos) << json;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  // Differs from the saved record in all three fields, so equality after loading proves that each
  // one was read.
  MortarController& other = Mortar(9, 0, 0);
  other.LoadParameters(json);
  EXPECT_EQ(other.Data, mortar.Data);
}

}  // namespace
}  // namespace Kavrin::Testing
