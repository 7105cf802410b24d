// Device quality choice by memory and processor, the debug console starter and the garbage
// collector volume.
#include "core/services/debugger.h"
#include "core/services/device_quality_setter.h"
#include "core/services/garbage_collector.h"

#include "engine/physics/physics.h"
#include "engine/services/debug_console.h"
#include "tests/game/fixture.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

using Core::DeviceQualitySetter;

// Sets device facts, a remote value or a scene up first, then adds the service and reads what it
// left in statics, the clock, the analytics list, the console or the scene. That order matters for
// the quality choice: no frame runs between adding the component and the checks, so it must decide
// while being added. Its results live in static members that outlast a world, so this fixture
// resets them before and after its tests. Debugger and garbage collector tests follow with their
// own setups.
class DeviceQualityTest : public GameFixture {
 protected:
  DeviceQualityTest() { ResetRunStatics(); }
  ~DeviceQualityTest() override { ResetRunStatics(); }
  // These are the values an unjudged device must keep, so the checks for Choice::None compare
  // against them. Resetting in the destructor too keeps a lowered preset from leaking into later
  // tests of the same process.
  static void ResetRunStatics() {
    DeviceQualitySetter::IsLowQuality = false;
    DeviceQualitySetter::IsMediumLowQuality = false;
    DeviceQualitySetter::GraphicsQualityPreset = DeviceQualitySetter::kProjectDefaultPreset;
    DeviceQualitySetter::VSync = true;
  }
};

TEST_F(DeviceQualityTest, ChoosesByMemoryThenProcessor) {
  enum class Choice { None, MediumLow, Low };
  struct Case {
    bool android;
    int memoryMB;
    int processorMHz;
    Choice expected;
  };
  // Read together the rows pin two borders. 2199 MHz gives medium-low even with 8192 MB, while at
  // 2200 MHz memory decides: 5120 MB is still medium-low and 5121 MB changes nothing.
  const Case cases[] = {
      {true, 3072, 2800, Choice::MediumLow},
      {true, 2048, 2400, Choice::Low},
      {true, 2048, 1800, Choice::MediumLow},  // the processor test comes first
      {true, 6144, 2400, Choice::None},
      {true, 5120, 2200, Choice::MediumLow},  // 5120 is still inside the medium-low band
      {true, 5121, 2200, Choice::None},
      {true, 8192, 2199, Choice::MediumLow},
      {false, 2048, 1800, Choice::None},  // desktops and iPhones are never judged
      // What the platform does not tell (0) does not count: a phone's browser gives no
      // processor speed, and often no memory either.
      {true, 2048, 0, Choice::Low},
      {true, 4096, 0, Choice::MediumLow},
      {true, 8192, 0, Choice::None},
      {true, 0, 1800, Choice::MediumLow},
      {true, 0, 2400, Choice::None},
      {true, 0, 0, Choice::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.android ? "android " : "other ") << c.memoryMB << " MB " << c.processorMHz
                                    << " MHz");
    // The cases share one world, so the statics and the fixed step go back first; otherwise a None
    // case would see what the case before it had chosen.
    ResetRunStatics();
    world.time.SetFixedDeltaTime(0.02f);
    // Events pile up over the cases, so each one is judged by growth: one more event when a
    // quality was chosen, none otherwise.
    const size_t eventsBefore = Analytics("custom").size();
    context.isAndroid = c.android;
    context.deviceMemoryMB = c.memoryMB;
    context.processorMHz = c.processorMHz;

    Add<DeviceQualitySetter>("DeviceQualitySetter");

    EXPECT_EQ(DeviceQualitySetter::IsMediumLowQuality, c.expected == Choice::MediumLow);
    EXPECT_EQ(DeviceQualitySetter::IsLowQuality, c.expected == Choice::Low);
    const std::vector<engine::Json> custom = Analytics("custom");
    if (c.expected == Choice::None) {
      EXPECT_EQ(custom.size(), eventsBefore);
      EXPECT_EQ(DeviceQualitySetter::GraphicsQualityPreset, DeviceQualitySetter::kProjectDefaultPreset);
      EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.02f);
      EXPECT_TRUE(DeviceQualitySetter::VSync);
      continue;
    }
    // Low takes preset 0 and medium-low preset 2, but both slow the fixed step to about 1/30 s and
    // switch VSync off.
    EXPECT_EQ(DeviceQualitySetter::GraphicsQualityPreset, c.expected == Choice::Low ? 0 : 2);
    EXPECT_NEAR(world.time.fixedDeltaTime(), 0.0333334f, 1e-7f);
    EXPECT_FALSE(DeviceQualitySetter::VSync);
    // Stops the test here if no event came, because back() on an empty vector is undefined.
    ASSERT_EQ(custom.size(), eventsBefore + 1);
    const engine::Json& e = custom.back();
    EXPECT_EQ(e["name"], "device_quality_setting");
    EXPECT_EQ(e["params"]["quality_index"], 2);  // 2 whichever preset was chosen
    EXPECT_EQ(e["params"]["memory"], c.memoryMB);
    EXPECT_EQ(e["params"]["processor"], c.processorMHz);
    EXPECT_EQ(e["level"], -1);  // no game data yet
  }
}

// The reported level is one above the stored one: LastLevel 6 goes out as 7. GameData is added
// before the setter, which reports at once.
TEST_F(DeviceQualityTest, ReportsTheLevelNumberOnceGameDataExists) {
  store.SetInt("LastLevel", 6);
  Add<Core::GameData>("GameData");
  context.isAndroid = true;
  context.deviceMemoryMB = 2048;
  context.processorMHz = 2400;
  Add<DeviceQualitySetter>("DeviceQualitySetter");
  ASSERT_EQ(Analytics("custom").size(), 1u);
  EXPECT_EQ(Analytics("custom")[0]["level"], 7);
}

class DebuggerTest : public GameFixture {
 protected:
  // The console must be in the context before a Debugger is added, as the tests expect it to be
  // started by the adding alone.
  DebuggerTest() { context.console = &console; }
  engine::DebugConsole console;
};

TEST_F(DebuggerTest, StartsTheConsoleWhenTheRemoteSwitchIsOn) {
  auto& first = Add<Core::Debugger>("Debugger");
  EXPECT_EQ(Core::CORE::Debug, &first);
  EXPECT_TRUE(console.started());
  // The store commands work through the console.
  EXPECT_EQ(console.Execute("set LastLevel 7"), "LastLevel = 7");
  EXPECT_EQ(store.GetInt("LastLevel"), 7);
}

TEST_F(DebuggerTest, RemoteSwitchOffLeavesTheConsoleStopped) {
  // The switch arrives as the text "false", not as a JSON boolean.
  SetRemote(R"({"Debugger": "false"})");
  Add<Core::Debugger>("Debugger");
  EXPECT_FALSE(console.started());
  EXPECT_TRUE(console.Has("get"));  // scripts still reach the store
}

TEST_F(DebuggerTest, OnlyTheFirstDebuggerRegistersAndFeedsTheFrameLine) {
  auto& first = Add<Core::Debugger>("Debugger");
  Add<Core::Debugger>("Debugger (2)");
  EXPECT_EQ(Core::CORE::Debug, &first);
  // Equal frames of 0.05 s give 50.0 ms and 1 / 0.05 = 20 FPS.
  for (int i = 0; i < 100; ++i) world.Frame(0.05);
  EXPECT_EQ(console.frameTimeLine(), "50.0 ms  20 FPS");  // fed once per frame, not twice
  world.scene.Destroy(first.gameObject());
  // Destroy takes effect during the step; after it the global pointer must be null, not left on
  // the dead debugger.
  Step();
  EXPECT_EQ(Core::CORE::Debug, nullptr);
}

TEST_F(GameFixture, GarbageCollectorDestroysWhatFallsIntoIt) {
  engine::GameObject& volume = world.scene.CreateObject("GarbageCollector");
  volume.transform().SetPosition({0.f, -5.f, 0.f});
  volume.AddComponent<engine::BoxCollider>(glm::vec3(20.f, 1.f, 20.f)).SetTrigger(true);
  volume.AddComponent<Core::GarbageCollector>();

  engine::GameObject& coin = world.scene.CreateObject("coin");
  coin.AddComponent<engine::SphereCollider>(0.2f);
  coin.AddComponent<engine::Rigidbody>();  // falls under gravity
  // A weak reference that turns false once the coin is destroyed; the plain reference would dangle
  // by then.
  const engine::ObjectRef ref = &coin;
  engine::GameObject& bystander = world.scene.CreateObject("bystander");
  bystander.transform().SetPosition({0.f, 3.f, 0.f});
  bystander.AddComponent<engine::SphereCollider>(0.2f);
  // Without gravity it hovers at height 3, so its survival shows that the collector takes only
  // what reaches the volume.
  bystander.AddComponent<engine::Rigidbody>().useGravity = false;

  Run(3.0, 1.0 / 60.0);
  EXPECT_FALSE(ref);
  EXPECT_NE(world.scene.Find("bystander"), nullptr);
  EXPECT_NE(world.scene.Find("GarbageCollector"), nullptr);
}

}  // namespace
}  // namespace Kavrin::Testing
