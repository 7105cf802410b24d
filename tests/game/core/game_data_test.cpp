// GameData: registration, a fresh installation's values, the saved switches, money and its
// on-screen text, game speed and the lifetime play timer.
#include "core/game_data.h"
#include "core/CORE.h"
#include "core/settings_keys.h"
#include "tests/game/fixture.h"

#include "engine/ui/ui_event_system.h"

namespace Kavrin::Testing {
namespace {

using Core::CORE;
using Core::GameData;

// Creates GameData in a bare scene and checks it against the settings store, the engine's clock
// and the log. Creation registers it at once, the first step loads the saved money, and the
// setters then change fields or stored keys that the tests read back directly. Switches and the
// last level reach the store as they are set, while money stays in memory until SaveMoney. Tests
// that need saved money or play time write the store before adding the object.
TEST_F(GameFixture, GameDataRegistersOnCreationAndUnregistersWhenDestroyed) {
  GameData& data = Add<GameData>("GameData");
  EXPECT_EQ(CORE::Data, &data);
  EXPECT_EQ(GameData::Instance, &data);
  world.scene.Destroy(data.gameObject());
  // Destroy takes effect during the step, so the pointers are read after it.
  Step();
  EXPECT_EQ(CORE::Data, nullptr);
  EXPECT_EQ(GameData::Instance, nullptr);
}

TEST_F(GameFixture, GameDataMakesTheEventSystemOnlyWhenTheSceneHasNone) {
  Add<GameData>("GameData");
  engine::GameObject* events = world.scene.Find("EventSystem");
  ASSERT_NE(events, nullptr);
  EXPECT_NE(events->GetComponent<engine::UIEventSystem>(), nullptr);
  EXPECT_FLOAT_EQ(events->GetComponent<engine::UIEventSystem>()->dragThreshold, 10.f);

  // A reloaded scene that builds its own keeps just that one.
  world.SetSceneBuilder([](engine::Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
    scene.CreateObject("GameData").AddComponent<GameData>();
  });
  // LoadScene runs the builder, which makes the event system before GameData; GameData then finds
  // one and adds none.
  world.LoadScene();
  Step();
  EXPECT_EQ(world.scene.FindObjectsOfType<engine::UIEventSystem>(true).size(), 1u);
}

TEST_F(GameFixture, FreshInstallationReadsEveryDefaultAndWritesNothing) {
  GameData& data = Add<GameData>("GameData");
  Step();
  EXPECT_EQ(data.Money(), 0);
  EXPECT_EQ(data.LastLevel(), 0);
  EXPECT_TRUE(data.Vibration());
  EXPECT_TRUE(data.Sound());
  EXPECT_FALSE(data.FPS());
  EXPECT_FALSE(data.TutorialFinished());
  EXPECT_EQ(data.GameState(), Core::GameStates::PreGame);
  EXPECT_FLOAT_EQ(data.GameSpeed(), 1.f);
  EXPECT_TRUE(store.Keys().empty()) << "reading the defaults must not write them";
}

TEST_F(GameFixture, SwitchesAreStoredAsOneOrZero) {
  GameData& data = Add<GameData>("GameData");
  data.SetVibration(false);
  data.SetSound(false);
  data.SetFPS(true);
  data.SetTutorialFinished(true);
  data.SetLastLevel(12);
  // The fallback −1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.GetInt(Core::Keys::Vibration, -1), 0);
  EXPECT_EQ(store.GetInt(Core::Keys::Sound, -1), 0);
  EXPECT_EQ(store.GetInt(Core::Keys::FPS, -1), 1);
  EXPECT_EQ(store.GetInt(Core::Keys::TutorialFinished, -1), 1);
  EXPECT_EQ(store.GetInt(Core::Keys::LastLevel, -1), 12);
  EXPECT_FALSE(data.Vibration());
  EXPECT_TRUE(data.FPS());
  EXPECT_EQ(data.LastLevel(), 12);

  // A flag counts as set only when it reads 1.
  store.SetInt(Core::Keys::Sound, 2);
  store.SetInt(Core::Keys::TutorialFinished, 7);
  EXPECT_FALSE(data.Sound());
  EXPECT_FALSE(data.TutorialFinished());
}

TEST_F(GameFixture, MoneyIsLoadedAtSceneStartAndSavedOnlyBySaveMoney) {
  store.SetInt(Core::Keys::Money, 450);
  GameData& data = Add<GameData>("GameData");
  EXPECT_EQ(data.Money(), 0) << "loaded when the scene starts, not on creation";
  Step();
  EXPECT_EQ(data.Money(), 450);

  data.SetMoney(520);
  EXPECT_EQ(store.GetInt(Core::Keys::Money), 450);
  data.SaveMoney();
  EXPECT_EQ(store.GetInt(Core::Keys::Money), 520);
}

TEST_F(GameFixture, AddedMoneySaturatesAtTheIntLimitsInsteadOfWrapping) {
  GameData& data = Add<GameData>("GameData");
  // kMax − 10 plus 10 lands exactly on the limit and is not reported; plus 11 would be one over,
  // so it is cut to kMax and logged. kMax plus 5 is cut too but stays silent, since the balance
  // was at the limit already. The amount is a long long, so 3 × kMax can be passed whole.
  struct Case {
    int start;
    long long amount;
    int expected;
    bool saturated;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  for (const Case c : {Case{100, 75, 175, false}, Case{kMax - 10, 10, kMax, false}, Case{kMax - 10, 11, kMax, true},
                       Case{kMax - 1, 3LL * kMax, kMax, true}, Case{kMax, 5, kMax, false},
                       Case{kMin + 1, -5, kMin, true}, Case{500, -200, 300, false}}) {
    data.SetMoney(c.start);
    // A new capture per case, so an earlier case's line cannot count for this one.
    engine::LogCapture log;
    EXPECT_EQ(data.AddMoney(c.amount), c.expected) << c.start << " + " << c.amount;
    EXPECT_EQ(data.Money(), c.expected);
    EXPECT_EQ(log.Has("MONEY_SATURATED"), c.saturated) << c.start << " + " << c.amount;
  }
}

TEST_F(GameFixture, ABalanceHeldAtTheLimitSaysSoOnceNotForEveryPayout) {
  GameData& data = Add<GameData>("GameData");
  data.SetMoney(std::numeric_limits<int>::max() - 100);
  engine::LogCapture log;
  // The first 75 leaves 25 of room, the second is cut and logged, and the other 48 find the
  // balance at the limit.
  for (int bill = 0; bill < 50; ++bill) data.AddMoney(75);
  EXPECT_EQ(data.Money(), std::numeric_limits<int>::max());
  EXPECT_EQ(log.Count("MONEY_SATURATED"), 1);
}

TEST_F(GameFixture, MoneyShowsOnScreenOnlyWhileAUiIsInstalled) {
  GameData& data = Add<GameData>("GameData");
  data.SetMoney(10);  // no UI: only the field changes
  EXPECT_EQ(data.Money(), 10);

  std::vector<int> shown;
  // From here SetMoney passes its value on unchanged, a negative one included; the earlier 10 is
  // not replayed.
  GameData::showMoneyText = [&shown](int money) { shown.push_back(money); };
  data.SetMoney(35);
  data.SetMoney(-4);
  EXPECT_EQ(shown, (std::vector<int>{35, -4}));
}

TEST_F(GameFixture, GameSpeedScalesTimeAndThePhysicsStep) {
  GameData& data = Add<GameData>("GameData");
  struct Case {
    float speed, step;
  };
  // The step is 0.02 s times the speed, so speed 2 gives 0.04 s. Speed 2 must stay the last case,
  // because the speed 0 check below expects its 0.04 to remain.
  for (const Case c : {Case{0.5f, 0.01f}, Case{1.f, 0.02f}, Case{2.f, 0.04f}}) {
    data.SetGameSpeed(c.speed);
    EXPECT_FLOAT_EQ(data.GameSpeed(), c.speed);
    EXPECT_FLOAT_EQ(world.time.timeScale(), c.speed);
    EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), c.step) << "speed " << c.speed;
  }
  // Speed 0 stops time; the step keeps its last value, since a zero step cannot run.
  data.SetGameSpeed(0.f);
  EXPECT_FLOAT_EQ(world.time.timeScale(), 0.f);
  EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.04f);
  // Ten steps with the clock stopped must still return.
  Step(10);
}

TEST_F(GameFixture, LifetimePlayTimerCountsScaledTimeOnTopOfEarlierRuns) {
  store.SetFloat(Core::Keys::LifetimePT, 100.f);
  GameData& data = Add<GameData>("GameData");
  Run(10.0);
  EXPECT_NEAR(GameData::LifetimePlayTimer, 110.f, 0.3f);

  data.SetGameSpeed(0.f);  // paused
  // The time scale is 0, so these 5 s add nothing to the 100 + 10 already counted.
  Run(5.0);
  EXPECT_NEAR(GameData::LifetimePlayTimer, 110.f, 0.3f);
  EXPECT_FLOAT_EQ(store.GetFloat(Core::Keys::LifetimePT), 100.f) << "saved only when hidden or at quit";
}

}  // namespace
}  // namespace Kavrin::Testing
