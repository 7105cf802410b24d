// Timed sequences driven by real World frames: when steps run, how waits count time, and
// every way a sequence stops (handle, owner inactive or destroyed, from inside itself).
#include "engine/core/log.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Owner : Component {
  std::function<void()> onUpdate;
  // The function is taken out before it is called, so it runs in one frame only and may set a new
  // one while running.
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  void Run(int frames, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) world.Frame(seconds);
  }
  // The label is copied, while the frame number is read when the step runs. It is 0 both before
  // the first frame and during it, so "@0" covers steps run by Start and by the first Run frame.
  std::function<void()> Mark(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(world.time.frameCount())); };
  }

  World world;
  GameObject& object = world.scene.CreateObject("owner");
  Owner& owner = object.AddComponent<Owner>();
  std::vector<std::string> log;
  Sequences& sequences = world.sequences;
};

using CallLog = std::vector<std::string>;

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitThenResumesWithoutCarryOver) {
  SequenceHandle h =
      sequences.Start(owner, Steps().Do(Mark("a")).Wait(0.3f).Do(Mark("b")).Wait(0.3f).Do(Mark("c")).Do(Mark("d")));
  // Logged before any frame: Start itself runs the steps up to the first wait.
  EXPECT_EQ(log, CallLog{"a@0"});
  EXPECT_TRUE(sequences.IsRunning(h));
  // Frames of 0.25 s: the first wait is over at 0.5 s (frame 1). The second starts afresh
  // there; with carry-over it would end at frame 2, without it at frame 3.
  Run(4, 0.25);
  // The first wait ends with 0.2 s to spare, which is dropped. No wait stands between c and d, so
  // they share a frame.
  EXPECT_EQ(log, (CallLog{"a@0", "b@1", "c@3", "d@3"}));
  EXPECT_FALSE(sequences.IsRunning(h));
}

TEST_F(SequenceTest, WaitZeroAndWaitFramesResumeOnLaterFrames) {
  // A zero-second wait still holds until the next sequence pass, here that of frame 0, while
  // WaitFrames(0) does not hold at all, so "now" runs in the same frame as "two".
  sequences.Start(owner,
                  Steps().Wait(0.f).Do(Mark("zero")).WaitFrames(2).Do(Mark("two")).WaitFrames(0).Do(Mark("now")));
  Run(4);
  EXPECT_EQ(log, (CallLog{"zero@0", "two@2", "now@2"}));
}

TEST_F(SequenceTest, AWaitBegunInsideAFrameDoesNotCountThatFrame) {
  owner.onUpdate = [&] {
    sequences.Start(owner, Steps().Do(Mark("start")).Wait(0.f).Do(Mark("next")).Wait(0.2f).Do(Mark("after")));
  };
  Run(5);
  // The wait begun in frame 0 ends in frame 1 though it lasts 0 s. The 0.2 s wait then gathers 0.1
  // s in each of frames 2 and 3.
  EXPECT_EQ(log, (CallLog{"start@0", "next@1", "after@3"}));
}

TEST_F(SequenceTest, StoppedMidWaitRunsNoFurtherStep) {
  SequenceHandle h = sequences.Start(owner, Steps().Wait(0.5f).Do(Mark("late")).Loop());
  Run(3);
  // Copied first because Stop clears only the handle it is given; the copy still names the stopped
  // sequence and shows that an old handle is harmless.
  SequenceHandle copy = h;
  sequences.Stop(h);
  EXPECT_TRUE(h.empty());  // Stop empties the handle it was given
  EXPECT_FALSE(sequences.IsRunning(copy));
  Run(20);
  EXPECT_TRUE(log.empty());
  sequences.Stop(copy);  // stale: a no-op
  SequenceHandle none;
  sequences.Stop(none);
  EXPECT_FALSE(sequences.IsRunning(none));
}

TEST_F(SequenceTest, StoppedFromInsideItsOwnDoStepRunsNothingMore) {
  // Declared ahead so the step can capture it by reference. The leading wait matters: without it
  // the step would run inside Start, before h is assigned, and Stop would get an empty handle.
  SequenceHandle h;
  h = sequences.Start(owner, Steps()
                                 .Wait(0.1f)
                                 .Do([&] {
                                   log.push_back("stop");
                                   sequences.Stop(h);
                                 })
                                 .Do(Mark("never"))
                                 .Wait(0.1f)
                                 .Do(Mark("never")));
  Run(5);
  EXPECT_EQ(log, CallLog{"stop"});
  EXPECT_EQ(sequences.runningCount(), 0);
}

TEST_F(SequenceTest, WaitOfAFunctionReadsTheSecondsWhenTheStepIsReached) {
  // The fire loop: shoot, wait fireRate, repeat; a gate changes fireRate mid-run.
  float fireRate = 0.3f;
  int shots = 0;
  // The function is called anew on each turn, when the wait is reached, not when the steps are
  // built. The counts below also need three 0.1 s frames to satisfy a 0.3 s wait despite rounding.
  sequences.Start(owner, Steps().Do([&] { ++shots; }).Wait([&] { return fireRate; }).Loop());
  EXPECT_EQ(shots, 1);
  Run(9);  // 0.9 s: shots at 0, 0.3, 0.6, 0.9
  EXPECT_EQ(shots, 4);
  fireRate = 0.1f;  // the wait already running keeps its 0.3 s
  // Only 0.2 s of the running 0.3 s wait has passed. The next frame completes it, fires the fifth
  // shot and reads 0.1 for the first time.
  Run(2);
  EXPECT_EQ(shots, 4);
  Run(1);  // 1.2 s
  EXPECT_EQ(shots, 5);
  Run(5);  // now every frame
  EXPECT_EQ(shots, 10);
}

TEST_F(SequenceTest, OwnerDeactivatedStopsTheSequenceForGood) {
  SequenceHandle h = sequences.Start(owner, Steps().Do(Mark("tick")).Wait(0.1f).Loop());
  Run(2);
  // One tick from Start and one from each of the two frames.
  EXPECT_EQ(log.size(), 3u);
  object.SetActive(false);
  // The sequence ends within SetActive itself, with no frame needed.
  EXPECT_FALSE(sequences.IsRunning(h));
  Run(3);
  object.SetActive(true);  // routines on an inactive object do not come back
  Run(3);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(sequences.IsRunning(h));
}

TEST_F(SequenceTest, ParentDeactivatedStopsTheChildsSequence) {
  GameObject& panel = world.scene.CreateObject("panel");
  object.transform().SetParent(&panel.transform());
  sequences.Start(owner, Steps().Do(Mark("tick")).Wait(0.1f).Loop());
  // The owner's own flag stays true here; it is inactive only through its parent, and that must be
  // enough. No frame has run yet, so the one tick is Start's.
  panel.SetActive(false);
  Run(1);
  panel.SetActive(true);
  Run(3);
  EXPECT_EQ(log, CallLog{"tick@0"});
}

TEST_F(SequenceTest, OwnerDeactivatingItselfInADoStepRunsNoFurtherStep) {
  // The owner goes inactive while its sequence is being stepped, so the sequence must be checked
  // again after each step, before the next one runs.
  sequences.Start(owner, Steps().Wait(0.1f).Do([&] { object.SetActive(false); }).Do(Mark("never")));
  Run(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, OwnerDestroyedStopsItsSequencesOnly) {
  GameObject& other = world.scene.CreateObject("other");
  Owner& otherOwner = other.AddComponent<Owner>();
  sequences.Start(owner, Steps().Wait(0.2f).Do(Mark("mine")));
  sequences.Start(otherOwner, Steps().Wait(0.2f).Do(Mark("other")));
  Run(1);
  // Both waits are halfway, at 0.1 of 0.2 s. The destroyed owner's step would have been due in
  // frame 1, the frame in which the other one runs.
  world.scene.Destroy(object);
  Run(3);
  EXPECT_EQ(log, CallLog{"other@1"});
}

TEST_F(SequenceTest, StartOnAnInactiveOwnerLogsAndStartsNothing) {
  object.SetActive(false);
  // The capture must exist before Start to catch its message. An empty log also shows that not
  // even the first step ran, though it has no wait before it.
  LogCapture capture;
  SequenceHandle h = sequences.Start(owner, Steps().Do(Mark("never")));
  EXPECT_TRUE(capture.Has("SEQUENCE_OWNER_INACTIVE"));
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ALoopWithoutWaitsTakesOneFramePerTurn) {
  int turns = 0;
  sequences.Start(owner, Steps().Do([&] { ++turns; }).Loop());
  EXPECT_EQ(turns, 1);
  // A turn that never waited is held over to the next frame; otherwise Start would never return.
  // One turn from Start plus five frames makes 6.
  Run(5);
  EXPECT_EQ(turns, 6);
}

TEST_F(SequenceTest, ALoopWhoseOnlyWaitIsAlreadyMetStillTakesAFrame) {
  int turns = 0;
  // A condition already true lets the steps go on at once, so it does not count as a wait, and the
  // loop's end has to give up the frame: 1 + 3 = 4 turns.
  sequences.Start(owner, Steps().Do([&] { ++turns; }).WaitUntil([] { return true; }).Loop());
  Run(3);
  EXPECT_EQ(turns, 4);
}

TEST_F(SequenceTest, RepeatRunsTheStepsSoFarThatManyTimes) {
  int shots = 0;
  // Repeat(3) means three runs in total, not three more. Shots fall at Start, frame 0 and frame 1;
  // the third wait ends in frame 2, and only then does "done" run.
  sequences.Start(owner, Steps().Do([&] { ++shots; }).Wait(0.1f).Repeat(3).Do(Mark("done")));
  Run(2);
  EXPECT_EQ(shots, 3);
  EXPECT_TRUE(log.empty());
  Run(1);
  EXPECT_EQ(log, CallLog{"done@2"});
  EXPECT_EQ(shots, 3);
}

TEST_F(SequenceTest, RepeatInsideALoopCountsAfreshEachTurn) {
  int shots = 0;
  int turns = 0;
  // Repeat goes back without giving up a frame, so both shots of a turn fall together. Its count
  // must start over with each turn of the loop: 3 turns of 2 shots make 6, where a used-up count
  // would give 4. A turn that has waited also restarts in the same frame.
  sequences.Start(owner, Steps().Do([&] { ++shots; }).Repeat(2).Do([&] { ++turns; }).Wait(0.1f).Loop());
  Run(2);
  EXPECT_EQ(turns, 3);
  EXPECT_EQ(shots, 6);
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrame) {
  bool ready = false;
  int checks = 0;
  sequences.Start(owner, Steps()
                             .WaitUntil([&] {
                               ++checks;
                               return ready;
                             })
                             .Do(Mark("go")));
  Run(3);
  EXPECT_EQ(checks, 4);  // at start, then frames 0..2
  ready = true;
  Run(1);
  EXPECT_EQ(log, CallLog{"go@3"});
}

TEST_F(SequenceTest, RealtimeWaitsRunUnderTimeScaleZeroAndScaledWaitsDoNot) {
  world.time.SetTimeScale(0.f);
  sequences.Start(owner, Steps().WaitRealtime(0.3f).Do(Mark("real")));
  sequences.Start(owner, Steps().Wait(0.3f).Do(Mark("scaled")));
  Run(5);
  // 0.3 real seconds are over in frame 2, while the scaled wait has gathered nothing in frames 0
  // to 4.
  EXPECT_EQ(log, CallLog{"real@2"});
  world.time.SetTimeScale(2.f);
  Run(2);  // 0.2 scaled seconds a frame
  // Frames 5 and 6 add 0.2 scaled seconds each, and 0.4 passes 0.3 in frame 6.
  EXPECT_EQ(log, (CallLog{"real@2", "scaled@6"}));
}

TEST_F(SequenceTest, DoStepsMayStartAndStopOtherSequences) {
  SequenceHandle second;
  sequences.Start(
      owner,
      Steps()
          .Wait(0.1f)
          .Do([&] { second = sequences.Start(owner, Steps().Do(Mark("second")).Wait(0.1f).Do(Mark("second again"))); })
          .Do(Mark("first")));
  Run(3);
  // The inner sequence runs up to its own wait inside Start, so "second" comes before the outer
  // sequence's next step. Its wait began during frame 0 and so ends in frame 1.
  EXPECT_EQ(log, (CallLog{"second@0", "first@0", "second again@1"}));
  SequenceHandle a = sequences.Start(owner, Steps().Wait(0.1f).Do(Mark("a")));
  // StopAll is called from a sequence of the same owner that is still inside Start, so it ends
  // that one as well as a.
  sequences.Start(owner, Steps().Do([&] { sequences.StopAll(owner); }));
  EXPECT_FALSE(sequences.IsRunning(a));
  Run(2);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTest, SequencesResumeInStartOrder) {
  GameObject& other = world.scene.CreateObject("other");
  Owner& second = other.AddComponent<Owner>();
  // The object created last starts first, so resuming in the order of objects or components would
  // reverse the log.
  sequences.Start(second, Steps().Wait(0.1f).Do(Mark("first started")));
  sequences.Start(owner, Steps().Wait(0.1f).Do(Mark("second started")));
  Run(1);
  EXPECT_EQ(log, (CallLog{"first started@0", "second started@0"}));
}

TEST_F(SequenceTest, ASceneReloadEndsTheOldScenesSequences) {
  int ticks = 0;
  world.SetSceneBuilder([&](Scene& scene) {
    Owner& o = scene.CreateObject("fresh").AddComponent<Owner>();
    world.sequences.Start(o, Steps().Wait(10.f));
  });
  sequences.Start(owner, Steps().Do([&] { ++ticks; }).Wait(0.1f).Loop());
  Run(2);
  world.RequestReload();  // at the end of the next frame, after its sequence pass
  // The first of these frames still ticks, then reloads: 1 at Start, 2 from Run(2) and 1 here make
  // 4. The fixture's object and owner belong to the old scene and must not be used after this.
  Run(3);
  EXPECT_EQ(ticks, 4);
  // The one left is the 10 s wait started by the builder, so ending the old sequences must not
  // take those of the new scene along.
  EXPECT_EQ(sequences.runningCount(), 1);
}

}  // namespace
}  // namespace engine
