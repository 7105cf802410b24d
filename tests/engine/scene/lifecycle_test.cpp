// Lifecycle order: creation, start, updates, enable/disable, destroy, reload.
#include "tests/engine/scene/recorder.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Drives a World through loads, frames and destruction and compares the exact order of the calls
// its components receive. Recorder components append "label.Event" entries to one shared log, and
// their onStart and onUpdate hooks let a test change the scene in the middle of a pass. Tests
// clear the log after the set-up so that an expected list holds only the calls in question.
// Entries from the update passes can be muted with recordUpdates, which leaves the hooks and the
// other entries working.
class LifecycleTest : public ::testing::Test {
 protected:
  CallLog log;  // outlives the world: its teardown still records
  World world;

  // Creates an object with one Recorder, both named by the label. The scene owns them, so the
  // returned reference is good only until the object is destroyed.
  Recorder& Make(const std::string& label, Transform* parent = nullptr) {
    return world.scene.CreateObject(label, parent).AddComponent<Recorder>(log, label);
  }
  // A fixed step of 1000 seconds can't come due in frames of 0.01, which keeps FixedUpdate out of
  // the expected logs.
  void FrameWithoutFixedStep() {
    world.time.SetFixedDeltaTime(1000.f);
    world.Frame(0.01);
  }
};

TEST_F(LifecycleTest, BatchAwakesAllBeforeAnyStartAndStartsBeforeFirstUpdate) {
  world.SetSceneBuilder([this](Scene& scene) {
    GameObject& parent = scene.CreateObject("A");
    parent.AddComponent<Recorder>(log, "A");
    scene.CreateObject("B", &parent.transform()).AddComponent<Recorder>(log, "B");
    // Logged by the builder itself: "built" coming before the first Awake shows that the load
    // holds Awake back until the whole scene exists.
    log.push_back("built");
  });
  world.LoadScene();
  EXPECT_EQ(log, (CallLog{"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  log.clear();
  world.Frame(0.02);  // exactly one fixed step
  EXPECT_EQ(log, (CallLog{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                          "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, OutsideABatchAwakeIsImmediate) {
  Make("A");
  EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateRunsFromTheNextFrame) {
  Recorder& a = Make("A");
  bool spawned = false;
  a.onUpdate = [&] {
    if (spawned) return;
    spawned = true;
    Make("C");
  };
  FrameWithoutFixedStep();
  // C wakes inside A's Update, as no batch is open, but gets neither Start, Update nor LateUpdate
  // in this frame. In the next one its Start comes before any Update, even that of the older A.
  EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "C.Awake", "C.OnEnable", "A.LateUpdate"}));
  log.clear();
  FrameWithoutFixedStep();
  EXPECT_EQ(log, (CallLog{"C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
  GameObject& parent = world.scene.CreateObject("P");
  parent.SetActive(false);
  Make("B", &parent.transform());
  FrameWithoutFixedStep();
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  // Activating the parent wakes the child on the spot, without waiting for a frame.
  EXPECT_EQ(log, (CallLog{"B.Awake", "B.OnEnable"}));
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (CallLog{"B.OnDisable"}));
  FrameWithoutFixedStep();
  EXPECT_EQ(log, (CallLog{"B.OnDisable"})) << "an inactive object gets no updates";
}

TEST_F(LifecycleTest, DisabledComponentKeepsItsStartUntilEnabled) {
  Recorder& a = Make("A");
  a.SetEnabled(false);
  FrameWithoutFixedStep();
  EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "A.OnDisable"}));
  log.clear();
  a.SetEnabled(true);
  FrameWithoutFixedStep();
  // Start was still owed from before the disable, and comes just ahead of the first Update. Awake
  // is not repeated.
  EXPECT_EQ(log, (CallLog{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

// The passes walk only enabled components, but must behave as if they walked them all in
// creation order: one enabled during a pass runs in it if its place is still ahead.
TEST_F(LifecycleTest, EnabledDuringAPassRunsInItOnlyWhenItsPlaceIsStillAhead) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  Recorder& c = Make("C");
  Recorder& d = Make("D");
  FrameWithoutFixedStep();
  b.SetEnabled(false);
  d.SetEnabled(false);
  FrameWithoutFixedStep();  // a frame's end forgets them: enabling puts them back in the lists
  log.clear();
  // Limits the switching to one frame, so the second frame below shows the settled order.
  bool once = false;
  c.onUpdate = [&] {
    if (once) return;
    once = true;
    b.SetEnabled(true);  // behind: its Update waits for the next frame
    d.SetEnabled(true);  // ahead, past every enabled one: runs now
    a.SetEnabled(false);
    a.SetEnabled(true);  // behind, off and on: no second Update
  };
  FrameWithoutFixedStep();
  // The pass stands at C when the switches happen. D comes later and still gets its Update; A has
  // had its turn and B's place has gone by. LateUpdate is a pass of its own that starts
  // afterwards, so all four take part in it.
  EXPECT_EQ(log, (CallLog{"A.Update", "C.Update", "B.OnEnable", "D.OnEnable", "A.OnDisable", "A.OnEnable", "D.Update",
                          "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "D.LateUpdate"}));
  log.clear();
  FrameWithoutFixedStep();
  EXPECT_EQ(log, (CallLog{"A.Update", "B.Update", "C.Update", "D.Update", "A.LateUpdate", "B.LateUpdate",
                          "C.LateUpdate", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  // Muting the update entries leaves only starts and the destruction in the log.
  b.recordUpdates = false;
  a.recordUpdates = false;
  GameObject& bObject = b.gameObject();
  // Keeps the id and not the pointer: once B is gone Resolve returns null, whereas a pointer would
  // dangle.
  const ObjectId bId = bObject.id();
  a.onUpdate = [&] {
    if (GameObject* o = world.scene.Resolve(bId)) world.scene.Destroy(*o);
  };
  log.clear();
  FrameWithoutFixedStep();
  EXPECT_EQ(log, (CallLog{"A.Start", "B.Start", "B.OnDisable", "B.OnDestroy"}));
  EXPECT_EQ(world.scene.Resolve(bId), nullptr);
}

TEST_F(LifecycleTest, RemovalsOverSeveralFramesLeaveTheOthersInTheirPlaces) {
  // Holes at the middle, the end and the start, one a frame: the survivors keep updating in
  // creation order, stay roots, and a later removal takes out only its own object.
  for (const char* label : {"A", "B", "C", "D", "E"}) Make(label).recordUpdates = false;
  FrameWithoutFixedStep();
  // The list goes from A B C D E to A B D E, A B D, B D and finally B.
  for (const char* label : {"C", "E", "A", "D"}) {
    world.scene.Destroy(*world.scene.Find(label));
    FrameWithoutFixedStep();
  }
  std::vector<std::string> roots;
  for (const GameObject* root : world.scene.RootObjects()) roots.push_back(root->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"B"}));
  const std::vector<Recorder*> left = world.scene.FindObjectsOfType<Recorder>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(&left[0]->gameObject(), world.scene.Find("B"));
  Make("F").recordUpdates = false;
  log.clear();
  FrameWithoutFixedStep();
  // B had its Start in the first frame and its updates are muted, so F's Start is the only entry.
  EXPECT_EQ(log, (CallLog{"F.Start"}));
  // roots is not cleared, so the current B and F are added after the B collected earlier, giving
  // B, B, F.
  for (const GameObject* root : world.scene.RootObjects()) roots.push_back(root->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"B", "B", "F"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsSkippedAtOnceButStillResolvesUntilTheFrameEnds) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  const ObjectId bId = b.gameObject().id();
  FrameWithoutFixedStep();
  log.clear();
  a.onUpdate = [&] {
    if (GameObject* o = world.scene.Resolve(bId)) {
      world.scene.Destroy(*o);
      // Until the frame ends the id still leads to the object, but a search by name already passes
      // over it.
      EXPECT_NE(world.scene.Resolve(bId), nullptr);
      EXPECT_EQ(world.scene.Find("B"), nullptr);
    }
  };
  FrameWithoutFixedStep();
  // B comes after A in the pass, yet gets no Update or LateUpdate once A has destroyed it. Its
  // OnDisable and OnDestroy follow after A's LateUpdate.
  EXPECT_EQ(log, (CallLog{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateRemovesAtOnceChildrenFirst) {
  Recorder& parent = Make("P");
  Make("C", &parent.transform());
  log.clear();
  const ObjectId id = parent.gameObject().id();
  world.scene.DestroyImmediate(parent.gameObject());
  // The two halves run in opposite directions: OnDisable goes from the parent down, OnDestroy from
  // the child up, so a parent still exists while its children are destroyed.
  EXPECT_EQ(log, (CallLog{"P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
  EXPECT_EQ(world.scene.Resolve(id), nullptr);
  EXPECT_EQ(world.scene.objectCount(), 0);
  FrameWithoutFixedStep();  // nothing left to call
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(LifecycleTest, DestroyImmediateOfALaterComponentDuringAPassIsSafe) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  a.recordUpdates = b.recordUpdates = false;
  GameObject* bObject = &b.gameObject();
  a.onUpdate = [&] {
    if (bObject != nullptr) world.scene.DestroyImmediate(*bObject);
    // The object is freed immediately, so the pointer is cleared to keep a later Update from using
    // it.
    bObject = nullptr;
  };
  FrameWithoutFixedStep();
  EXPECT_EQ(log, (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "B.OnDisable",
                          "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateOfAnotherPendingStartDuringStartIsSafe) {
  world.SetSceneBuilder([this](Scene&) {
    Recorder& a = Make("A");
    Make("B");
    // Both components are waiting for their Start when A's runs. Destroying B then has to take it
    // off the waiting list, or its Start would be called on a freed component.
    a.onStart = [this] { world.scene.DestroyImmediate(*world.scene.Find("B")); };
  });
  world.LoadScene();
  log.clear();
  FrameWithoutFixedStep();
  // B was already awake from the load, so it gets OnDisable and OnDestroy, but never a Start.
  EXPECT_EQ(log, (CallLog{"A.Start", "B.OnDisable", "B.OnDestroy", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ReloadDestroysTheOldSceneKeepsRunLongObjectsAndStartsTheNewOne) {
  int builds = 0;
  world.SetSceneBuilder([&](Scene& scene) {
    const std::string label = "S" + std::to_string(++builds);
    Make(label);
    // Made only in the first build. The object survives the reload, and making it again would
    // leave two.
    if (builds == 1) scene.DontDestroyOnLoad(Make("Keep").gameObject());
  });
  world.LoadScene();
  world.Frame(0.01);
  // Mutes S1 and the surviving Keep. S2 doesn't exist yet and so records its updates, which leaves
  // the last log with S2's calls alone.
  for (Recorder* r : world.scene.FindObjectsOfType<Recorder>()) r->recordUpdates = false;
  log.clear();
  world.RequestReload();
  world.Frame(0.01);  // the reload happens at the end of this frame
  // The old scene is torn down before the new one is built, all within the frame's end. S2 wakes
  // there, but its Start waits for the next frame.
  EXPECT_EQ(log, (CallLog{"S1.OnDisable", "S1.OnDestroy", "S2.Awake", "S2.OnEnable"}));
  log.clear();
  world.Frame(0.01);
  EXPECT_EQ(log, (CallLog{"S2.Start", "S2.Update", "S2.LateUpdate"}));
  EXPECT_NE(world.scene.Find("Keep"), nullptr);
  EXPECT_EQ(world.scene.Find("S1"), nullptr);
  EXPECT_EQ(world.sceneLoads(), 2);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  Recorder& a = Make("A");
  a.recordUpdates = false;
  // The delay is 0.05: after one frame of 0.03 the object is still there, and after the second, at
  // 0.06, it is gone.
  world.scene.Destroy(a.gameObject(), 0.05f);
  world.Frame(0.03);
  EXPECT_NE(world.scene.Find("A"), nullptr);
  world.Frame(0.03);
  EXPECT_EQ(world.scene.Find("A"), nullptr);
}

}  // namespace
}  // namespace engine::testing
