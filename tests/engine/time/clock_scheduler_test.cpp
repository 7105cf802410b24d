// Fixed updates by accumulated scaled time; scheduled calls by name.
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// lastFixedDelta holds what deltaTime() returned during the latest FixedUpdate, and it stays 0 if
// no fixed step ran.
struct StepCounter : Component {
  int fixed = 0;
  int frames = 0;
  float lastFixedDelta = 0.f;
  void FixedUpdate() override {
    ++fixed;
    lastFixedDelta = world().time.deltaTime();
  }
  void Update() override { ++frames; }
};

// The expected count is clamped frame time times frames times scale, divided by the 0.02 s step
// and rounded down. At 30 fps and scale 0.5, 1 s becomes 0.5 s, or 25 steps; one 2 s frame counts
// as 0.25 s, or 12 whole steps.
struct FixedCase {
  double frameSeconds;
  int frames;
  float timeScale;
  int expectedFixedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, RunsAsManyStepsAsTheScaledTimeAsks) {
  const FixedCase c = GetParam();
  World world;
  StepCounter& counter = world.scene.CreateObject("c").AddComponent<StepCounter>();
  world.time.SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) world.Frame(c.frameSeconds);
  EXPECT_EQ(counter.fixed, c.expectedFixedSteps);
  EXPECT_EQ(counter.frames, c.frames);
  // Under scale 0 no fixed step runs, so there is no recorded delta to compare.
  if (counter.fixed > 0) {
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Clock, FixedStepTest,
                         ::testing::Values(FixedCase{1.0 / 60.0, 60, 1.f, 50},  // 1 s at 60 fps
                                           FixedCase{0.02, 100, 1.f, 100},      // exact steps never lose one
                                           FixedCase{1.0 / 60.0, 60, 2.f, 100}, FixedCase{1.0 / 60.0, 60, 0.f, 0},
                                           FixedCase{1.0 / 30.0, 30, 0.5f, 25},
                                           FixedCase{2.0, 1, 1.f, 12}));  // a long frame is clamped to 0.25 s

TEST(Clock, UnscaledTimeRunsUnderTimeScaleZero) {
  World world;
  world.time.SetTimeScale(0.f);
  for (int i = 0; i < 10; ++i) world.Frame(0.1);
  EXPECT_DOUBLE_EQ(world.time.time(), 0.0);
  EXPECT_NEAR(world.time.unscaledTime(), 1.0, 1e-5);
  EXPECT_FLOAT_EQ(world.time.deltaTime(), 0.f);
  EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime(), 0.1f);
}

class SchedulerTest : public ::testing::Test {
 protected:
  World world;
  // Declared after world because members are initialised in declaration order and this one is
  // created inside world's scene.
  Component& owner = world.scene.CreateObject("owner").AddComponent<StepCounter>();
  std::vector<std::string> calls;
  // Adding 0.5 rounds to the nearest count of 10 ms frames. Without it 0.29 * 100, slightly below
  // 29 in binary, would be cut to 28 frames.
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world.Frame(0.01);
  }
};

TEST_F(SchedulerTest, InvokeFiresOnceAfterItsDelayAndCancelByNameStopsIt) {
  world.scheduler.Invoke(owner, "Open", 0.5f, [&] { calls.push_back("Open"); });
  world.scheduler.Invoke(owner, "Close", 0.5f, [&] { calls.push_back("Close"); });
  RunFor(0.3);
  EXPECT_TRUE(world.scheduler.IsInvoking(owner, "Open"));
  // Both calls share owner and delay, so the name alone decides which one is dropped.
  world.scheduler.Cancel(owner, "Close");
  RunFor(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Open"}));
  EXPECT_FALSE(world.scheduler.IsInvoking(owner));
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirRateAndDueCallsRunInTimeOrder) {
  // Tick is due at 0.1, 0.35 and 0.6 s; the next at 0.85 lies past the run. Late is registered
  // before Early but is due after it, so registration order would fail here.
  world.scheduler.InvokeRepeating(owner, "Tick", 0.1f, 0.25f, [&] { calls.push_back("Tick"); });
  world.scheduler.Invoke(owner, "Late", 0.4f, [&] { calls.push_back("Late"); });
  world.scheduler.Invoke(owner, "Early", 0.3f, [&] { calls.push_back("Early"); });
  RunFor(0.62);
  EXPECT_EQ(calls, (std::vector<std::string>{"Tick", "Early", "Tick", "Late", "Tick"}));  // 0.1 .3 .35 .4 .6
}

TEST_F(SchedulerTest, CallsOfADestroyedOwnerAreDropped) {
  world.scheduler.Invoke(owner, "Open", 0.1f, [&] { calls.push_back("Open"); });
  // The owner goes before the first frame, so the 0.1 s delay runs out without it.
  world.scene.Destroy(owner.gameObject());
  RunFor(0.5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SchedulerTest, ACallMayRescheduleItselfByName) {
  // The lambda refers to itself by reference, so again has to outlive the frames that may call it.
  std::function<void()> again = [&] {
    calls.push_back("Again");
    // The size is read after the push: calls one and two reschedule, the third ends the chain.
    if (calls.size() < 3) world.scheduler.Invoke(owner, "Again", 0.1f, again);
  };
  world.scheduler.Invoke(owner, "Again", 0.1f, again);
  RunFor(1.0);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace engine
