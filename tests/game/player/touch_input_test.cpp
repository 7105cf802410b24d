// TouchInput hands each frame's fingers to its listeners; listeners may come and go while a
// finger is being handed out, and the ones removed meanwhile are not called again.
#include "player/movement/touch_input.h"

#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kavrin::Tools::Player {
namespace {

class TouchInputTest : public ::testing::Test {
 protected:
  TouchInputTest() : touch(world.scene.CreateObject("player").AddComponent<TouchInput>()) {}
  void Frame(glm::vec2 at) {
    world.input.QueueFingerMove(0, at);
    world.Frame(1.0 / 60.0);
  }

  engine::World world;
  TouchInput& touch;
  std::vector<std::string> calls;
};

TEST_F(TouchInputTest, ListenersComingAndGoingDuringADeliveryAreHandledInTheNextOnly) {
  world.input.QueueFingerDown(0, {10.f, 10.f});
  TouchInput::Token second = 0;
  TouchInput::Token added = 0;
  const TouchInput::Token first = touch.AddFingerUpdate([&](const engine::Finger&) {
    calls.push_back("first");
    if (added == 0) added = touch.AddFingerUpdate([&](const engine::Finger&) { calls.push_back("added"); });
    touch.RemoveFingerUpdate(second);  // later in this delivery: not called
  });
  second = touch.AddFingerUpdate([&](const engine::Finger&) { calls.push_back("second"); });
  Frame({20.f, 10.f});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "the removed one is skipped, the new one waits";

  calls.clear();
  touch.RemoveFingerUpdate(first);
  Frame({30.f, 10.f});
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));

  calls.clear();
  touch.SetEnabled(false);
  Frame({40.f, 10.f});
  EXPECT_TRUE(calls.empty()) << "a disabled component tells nobody";
}

}  // namespace
}  // namespace Kavrin::Tools::Player
