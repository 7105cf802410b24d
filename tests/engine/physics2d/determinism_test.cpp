// Two identical wheel scenes step to bit-identical states and the same reports, even when one
// world's objects sit elsewhere in memory and carry other serials: nothing may depend on
// addresses or on serials other than their order.
#include "tests/engine/physics2d/physics2d_fixture.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::testing {
namespace {

struct WheelRun {
  ReportLog log;
  World world;
  Wheel wheel;
  Flap flap;
  std::vector<std::uint32_t> trace;  // every body's state bits after every step

  explicit WheelRun(int junkObjects) {
    // Shift the heap and the serials: objects made and destroyed before the scene.
    std::vector<std::unique_ptr<int[]>> holes;
    for (int i = 0; i < junkObjects; ++i) {
      holes.emplace_back(new int[static_cast<size_t>(16 + i)]);
      world.scene.DestroyImmediate(world.scene.CreateObject("junk").AddComponent<Rigidbody2D>().gameObject());
    }
    wheel = MakeWheel(world, {.pegs = 12, .segments = 12});
    flap = MakeFlap(world, {.ticker = true});
    flap.ticker->AddComponent<Recorder2D>(log);
    flap.object->AddComponent<Recorder2D>(log);
  }

  void Spin() {
    wheel.body->angularDrag = 0.f;
    Frame();
    wheel.body->AddTorque(SpinTorque(*wheel.body, 700.f));
    for (int i = 0; i < 100; ++i) Frame();
    wheel.body->angularDrag = 0.6f;
    for (int i = 0; i < 600; ++i) Frame();
  }

  void Frame() {
    world.Frame(kStep);
    for (const Rigidbody2D* b : {wheel.body, flap.body}) {
      const float values[] = {b->position.x, b->position.y, b->rotation,
                              b->velocity.x, b->velocity.y, b->angularVelocity};
      for (const float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        trace.push_back(bits);
      }
    }
  }
};

TEST(Physics2DDeterminism, IdenticalWheelsStepToBitIdenticalStates) {
  WheelRun first(0);
  WheelRun second(37);
  first.Spin();
  second.Spin();
  EXPECT_TRUE(first.wheel.body->IsSleeping()) << "the run should cover the whole spin, down to rest";
  EXPECT_GT(first.log.size(), 40u);
  EXPECT_EQ(first.log, second.log);
  ASSERT_EQ(first.trace.size(), second.trace.size());
  EXPECT_TRUE(first.trace == second.trace) << "the states drifted apart";
}

}  // namespace
}  // namespace engine::testing
