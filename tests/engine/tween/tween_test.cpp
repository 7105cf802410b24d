// Tweens driven by real World frames: values over time, loops, delays, time scale, killing,
// targets dying, callbacks that change the tween set, and the shapes of punch, jump, rotate
// and path.
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Frames go through the world clock, so the time scale applies and a frame longer than 0.25 s
  // would be clamped. Longer spans need more frames, not bigger ones.
  void Run(int frames, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) world.Frame(seconds);
  }
  glm::vec3 Pos() const { return object.transform().position(); }

  World world;
  // Has to follow world, because its initialiser creates the object in world's scene.
  GameObject& object = world.scene.CreateObject("target");
};

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// This is the local yaw; under a turned parent it differs from the world yaw.
float Yaw(const GameObject& o) { return o.transform().localEulerAngles().y; }

// Smallest signed difference b - a in degrees.
float AngleDelta(float a, float b) {
  // fmod keeps the sign of b - a, so d lies between -360 and 360 and one correction brings it into
  // (-180, 180]. From 350 to 10, -340 becomes 20. Summing such deltas gives the true turn only
  // while a single frame turns less than half a circle.
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnceAtTheExactEnd) {
  int updates = 0;
  int completes = 0;
  glm::vec3 atComplete{0.f};
  TweenHandle h = world.tweens.Move(object, glm::vec3(3.f, 1.f, -2.f), 1.f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] {
                        ++completes;
                        atComplete = Pos();
                      });
  // 0.125 is exact in binary, so four frames give exactly 0.5 s, half of the way.
  Run(4, 0.125);
  ExpectVec(Pos(), glm::vec3(1.5f, 0.5f, -1.f));
  EXPECT_TRUE(h.IsActive());
  Run(6, 0.1);  // 0.5 + 0.6: ends at 1 s, one frame past
  EXPECT_EQ(Pos(), glm::vec3(3.f, 1.f, -2.f));
  EXPECT_EQ(atComplete, glm::vec3(3.f, 1.f, -2.f));  // final value written before OnComplete
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 9);  // 4 + 5 frames wrote the value; the last frame found it gone
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  world.tweens.LocalMoveX(object, 1.f, 1.f);
  Run(5);
  // No ease is set, so x must be 1 - 0.5 * 0.5 = 0.75; a linear default would give 0.5.
  EXPECT_NEAR(Pos().x, Evaluate(Ease::OutQuad, 0.5f), 1e-5f);
}

// Three frames of 0.1 s on a 1 s move to 10 reach x = 3. Without completion x stays there and
// OnComplete is silent; with it x jumps to 10 and OnComplete runs once.
struct KillCase {
  const char* name;
  bool complete;
  float expectedX;
  int expectedCompletes;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from TweenTest.
class TweenKill : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, ByHandleAndByTarget) {
  const KillCase c = GetParam();
  for (bool byTarget : {false, true}) {
    // The second pass needs the same start. Beginning at the 3 left by the first pass, x would
    // reach 3 + 0.3 * 7 = 5.1 instead of 3.
    object.transform().SetPosition(glm::vec3(0.f));
    int completes = 0;
    int updates = 0;
    TweenHandle h =
        world.tweens.MoveX(object, 10.f, 1.f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
          ++completes;
        });
    Run(3);
    const int updatesBefore = updates;
    if (byTarget) {
      // Kill by target returns how many tweens it ended. A count of 1 also shows that nothing from
      // the previous pass is still attached to the object.
      EXPECT_EQ(world.tweens.Kill(object, c.complete), 1);
    } else {
      h.Kill(c.complete);
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_NEAR(Pos().x, c.expectedX, 1e-4f) << (byTarget ? "by target" : "by handle");
    EXPECT_EQ(completes, c.expectedCompletes);
    EXPECT_EQ(updates - updatesBefore, c.complete ? 1 : 0);  // the jump to the end is an update
    Run(5);
    EXPECT_NEAR(Pos().x, c.expectedX, 1e-4f);  // nothing moves it afterwards
    EXPECT_EQ(completes, c.expectedCompletes);
  }
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenKill,
                         ::testing::Values(KillCase{"LeavesTheValue", false, 3.f, 0},
                                           KillCase{"CompletesToTheEnd", true, 10.f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsAlone) {
  GameObject& other = world.scene.CreateObject("other");
  world.tweens.MoveX(object, 5.f, 1.f);
  world.tweens.Scale(object, 2.f, 1.f);
  TweenHandle kept = world.tweens.MoveX(other, 5.f, 1.f);
  // The move and the scale both belong to object, so both count. No frame has run yet, which is
  // why x is still 0 afterwards.
  EXPECT_EQ(world.tweens.Kill(object), 2);
  EXPECT_FALSE(world.tweens.IsTweening(object));
  EXPECT_TRUE(kept.IsActive());
  Run(10);
  EXPECT_EQ(object.transform().position().x, 0.f);
  EXPECT_EQ(other.transform().position().x, 5.f);
}

TEST_F(TweenTest, CompletingARelativeTweenBeforeItStartedUsesTheStartAtThatMoment) {
  object.transform().SetPosition(glm::vec3(1.f, 0.f, 0.f));
  TweenHandle h = world.tweens.Move(object, glm::vec3(0.f, 2.f, 0.f), 1.f).SetRelative().SetDelay(5.f);
  Run(2);
  // Moved while the delay is still running. A start remembered from creation would end at (1, 2,
  // 0); reading it at the kill gives (4, 2, 0).
  object.transform().SetPosition(glm::vec3(4.f, 0.f, 0.f));
  h.Kill(true);
  ExpectVec(Pos(), glm::vec3(4.f, 2.f, 0.f));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  int updates = 0;
  world.tweens.MoveX(object, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  Run(3);  // 0.3 s: still waiting
  EXPECT_EQ(updates, 0);
  object.transform().SetPosition(glm::vec3(6.f, 0.f, 0.f));  // moved during the delay
  Run(2);                                                    // 0.5 s: starts, progress 0
  EXPECT_NEAR(Pos().x, 6.f, 1e-4f);
  Run(5);  // 0.5 s into the play
  // Halfway from 6 to 10 is 8. Had the start been read at creation, x would be 5 here.
  EXPECT_NEAR(Pos().x, 8.f, 1e-4f);
  Run(5);
  EXPECT_EQ(Pos().x, 10.f);
}

// loops counts all plays, the first included, so 3 loops of 1 s last 3 s. At 1.25 s the second
// play is a quarter done: Restart is at 1 again, Yoyo runs backwards and is at 4 - 1 = 3.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float at025, at125, end;  // x after 0.25 s and 1.25 s, and once every play is over
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayTheRightWayAndCompleteOnceAfterTheLastPlay) {
  const LoopCase c = GetParam();
  int completes = 0;
  world.tweens.MoveX(object, 4.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
  Run(5, 0.05);
  EXPECT_NEAR(Pos().x, c.at025, 1e-4f);
  Run(20, 0.05);
  EXPECT_NEAR(Pos().x, c.at125, 1e-4f);
  EXPECT_EQ(completes, 0);
  // A play takes 20 frames and 25 have run already, which leaves 35 frames for three loops and 15
  // for two.
  Run(static_cast<int>(c.loops * 20) - 25, 0.05);  // to the end of the last play
  EXPECT_EQ(Pos().x, c.end);
  EXPECT_EQ(completes, 1);
  // Two more seconds would expose an extra play or a second completion.
  Run(40, 0.05);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Pos().x, c.end);
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenLoops,
                         ::testing::Values(LoopCase{"RestartJumpsBack", LoopType::Restart, 3, 1.f, 1.f, 4.f},
                                           LoopCase{"YoyoOddEndsAtTheEnd", LoopType::Yoyo, 3, 1.f, 3.f, 4.f},
                                           LoopCase{"YoyoEvenEndsAtTheStart", LoopType::Yoyo, 2, 1.f, 3.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessYoyoNeverCompletesAndStaysBetweenItsEnds) {
  bool completed = false;
  // A loop count of -1 means no last play. The 2000 frames below cover about 33 s, or some 95
  // plays.
  TweenHandle h =
      world.tweens.MoveX(object, 1.f, 0.35f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
      });
  // lo starts at the top and hi at the bottom, so the later checks pass only if the tween really
  // visited both ends.
  float lo = 1.f;
  float hi = 0.f;
  for (int i = 0; i < 2000; ++i) {
    world.Frame(1.0 / 60.0);
    lo = std::min(lo, Pos().x);
    hi = std::max(hi, Pos().x);
  }
  EXPECT_FALSE(completed);
  EXPECT_TRUE(h.IsActive());
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  // A frame need not fall exactly on a turning point, so coming within 0.01 of each end is enough.
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
}

TEST_F(TweenTest, UnscaledTweenRunsUnderTimeScaleZeroWhileAScaledOneWaits) {
  GameObject& panel = world.scene.CreateObject("panel");
  panel.transform().SetLocalScale(glm::vec3(0.f));
  world.time.SetTimeScale(0.f);
  bool shown = false;
  world.tweens.Scale(panel, 1.f, 0.5f).SetUnscaled().OnComplete([&] { shown = true; });
  world.tweens.MoveX(object, 5.f, 0.5f);
  // Five frames of 0.1 s are the full 0.5 s in unscaled time and nothing in scaled time.
  Run(5);
  EXPECT_TRUE(shown);
  EXPECT_EQ(panel.transform().localScale(), glm::vec3(1.f));
  EXPECT_EQ(Pos().x, 0.f);
  world.time.SetTimeScale(1.f);
  // The scaled tween still needs its whole duration, because the frames spent at scale 0 gave it
  // no time.
  Run(5);
  EXPECT_EQ(Pos().x, 5.f);
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsSilently) {
  GameObject& coin = world.scene.CreateObject("coin");
  int updates = 0;
  int completes = 0;
  TweenHandle h =
      world.tweens.Move(coin, glm::vec3(5.f), 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Run(3);
  world.scene.Destroy(coin);  // marked now, removed at the end of the next frame
  Run(20);
  // The count stays at 3 although the object still exists during the next frame, so a target
  // marked for destruction already counts as gone when tweens step.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);  // stale: a no-op
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, DestroyingTheTargetInsideItsOwnCallbacksIsSafe) {
  GameObject& a = world.scene.CreateObject("a");
  GameObject& b = world.scene.CreateObject("b");
  int aCompletes = 0;
  int bCompletes = 0;
  // The first update marks a as destroyed, so this tween must end without reaching OnComplete.
  world.tweens.MoveX(a, 1.f, 1.f).OnUpdate([&] { world.scene.Destroy(a); }).OnComplete([&] { ++aCompletes; });
  world.tweens.MoveX(b, 1.f, 0.1f).OnComplete([&] {
    ++bCompletes;
    // This destroys b while its tween is still inside the callback. Once it returns, neither the
    // tween code nor this test may use b again.
    world.scene.DestroyImmediate(b);
  });
  // A second tween on b, after the completing one: it must find b gone, not crash.
  world.tweens.Scale(b, 2.f, 1.f);
  // 1.5 s is longer than all three durations, so a tween that outlived its target would have had
  // time to complete.
  Run(15);
  EXPECT_EQ(aCompletes, 0);
  EXPECT_EQ(bCompletes, 1);
  EXPECT_EQ(world.tweens.activeCount(), 0);
}

TEST_F(TweenTest, TweenBoundToAComponentDiesWithIt) {
  struct Mover : Component {
    float speed = 0.f;
  };
  Mover& mover = object.AddComponent<Mover>();
  int updates = 0;
  // The owner is the component, not the object. The object stays alive in this test, so checking
  // the object alone would not stop the tween.
  TweenHandle h = world.tweens
                      .To<float>(
                          mover, [&] { return mover.speed; }, [&](float v) { mover.speed = v; }, 150.f, 1.f)
                      .OnUpdate([&] { ++updates; });
  Run(2);
  EXPECT_GT(mover.speed, 0.f);
  world.scene.Destroy(mover);
  Run(20);  // would write into a dead component if it kept going
  EXPECT_FALSE(h.IsActive());
  // Two steps ran before Destroy; the limit leaves room for one more in the frame that removes the
  // component.
  EXPECT_LE(updates, 3);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhichStartNextFrame) {
  GameObject& other = world.scene.CreateObject("other");
  TweenHandle victim = world.tweens.MoveX(other, 100.f, 10.f);
  TweenHandle chained;
  float xWhenChained = -1.f;
  // The callback changes the tween set while that set is being stepped: it ends one tween and adds
  // another on the same object.
  world.tweens.MoveX(object, 1.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
    victim.Kill();
    chained = world.tweens.MoveX(object, 2.f, 1.f).SetEase(Ease::Linear);
    xWhenChained = Pos().x;
  });
  Run(2);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(chained.IsActive());
  EXPECT_EQ(xWhenChained, 1.f);
  EXPECT_EQ(Pos().x, 1.f);  // the new tween has not stepped in the frame it was made
  Run(1);
  // The chained tween starts from the finished value 1, and one 0.1 s step towards 2 gives 1.1.
  EXPECT_NEAR(Pos().x, 1.1f, 1e-4f);
}

TEST_F(TweenTest, ATweenKilledInItsOwnUpdateStopsThere) {
  int updates = 0;
  int completes = 0;
  // Declared first so that the callback can capture it by reference; it is assigned before any
  // frame can run that callback.
  TweenHandle h;
  h = world.tweens.MoveX(object, 1.f, 1.f)
          .OnUpdate([&] {
            // Kill(true) calls OnUpdate again from inside this call. By then updates has become 3,
            // so the test for 2 fails and the kill does not recurse.
            if (++updates == 2) h.Kill(true);
          })
          .OnComplete([&] { ++completes; });
  Run(10);
  EXPECT_EQ(updates, 3);  // two steps, then the completing jump's own update
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Pos().x, 1.f);
}

TEST_F(TweenTest, KillAllInsideACallbackIsSafe) {
  int completes = 0;
  world.tweens.MoveX(object, 1.f, 0.1f).OnComplete([&] {
    ++completes;
    // Called while the tween that just completed is still being handled and later has not yet
    // stepped in this frame.
    world.tweens.KillAll();
  });
  TweenHandle later = world.tweens.Scale(object, 3.f, 1.f);
  Run(3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(world.tweens.activeCount(), 0);
}

TEST_F(TweenTest, ATweenMadeInsideAFrameFirstStepsInTheNextOne) {
  struct Starter : Component {
    std::function<void()> once;
    void Update() override {
      // exchange empties once before the call runs, so later frames find nothing to call and a
      // single tween is made.
      if (once) std::exchange(once, nullptr)();
    }
  };
  auto& starter = object.AddComponent<Starter>();
  starter.once = [&] { world.tweens.MoveX(object, 1.f, 1.f).SetEase(Ease::Linear); };
  // Update creates the tween during this frame; x staying 0 shows that it got no share of the
  // frame's time.
  Run(1);
  EXPECT_EQ(Pos().x, 0.f);
  Run(1);
  EXPECT_NEAR(Pos().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, LaterTweensStepAfterEarlierOnes) {
  // Both tweens write the same variable, so the last writer decides. The first yields at most 1
  // and the second at least 5, which makes value show the order too.
  std::vector<std::string> order;
  float value = 0.f;
  world.tweens.Value(object, 0.f, 1.f, 1.f, [&](float v) {
    value = v;
    order.push_back("first");
  });
  world.tweens.Value(object, 5.f, 6.f, 1.f, [&](float v) {
    value = v;
    order.push_back("second");
  });
  Run(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_GE(value, 5.f);
}

TEST_F(TweenTest, StaleHandlesDoNotTouchANewTweenInTheSameSlot) {
  TweenHandle old = world.tweens.MoveX(object, 1.f, 0.1f);
  Run(2);
  EXPECT_FALSE(old.IsActive());
  TweenHandle fresh = world.tweens.MoveX(object, 5.f, 1.f);
  old.Kill();
  // If this reached the new tween it would loop without end and still be active after the 11
  // frames below.
  old.SetLoops(-1);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old == fresh);
  // One frame more than the 1 s duration, so that rounding in the summed frame times cannot leave
  // it unfinished.
  Run(11);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_EQ(Pos().x, 5.f);
  TweenHandle none;
  none.Kill(true);  // default handle: nothing
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
  // Two tweens on one position work side by side because each writes its own coordinate. If this
  // one wrote back a whole vector stored at its start, it would undo the y move. Without a parent,
  // world and local axes are the same.
  world.tweens.MoveX(object, 2.f, 1.f).SetEase(Ease::Linear);
  world.tweens.LocalMoveY(object, 4.f, 1.f).SetEase(Ease::Linear);
  Run(5);
  ExpectVec(Pos(), glm::vec3(1.f, 2.f, 0.f));
  Run(5);
  ExpectVec(Pos(), glm::vec3(2.f, 4.f, 0.f));
}

TEST_F(TweenTest, LocalMoveUnderAMovedParentAndWorldMoveAgree) {
  GameObject& parent = world.scene.CreateObject("parent");
  parent.transform().SetPosition(glm::vec3(10.f, 0.f, 0.f));
  GameObject& child = world.scene.CreateObject("child", &parent.transform());
  GameObject& child2 = world.scene.CreateObject("child2", &parent.transform());
  // The same numbers mean different places under a parent at x = 10: a local end of 1 is world x
  // 11, while the world end of 1 stays 1, which is -9 locally.
  world.tweens.LocalMove(child, glm::vec3(1.f, 0.f, 0.f), 0.5f);
  world.tweens.Move(child2, glm::vec3(1.f, 0.f, 0.f), 0.5f);
  Run(6);
  ExpectVec(child.transform().position(), glm::vec3(11.f, 0.f, 0.f));
  ExpectVec(child2.transform().position(), glm::vec3(1.f, 0.f, 0.f));
}

TEST_F(TweenTest, GenericValuesTweenColoursAndPlainValues) {
  glm::vec4 colour(1.f, 1.f, 1.f, 1.f);
  world.tweens
      .To<glm::vec4>(
          object, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0.2f, 0.2f, 0.2f, 0.f), 1.f)
      .SetEase(Ease::Linear);
  std::vector<float> counted;
  // 75 units over 1.25 s is 60 a second, so the first 0.1 s frame reports 106. After 13 frames,
  // 1.3 s have passed and the last report is exactly the end value.
  world.tweens.Value(object, 100.f, 175.f, 1.25f, [&](float v) { counted.push_back(v); }).SetEase(Ease::Linear);
  Run(5);
  // Halfway, red is between 1 and 0.2, which is 0.6, and alpha is between 1 and 0, which is 0.5.
  EXPECT_NEAR(colour.r, 0.6f, 1e-5f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
  Run(8);
  EXPECT_EQ(colour, glm::vec4(0.2f, 0.2f, 0.2f, 0.f));
  ASSERT_FALSE(counted.empty());
  EXPECT_EQ(counted.back(), 175.f);
  EXPECT_NEAR(counted.front(), 106.f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheFirstStep) {
  int completes = 0;
  // With zero duration a play uses up no time, so endless loops could never advance past it. Such
  // a tween is expected to finish once, whatever its loop count.
  world.tweens.Scale(object, glm::vec3(2.f, 3.f, 4.f), 0.f).SetLoops(-1).OnComplete([&] { ++completes; });
  Run(1);
  EXPECT_EQ(object.transform().localScale(), glm::vec3(2.f, 3.f, 4.f));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, SpeedBasedMoveTakesDistanceOverSpeed) {
  bool done = false;
  // SetSpeedBased turns the last argument from seconds into units per second: 4 units at 8 a
  // second take 0.5 s, so four frames of 0.1 s reach 3.2.
  world.tweens.Move(object, glm::vec3(0.f, 0.f, 4.f), 8.f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  Run(4);
  EXPECT_NEAR(Pos().z, 3.2f, 1e-4f);
  EXPECT_FALSE(done);
  Run(1);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, PausedTweensHoldTheirTime) {
  TweenHandle h = world.tweens.MoveX(object, 1.f, 1.f).SetEase(Ease::Linear);
  Run(3);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  // One second of frames passes while paused. If it counted, the tween would be over instead of
  // going on from 0.3 to 0.5.
  Run(10);
  EXPECT_NEAR(Pos().x, 0.3f, 1e-5f);
  h.Play();
  Run(2);
  EXPECT_NEAR(Pos().x, 0.5f, 1e-5f);
}

// ---- shapes ----

enum class PunchOf { Position, Scale, Rotation };

class TweenPunch : public TweenTest, public ::testing::WithParamInterface<PunchOf> {};

TEST_P(TweenPunch, SwingsOutAtFullStrengthAndEndsWhereItStarted) {
  const PunchOf kind = GetParam();
  Transform& t = object.transform();
  t.SetLocalPosition(glm::vec3(1.f, 2.f, 3.f));
  t.SetLocalScale(glm::vec3(0.9f));
  t.SetLocalEulerAngles(glm::vec3(0.f, 30.f, 0.f));
  const glm::vec3 startPos = t.localPosition();
  const glm::vec3 startScale = t.localScale();
  const glm::quat startRot = t.localRotation();
  // Read along the punch axis, relative to the start.
  auto along = [&] {
    switch (kind) {
      case PunchOf::Position: return t.localPosition().y - startPos.y;
      case PunchOf::Scale: return t.localScale().y - startScale.y;
      // Euler angles may come back wrapped, so the swing is measured as a signed difference and
      // not by subtraction.
      case PunchOf::Rotation: return AngleDelta(30.f, t.localEulerAngles().y);
    }
    return 0.f;
  };
  // Degrees for rotation, units for the other two; the limits below are fractions of this value,
  // so they fit all three kinds.
  const float strength = kind == PunchOf::Rotation ? 20.f : 0.5f;
  const glm::vec3 punch(0.f, strength, 0.f);
  TweenHandle h = kind == PunchOf::Position ? world.tweens.PunchPosition(object, punch, 1.f, 5, 0.5f)
                  : kind == PunchOf::Scale  ? world.tweens.PunchScale(object, punch, 1.f, 5, 0.5f)
                                            : world.tweens.PunchRotation(object, punch, 1.f, 5, 0.5f);
  h.SetEase(Ease::Linear);
  float most = 0.f;
  float least = 0.f;
  // Frames of 1 ms sample the swings finely enough to catch the first peak within the 1% allowed
  // below.
  for (int i = 0; i < 1000; ++i) {
    world.Frame(0.001);
    most = std::max(most, along());
    least = std::min(least, along());
  }
  // A thousand additions of 0.001 may end just short of 1 s, so one more frame makes sure that the
  // punch is over.
  world.Frame(0.001);
  EXPECT_FALSE(h.IsActive());
  EXPECT_NEAR(most, strength, strength * 0.01f);  // the first swing reaches the full punch
  EXPECT_LT(least, -strength * 0.2f);             // it swings back past the start ...
  // With elasticity 0.5 the swing back may reach at most half the punch: for a strength of 0.5,
  // least lies between -0.25 and -0.1.
  EXPECT_GT(least, -strength * 0.5f);             // ... scaled by the elasticity
  EXPECT_EQ(t.localPosition(), startPos);
  EXPECT_EQ(t.localScale(), startScale);
  // q and -q are the same rotation, hence the absolute value; a dot product of 1 means no
  // difference.
  EXPECT_GT(std::abs(glm::dot(t.localRotation(), startRot)), 1.f - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenPunch, ::testing::Values(PunchOf::Position, PunchOf::Scale, PunchOf::Rotation));

TEST_F(TweenTest, PunchWithoutElasticityNeverCrossesTheStart) {
  object.transform().SetLocalScale(glm::vec3(1.f));
  world.tweens.PunchScale(object, glm::vec3(0.3f), 0.5f, 10, 0.f);
  float least = 1.f;
  int peaks = 0;
  float previous = 1.f;
  bool rising = false;
  for (int i = 0; i < 600; ++i) {
    world.Frame(0.001);
    const float s = object.transform().localScale().x;
    least = std::min(least, s);
    // A peak is the first fall after a rise, so rising must still describe the previous frame here
    // and is updated afterwards.
    if (rising && s < previous) ++peaks;
    rising = s > previous;
    previous = s;
  }
  EXPECT_GE(least, 1.f - 1e-6f);
  EXPECT_EQ(peaks, 3);  // 10 swings a second over 0.5 s: 5 swings, 3 of them towards the punch
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1.f));
}

TEST_F(TweenTest, JumpMakesItsArcsAndEndsExactlyAtTheEnd) {
  object.transform().SetPosition(glm::vec3(0.f, 1.f, 0.f));
  const glm::vec3 end(2.f, 0.f, 4.f);
  // The height is added to the straight line from start to end, whose y is 1 - t in this test. Two
  // jumps in 1 s put the tops at 0.25 s and 0.75 s.
  world.tweens.Jump(object, end, 3.f, 2, 1.f).SetEase(Ease::Linear);
  Run(1, 0.25);  // top of the first arc: base y 0.75 + 3
  ExpectVec(Pos(), glm::vec3(0.5f, 3.75f, 1.f));
  Run(1, 0.25);  // between the arcs: back on the straight line
  ExpectVec(Pos(), glm::vec3(1.f, 0.5f, 2.f));
  Run(1, 0.25);
  // Top of the second arc: base y 0.25 plus 3.
  EXPECT_NEAR(Pos().y, 3.25f, 1e-4f);
  Run(1, 0.25);
  EXPECT_EQ(Pos(), end);
}

TEST_F(TweenTest, LocalJumpLandsOnItsLocalEnd) {
  GameObject& parent = world.scene.CreateObject("stack");
  parent.transform().SetPosition(glm::vec3(0.f, 5.f, 0.f));
  GameObject& money = world.scene.CreateObject("money", &parent.transform());
  money.transform().SetLocalPosition(glm::vec3(0.f, 2.f, 0.f));
  // The end is in the parent's space. Read as a world position it would lie 5 below the parent, at
  // local y -5.
  world.tweens.LocalJump(money, glm::vec3(0.f), 0.1f, 2, 0.3f);
  Run(4);
  EXPECT_EQ(money.transform().localPosition(), glm::vec3(0.f));
}

TEST_F(TweenTest, ShortestRotationFrom350To10PassesThroughZero) {
  object.transform().SetLocalEulerAngles(glm::vec3(0.f, 350.f, 0.f));
  world.tweens.LocalRotate(object, glm::vec3(0.f, 10.f, 0.f), 1.f).SetEase(Ease::Linear);
  float previous = 350.f;
  float turned = 0.f;
  for (int i = 0; i < 10; ++i) {
    Run(1);
    const float yaw = Yaw(object);
    // The short way stays within 10 degrees of zero; the long way round through 180 would break
    // this in the first frames.
    EXPECT_LE(std::abs(AngleDelta(0.f, yaw)), 10.f + 1e-3f) << "frame " << i << " yaw " << yaw;
    // Adding signed steps tells the direction: the short way sums to 20, the long way to -340,
    // though both end at yaw 10.
    turned += AngleDelta(previous, yaw);
    previous = yaw;
    // i is 4 in the fifth frame, at 0.5 s, halfway between -10 and 10.
    if (i == 4) {
      EXPECT_NEAR(std::abs(AngleDelta(0.f, yaw)), 0.f, 1e-3f);
    }
  }
  EXPECT_NEAR(turned, 20.f, 1e-2f);
  EXPECT_NEAR(AngleDelta(10.f, Yaw(object)), 0.f, 1e-3f);
}

// expectedTurn is the signed sum of all steps, since the final yaw cannot tell two full turns from
// none.
struct SpinCase {
  const char* name;
  RotateMode mode;
  bool relative;
  float endYaw;
  float expectedTurn;
};

class TweenSpin : public TweenTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(TweenSpin, TurnsTheExpectedTotalAngle) {
  const SpinCase c = GetParam();
  GameObject& parent = world.scene.CreateObject("parent");
  parent.transform().SetEulerAngles(glm::vec3(0.f, 0.f, 0.f));
  object.transform().SetParent(&parent.transform());
  world.tweens.LocalRotate(object, glm::vec3(0.f, c.endYaw, 0.f), 1.f, c.mode)
      .SetEase(Ease::Linear)
      .SetRelative(c.relative);
  float previous = Yaw(object);
  float turned = 0.f;
  // The fastest case turns 720 degrees in 100 frames, 7.2 a frame, far below the 180 at which
  // AngleDelta would mistake the direction.
  for (int i = 0; i < 100; ++i) {
    world.Frame(0.01);
    const float yaw = Yaw(object);
    turned += AngleDelta(previous, yaw);
    previous = yaw;
  }
  EXPECT_NEAR(turned, c.expectedTurn, 0.05f);
}

// Fast goes to the nearest equal angle: 720 is the same as 0, so nothing turns, and 270 is reached
// by -90. FastBeyond360 keeps the full amount and its sign.
INSTANTIATE_TEST_SUITE_P(Tweens, TweenSpin,
                         ::testing::Values(SpinCase{"BeyondSpinsTwice", RotateMode::FastBeyond360, false, 720.f, 720.f},
                                           SpinCase{"FastDoesNotSpin", RotateMode::Fast, false, 720.f, 0.f},
                                           SpinCase{"RelativeFullTurnBack", RotateMode::FastBeyond360, true, -360.f,
                                                    -360.f},
                                           SpinCase{"FastTakesTheShortWay", RotateMode::Fast, false, 270.f, -90.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, WorldRotateUnderATurnedParentEndsAtTheWorldAngle) {
  GameObject& parent = world.scene.CreateObject("parent");
  parent.transform().SetEulerAngles(glm::vec3(0.f, 90.f, 0.f));
  object.transform().SetParent(&parent.transform(), false);
  // A world yaw of 135 under a parent at 90 is a local yaw of 45. Writing 135 as the local angle
  // would end at 225 in the world.
  world.tweens.Rotate(object, glm::vec3(0.f, 135.f, 0.f), 0.5f);
  Run(6);
  EXPECT_NEAR(AngleDelta(135.f, object.transform().eulerAngles().y), 0.f, 1e-3f);
  EXPECT_NEAR(AngleDelta(45.f, Yaw(object)), 0.f, 1e-3f);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedByArcLength) {
  // Uneven polyline from the start (0,0,0): 1 unit along x, then 3 along z, then 1 down y.
  const std::vector<glm::vec3> points = {{1.f, 0.f, 0.f}, {1.f, 0.f, 3.f}, {1.f, -1.f, 3.f}};
  // The start is passed separately because the point list does not contain it; the first unit
  // along x would otherwise be missing.
  EXPECT_FLOAT_EQ(Tweens::PathLength(glm::vec3(0.f), points), 5.f);
  bool done = false;
  world.tweens.Path(object, points, 5.f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Run(10);  // 1 s = 1 unit: exactly at the first corner, not a third of the way through
  ExpectVec(Pos(), glm::vec3(1.f, 0.f, 0.f));
  Run(15);  // 2.5 s: half way along the long segment
  ExpectVec(Pos(), glm::vec3(1.f, 0.f, 1.5f));
  Run(15);
  ExpectVec(Pos(), glm::vec3(1.f, 0.f, 3.f));
  EXPECT_FALSE(done);
  Run(10);
  EXPECT_EQ(Pos(), glm::vec3(1.f, -1.f, 3.f));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, SpeedBasedPathTakesLengthOverSpeed) {
  object.transform().SetPosition(glm::vec3(0.f, 0.f, 0.f));
  const std::vector<glm::vec3> pipe = {{0.f, 0.f, 10.f}, {0.f, 5.f, 20.f}, {0.f, 0.f, 30.f}, {0.f, 0.f, 40.f}};
  const float length = Tweens::PathLength(glm::vec3(0.f), pipe);
  bool done = false;
  world.tweens.Path(object, pipe, 8.f).SetSpeedBased().OnComplete([&] { done = true; });
  // The length is 10 + 11.18 + 11.18 + 10, about 42.36 units. At 8 a second that is 5.295 s, or
  // 264.75 frames, rounded up to 265. The path must be unfinished after 264 frames and done one
  // later.
  const int frames = static_cast<int>(std::ceil(length / 8.f / 0.02f));
  Run(frames - 1, 0.02);
  EXPECT_FALSE(done);
  Run(1, 0.02);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, CatmullRomPathPassesThroughEveryPointAtEvenSpeed) {
  const std::vector<glm::vec3> points = {{2.f, 0.f, 2.f}, {0.f, 0.f, 4.f}, {2.f, 0.f, 6.f}};
  world.tweens.Path(object, points, 1.f, PathType::CatmullRom, 16).SetEase(Ease::Linear);
  std::vector<float> closest(points.size(), 1e9f);
  std::vector<float> steps;
  glm::vec3 previous = Pos();
  // 200 frames of 5 ms are exactly the 1 s duration. Frames after the end would add steps of
  // length 0 and ruin the ratio of largest to smallest below.
  for (int i = 0; i < 200; ++i) {
    world.Frame(0.005);
    for (std::size_t k = 0; k < points.size(); ++k) closest[k] = std::min(closest[k], glm::distance(Pos(), points[k]));
    steps.push_back(glm::distance(previous, Pos()));
    previous = Pos();
  }
  // A frame need not land on a point. The straight lines alone are about 8.5 units, so a step is a
  // little over 0.04 and a curve through the point comes well within 0.05.
  for (float d : closest) EXPECT_LT(d, 0.05f);
  EXPECT_EQ(Pos(), points.back());
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_LT(*hi / *lo, 1.3f);  // chord-sampled curve: close to even, far from the raw spline
}

TEST_F(TweenTest, RelativeScaleAddsToTheStart) {
  object.transform().SetLocalScale(glm::vec3(1.f, 2.f, 3.f));
  // The amount is added per axis, so 1, 2 and 3 each grow by 0.45; as an absolute end all three
  // would become 0.45.
  world.tweens.Scale(object, glm::vec3(0.45f), 0.2f).SetRelative();
  Run(3);
  ExpectVec(object.transform().localScale(), glm::vec3(1.45f, 2.45f, 3.45f));
}

}  // namespace
}  // namespace engine
