/*
 * Prints the angles of a one-peg wheel and a flap before and after one torque push; nothing is
 * expected, so the numbers are there to be read.
 */
#include "tests/engine/physics2d/physics2d_fixture.h"
#include <cstdio>
namespace engine::testing {
TEST_F(Physics2DTest, Dbg) {
  Wheel w = MakeWheel(world, {.pegs = 1, .startDegrees = -30.f});
  std::printf("after make %f\n", w.body->rotation);
  Flap f = MakeFlap(world, {});
  (void)f;
  Step(100);
  w.body->AddTorque(SpinTorque(*w.body, 120.f));
  for (int i = 0; i < 100; ++i) { Step(); if (i % 5 == 0) std::printf("wheel %f flap %f\n", w.body->rotation, f.body->rotation); }
  std::printf("after step %f w %f\n", w.body->rotation, w.body->angularVelocity);
}
}
