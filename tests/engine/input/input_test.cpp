// Fingers per frame: movement summed between frames, began/ended for one frame each.
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Queues finger and key events, then calls BeginFrame to turn them into the state of one frame.
// Nothing queued is looked at before that call, and a further BeginFrame with an empty queue
// clears the one-frame flags and deltas.
TEST(Input, FingerMovesAreSummedPerFrameAndEndedFingersLeaveNextFrame) {
  Input input;
  input.QueueFingerDown(0, {100, 500});
  input.BeginFrame();
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_TRUE(input.fingers()[0].began);
  input.QueueFingerMove(0, {110, 500});
  input.QueueFingerMove(0, {125, 490});
  input.BeginFrame();
  EXPECT_FALSE(input.fingers()[0].began);
  // Both moves count from the last frame's position: (125, 490) - (100, 500) = (25, -10).
  EXPECT_EQ(input.fingers()[0].delta, glm::vec2(25, -10));
  input.BeginFrame();
  EXPECT_EQ(input.fingers()[0].delta, glm::vec2(0, 0)) << "no movement, no delta";
  input.QueueFingerUp(0, {130, 490});
  input.BeginFrame();
  ASSERT_NE(input.finger(0), nullptr);
  EXPECT_TRUE(input.finger(0)->ended);
  // The lift's own position still adds movement: 130 - 125 = 5.
  EXPECT_EQ(input.finger(0)->delta, glm::vec2(5, 0));
  input.BeginFrame();
  EXPECT_TRUE(input.fingers().empty());
}

TEST(Input, KeyDownAndUpLastOneFrameHeldLasts) {
  Input input;
  input.QueueKeyDown('F');
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown('F'));
  EXPECT_TRUE(input.GetKey('F'));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown('F'));
  EXPECT_TRUE(input.GetKey('F'));
  input.QueueKeyUp('F');
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp('F'));
  EXPECT_FALSE(input.GetKey('F'));
  // Codes far outside the key range must read as not pressed.
  EXPECT_FALSE(input.GetKey(-5));
  EXPECT_FALSE(input.GetKeyDown(100000));
}

}  // namespace
}  // namespace engine
