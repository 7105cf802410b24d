// Pools on a real World: placement and scale on reuse, notification order, reuse without
// growth, delayed despawns and stale delays, the named errors, and instances that die elsewhere.
#include "engine/core/log.h"
#include "engine/world/world.h"
#include "tests/engine/scene/recorder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::CallLog;

// Records the lifecycle (through Recorder) plus the pool notifications into one log.
class PooledRecorder : public testing::Recorder, public Poolable {
 public:
  // The base gets a copy of `label` before the member takes it by move, since bases are
  // initialised before members. Updates are left out of the log so that a test can run frames and
  // still compare the whole log exactly.
  PooledRecorder(CallLog& log, std::string label) : Recorder(log, label), log_(log), label_(std::move(label)) {
    recordUpdates = false;
  }
  // Optional hook, run after the log entry is written. It lets a test act from inside the pool's
  // own notification, while the Spawn call is still running.
  std::function<void()> onSpawned;
  void OnSpawned() override {
    log_.push_back(label_ + ".OnSpawned");
    if (onSpawned) onSpawned();
  }
  void OnDespawned() override { log_.push_back(label_ + ".OnDespawned"); }

 private:
  // A reference to the fixture's log, not a copy, so entries from different components interleave
  // in the order they really happened. The log must outlive the component.
  CallLog& log_;
  std::string label_;
};

// Differs from 1 so that a reused instance with a reset or leftover scale shows up in the checks.
constexpr float kShotScale = 0.5f;

class PoolTest : public ::testing::Test {
 protected:
  // Both templates are registered before a test body runs. The Shot builder captures the fixture,
  // so its root and trail write to the one log, and the root's entries can be ordered against the
  // child's.
  PoolTest() {
    // A projectile: scaled root with a trail child, both listening to the pool.
    world.scene.RegisterTemplate("Shot", [this](Scene& scene) -> GameObject& {
      GameObject& root = scene.CreateObject("Shot");
      root.transform().SetLocalScale(glm::vec3(kShotScale));
      root.AddComponent<PooledRecorder>(log, "shot");
      GameObject& trail = scene.CreateObject("Trail", &root.transform());
      trail.AddComponent<PooledRecorder>(log, "trail");
      return root;
    });
    world.scene.RegisterTemplate("Text", [](Scene& scene) -> GameObject& { return scene.CreateObject("Text"); });
  }

  // Spawns through the pool with the identity rotation; glm's quaternion constructor takes w
  // first, so (1, 0, 0, 0) is no turn at all.
  GameObject& SpawnShot(glm::vec3 at = glm::vec3(0.f), Transform* parent = nullptr) {
    GameObject* shot = world.pools.Spawn("Shot", at, glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    EXPECT_NE(shot, nullptr);
    return *shot;
  }
  // Steps the world by whole frames of 0.02 s unless told otherwise, so delays in these tests
  // convert as 50 frames to one real second.
  void Frames(int count, double seconds = 0.02) {
    for (int i = 0; i < count; ++i) world.Frame(seconds);
  }

  CallLog log;  // before the world: components still log while it shuts down
  World world;
};

// Compares axis by axis with a small tolerance, because positions that pass through a scaled or
// rotated parent pick up rounding. A failing axis does not stop the others from being reported.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}

TEST_F(PoolTest, SpawnPlacesAtWorldPoseAndReuseRestoresTheTemplateScale) {
  GameObject& level = world.scene.CreateObject("Level");
  level.transform().SetPosition({0, 0, 100});
  // With an offset and a scale on the parent, world and local values differ: world (1, 2, 120) is
  // local (0.5, 1, 10) here. Mixing the two up in Spawn would fail the position check.
  level.transform().SetLocalScale(glm::vec3(2.f));
  const glm::quat yaw90 = Transform::FromEuler({0, 90, 0});

  GameObject* first = world.pools.Spawn("Shot", {1, 2, 120}, yaw90, &level.transform());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), &level.transform());
  ExpectNear(first->transform().position(), {1, 2, 120});
  ExpectNear(first->transform().forward(), {1, 0, 0});
  // The template's scale is kept as the local scale, so under this parent the shot's world scale
  // is 0.5 * 2 = 1.
  ExpectNear(first->transform().localScale(), glm::vec3(kShotScale));

  first->transform().SetLocalScale(glm::vec3(3.f));  // a pickup punch left it big
  world.pools.Despawn(*first);
  Frames(1);

  GameObject* again = world.pools.Spawn("Shot", {-4, 0, 130}, glm::quat(1.f, 0.f, 0.f, 0.f), &level.transform());
  // The same address proves reuse; without it the scale check below could pass on a newly built
  // object.
  ASSERT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  ExpectNear(again->transform().position(), {-4, 0, 130});
  ExpectNear(again->transform().forward(), {0, 0, 1});
  ExpectNear(again->transform().localScale(), glm::vec3(kShotScale));

  // No frame runs between this despawn and the next spawn, so a freed instance has to be available
  // at once. Spawning without a parent must also take it out from under the pool holder.
  world.pools.Despawn(*again);
  GameObject* root = world.pools.Spawn("Shot", {5, 0, 0}, yaw90);
  ASSERT_EQ(root, first);
  EXPECT_EQ(root->transform().parent(), nullptr);
  ExpectNear(root->transform().position(), {5, 0, 0});
  ExpectNear(root->transform().lossyScale(), glm::vec3(kShotScale));
}

TEST_F(PoolTest, NotificationsFollowActivationOnSpawnAndPrecedeItOnDespawn) {
  GameObject& shot = SpawnShot();
  // The whole tree is awake and enabled before the first OnSpawned, so a listener on the root can
  // already rely on its children. Start is absent because no frame has run yet.
  EXPECT_EQ(log, (CallLog{"shot.Awake", "shot.OnEnable", "trail.Awake", "trail.OnEnable", "shot.OnSpawned",
                          "trail.OnSpawned"}));
  // This frame lets the pending Start calls run, and the clear drops them. Any Start seen after
  // the reuse further down would then be a second one.
  Frames(1);
  log.clear();

  world.pools.Despawn(shot);
  EXPECT_FALSE(shot.activeInHierarchy());
  EXPECT_NE(shot.transform().parent(), nullptr) << "a free instance waits under the pool holder";
  // OnDespawned reaches both listeners before the first OnDisable, so they are told while the
  // instance is still active.
  EXPECT_EQ(log, (CallLog{"shot.OnDespawned", "trail.OnDespawned", "shot.OnDisable", "trail.OnDisable"}));
  log.clear();

  // Reuse: no second Awake or Start, the notifications again come after OnEnable.
  SpawnShot();
  Frames(1);
  EXPECT_EQ(log, (CallLog{"shot.OnEnable", "trail.OnEnable", "shot.OnSpawned", "trail.OnSpawned"}));
}

TEST_F(PoolTest, NotificationsReachEveryListenerBetweenPlainComponents) {
  // A root that does not listen, a child with listeners among plain components.
  struct Plain : Component {};
  // Plain components sit before, between and after the listeners, so a search that stops at the
  // first component, or at the first one that is no listener, would miss some.
  world.scene.RegisterTemplate("Crate", [this](Scene& scene) -> GameObject& {
    GameObject& root = scene.CreateObject("Crate");
    root.AddComponent<Plain>();
    GameObject& lid = scene.CreateObject("Lid", &root.transform());
    lid.AddComponent<Plain>();
    lid.AddComponent<PooledRecorder>(log, "a");
    lid.AddComponent<Plain>();
    lid.AddComponent<PooledRecorder>(log, "b");
    return root;
  });
  GameObject* crate = world.pools.Spawn("Crate", glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  ASSERT_NE(crate, nullptr);
  world.pools.Despawn(*crate);
  // Two listeners on one object are told in the order they were added, on spawn and on despawn
  // alike.
  EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnSpawned", "b.OnSpawned",
                          "a.OnDespawned", "b.OnDespawned", "a.OnDisable", "b.OnDisable"}));
}

TEST_F(PoolTest, PrewarmedInstancesSleepUntilTheirFirstSpawn) {
  world.pools.Prewarm("Shot", 3);
  // The count is a target for free instances, not a number to add: three are free, two are asked
  // for, and the total stays at three rather than five.
  world.pools.Prewarm("Shot", 2);  // already enough free ones
  Frames(1);
  EXPECT_TRUE(log.empty()) << "no callbacks for a prewarmed instance";
  EXPECT_EQ(world.pools.Counts("Shot").free, 3);

  GameObject& shot = SpawnShot({0, 0, 7});
  Frames(1);
  // Awake waits for the first spawn as well, so a prewarmed instance gives the same sequence as
  // one built on demand.
  EXPECT_EQ(log, (CallLog{"shot.Awake", "shot.OnEnable", "trail.Awake", "trail.OnEnable", "shot.OnSpawned",
                          "trail.OnSpawned", "shot.Start", "trail.Start"}));
  ExpectNear(shot.transform().localScale(), glm::vec3(kShotScale));
  EXPECT_EQ(world.pools.Counts("Shot").spawned, 1);
  // Spawning took one of the prewarmed three, leaving two free and one in use, and built no
  // fourth.
  EXPECT_EQ(world.pools.Counts("Shot").total(), 3);
}

TEST_F(PoolTest, HundredCyclesReuseTheSameObjectsWithoutGrowth) {
  constexpr int kPeak = 5;
  std::set<std::uint32_t> firstIds;
  std::vector<GameObject*> live;
  for (int i = 0; i < kPeak; ++i) live.push_back(&SpawnShot());
  for (GameObject* o : live) firstIds.insert(o->id().index);
  // Taken before the first despawn, so the pool holder does not exist yet: five shots with a trail
  // each make 10 objects.
  const int objectsAtPeak = world.scene.objectCount();

  for (int cycle = 0; cycle < 100; ++cycle) {
    for (GameObject* o : live) world.pools.Despawn(*o);
    live.clear();
    // Runs 1, 2, 3, 4, 5 and starts over, so some cycles leave instances free while others need
    // all five.
    const int wanted = 1 + cycle % kPeak;  // varies below the peak, reaches it every fifth cycle
    for (int i = 0; i < wanted; ++i) {
      GameObject& o = SpawnShot({0, 0, static_cast<float>(i)});
      EXPECT_TRUE(firstIds.count(o.id().index) == 1) << "cycle " << cycle << " built a new object";
      live.push_back(&o);
    }
    Frames(1);
    const PoolCounts counts = world.pools.Counts("Shot");
    ASSERT_EQ(counts.total(), kPeak) << "cycle " << cycle;
    ASSERT_EQ(counts.spawned, wanted);
  }
  // The id checks cover the roots only; the object count also catches extra trails or holders. It
  // must end at 10 + 1 = 11.
  EXPECT_EQ(world.scene.objectCount(), objectsAtPeak + 1) << "the peak plus the pool holder";
}

TEST_F(PoolTest, DelayedDespawnRunsOnScaledTime) {
  world.time.SetTimeScale(0.5f);
  GameObject& shot = SpawnShot();
  world.pools.Despawn(shot, 0.5f);
  Frames(45);  // 0.9 s real = 0.45 s scaled
  EXPECT_TRUE(world.pools.IsSpawned(shot));
  // Ten more frames bring scaled time to 55 * 0.02 * 0.5 = 0.55 s, past the 0.5 s delay. A delay
  // on real time would have fired by frame 25 and failed the check above.
  Frames(10);
  EXPECT_FALSE(world.pools.IsSpawned(shot));
  EXPECT_FALSE(shot.activeSelf());
}

TEST_F(PoolTest, ADelayFromAnEarlierUseLeavesTheNextUseAlone) {
  LogCapture capture;
  GameObject& shot = SpawnShot();
  world.pools.Despawn(shot, 0.3f);
  world.pools.Despawn(shot, 0.4f);  // two delays on one use: the first wins, the second is dropped
  Frames(5);                        // 0.1 s
  // Ends the first use while both delays are pending. The next spawn hands out the same object, so
  // a delay tied to the object instead of to its use would end the wrong one.
  world.pools.Despawn(shot);
  GameObject& reused = SpawnShot();
  ASSERT_EQ(&reused, &shot);
  // 25 frames are 0.5 s, which puts 0.6 s behind the two delays of 0.3 and 0.4 s.
  Frames(25);  // both old delays run out
  EXPECT_TRUE(world.pools.IsSpawned(reused));
  // The outdated delays must also expire quietly, not as a despawn of something already free.
  EXPECT_FALSE(capture.Has("POOL_ALREADY_DESPAWNED"));

  world.pools.Despawn(reused, 0.1f);  // the new use's own delay still works
  Frames(6);
  EXPECT_FALSE(world.pools.IsSpawned(reused));
}

TEST_F(PoolTest, UnknownTemplateLogsAndGivesNothing) {
  LogCapture capture;
  EXPECT_EQ(world.pools.Spawn("Nope", glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f)), nullptr);
  world.pools.Prewarm("Nope", 4);
  // One record from Spawn and one from Prewarm. Neither may leave an object, a holder or an empty
  // pool entry behind.
  EXPECT_EQ(capture.Count("POOL_TEMPLATE_UNKNOWN"), 2);
  EXPECT_EQ(world.scene.objectCount(), 0);
  EXPECT_TRUE(world.pools.Stats().empty());
}

TEST_F(PoolTest, DespawningAnObjectNotFromThePoolDestroysIt) {
  struct Case {
    const char* name;
    float delay;
  };
  for (const Case& c : {Case{"now", 0.f}, Case{"after a delay", 0.2f}}) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    GameObject& stray = world.scene.CreateObject("Stray");
    // The id is kept because the reference is no use once the object is destroyed; Resolve gives
    // null for an id whose object is gone.
    const ObjectId id = stray.id();
    world.pools.Despawn(stray, c.delay);
    EXPECT_TRUE(capture.Has("POOL_NOT_POOLED"));
    Frames(1);
    // One check for both cases: after a frame the undelayed stray must be gone, while the one with
    // 0.2 s to wait must still exist.
    EXPECT_EQ(world.scene.Resolve(id) == nullptr, c.delay == 0.f);
    // 16 frames in total are 0.32 s, enough for the 0.2 s delay.
    Frames(15);
    EXPECT_EQ(world.scene.Resolve(id), nullptr);
  }
  // A child of a spawned instance is not an instance either.
  LogCapture capture;
  GameObject& shot = SpawnShot();
  world.pools.Despawn(shot.transform().GetChild(0)->gameObject());  // the trail
  EXPECT_TRUE(capture.Has("POOL_NOT_POOLED"));
  Frames(1);
  EXPECT_TRUE(world.pools.IsSpawned(shot)) << "the instance itself stays in use";
  // The trail was destroyed like any other stray, so the shot goes on without it.
  EXPECT_EQ(shot.transform().childCount(), 0);
}

TEST_F(PoolTest, DespawningTwiceIsANoOpWithALogLine) {
  GameObject& shot = SpawnShot();
  world.pools.Despawn(shot);
  log.clear();
  LogCapture capture;
  world.pools.Despawn(shot);
  world.pools.Despawn(shot, 0.5f);
  // Both calls are reported when made, the delayed one too, instead of when its time runs out.
  EXPECT_EQ(capture.Count("POOL_ALREADY_DESPAWNED"), 2);
  EXPECT_TRUE(log.empty()) << "no second OnDespawned";
  // 0.6 s passes the 0.5 s delay. Had the second call been queued, it would show here as a wrong
  // count.
  Frames(30);
  const PoolCounts counts = world.pools.Counts("Shot");
  EXPECT_EQ(counts.free, 1);
  EXPECT_EQ(counts.spawned, 0);
  EXPECT_EQ(&SpawnShot(), &shot) << "still reusable";
}

TEST_F(PoolTest, AnInstanceDestroyedElsewhereIsForgottenNotReused) {
  // A free instance destroyed by someone else.
  GameObject& freeOne = SpawnShot();
  const ObjectId freeId = freeOne.id();
  world.pools.Despawn(freeOne);
  world.scene.Destroy(freeOne);
  GameObject* spawned = world.pools.Spawn("Shot", glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  ASSERT_NE(spawned, nullptr) << "a dying free instance was handed out";  // marked, not yet removed
  GameObject& fresh = *spawned;
  // A different id shows that the pool built a new instance instead of handing out the one marked
  // for destruction.
  EXPECT_NE(fresh.id(), freeId);
  Frames(1);

  // A spawned instance that dies with its parent, with a delay still pending: the slot may be
  // taken by a new object, which the old delay must not touch.
  GameObject& level = world.scene.CreateObject("Level");
  GameObject& onLevel = SpawnShot({0, 0, 0}, &level.transform());
  world.pools.Despawn(onLevel, 0.1f);
  world.scene.Destroy(level);
  Frames(1);
  EXPECT_EQ(world.pools.Counts("Shot").total(), 1) << "only `fresh` is left";
  world.pools.Despawn(fresh);
  // 0.2 s takes the time past the lost instance's 0.1 s delay. `fresh` must still be counted as
  // free just once.
  Frames(10);
  EXPECT_EQ(world.pools.Counts("Shot").free, 1);
  EXPECT_EQ(&SpawnShot(), &fresh);
}

// Despawns its own object when disabled, as a projectile does when its level piece goes away.
struct DespawnOnDisable : Component {
  // Calls back into the pool while the object is being disabled, which during a reload means while
  // the scene is being torn down.
  void OnDisable() override { world().pools.Despawn(gameObject()); }
};

TEST_F(PoolTest, ASceneReloadForgetsEverything) {
  world.SetSceneBuilder([](Scene& scene) { scene.CreateObject("Track"); });
  world.LoadScene();
  GameObject& shot = SpawnShot();
  shot.AddComponent<DespawnOnDisable>();
  LogCapture capture;
  // Sets up each state a reload has to clear: a free shot here, then a spawned one with a delay
  // pending, then prewarmed texts that were never used.
  world.pools.Despawn(SpawnShot());
  world.pools.Despawn(shot, 0.1f);
  world.pools.Prewarm("Text", 2);

  world.RequestReload();
  Frames(1);
  EXPECT_TRUE(capture.records().empty()) << "dying objects despawn silently";
  EXPECT_TRUE(world.pools.Stats().empty());
  // The pool holder goes with the old scene too, otherwise the count would be 2.
  EXPECT_EQ(world.scene.objectCount(), 1) << "only the rebuilt track";
  // Templates outlive the reload, so the pool can build a new shot from the registration made in
  // the fixture's constructor.
  GameObject& after = SpawnShot();
  Frames(10);  // the old delay is gone with the old scene
  EXPECT_TRUE(world.pools.IsSpawned(after));
  EXPECT_EQ(world.pools.Counts("Shot").total(), 1);
}

TEST_F(PoolTest, AnOldUsesTweensStopAtDespawn) {
  GameObject& shot = SpawnShot();
  world.tweens.MoveX(&shot, 10.f, 1.f);
  Frames(10);
  world.pools.Despawn(shot);
  GameObject& reused = SpawnShot({0, 0, 0});
  ASSERT_EQ(&reused, &shot);
  // The tween had run 0.2 of its 1 s when the shot was despawned. Another 1.2 s would let it
  // finish, so a tween that survived would have moved the reused shot off x = 0.
  Frames(60);
  EXPECT_FLOAT_EQ(reused.transform().position().x, 0.f);
}

TEST_F(PoolTest, InstancesSpawnedUnderADespawnedOneGoBackToTheirOwnPool) {
  GameObject& shot = SpawnShot();
  GameObject* text = world.pools.Spawn("Text", {0, 1, 0}, glm::quat(1.f, 0.f, 0.f, 0.f), &shot.transform());
  ASSERT_NE(text, nullptr);
  // The text is despawned along with the shot and moved out of its hierarchy. Left there, it would
  // come back as an extra child the next time the shot is used.
  world.pools.Despawn(shot);
  EXPECT_FALSE(world.pools.IsSpawned(*text));
  EXPECT_FALSE(text->transform().IsChildOf(shot.transform()));
  EXPECT_EQ(world.pools.Counts("Text").free, 1);
  EXPECT_EQ(SpawnShot().transform().childCount(), 1) << "only its own trail comes back";
}

TEST_F(PoolTest, CallbacksMaySpawnAndDespawnOtherInstances) {
  // A shot that drops a "+N" text when it appears, and an immediate self-despawn.
  auto* shotRecorder = SpawnShot().GetComponent<PooledRecorder>();
  // The first shot is built only to reach its recorder. It is the one free instance, so the next
  // spawn reuses it and runs the hook set below.
  world.pools.Despawn(shotRecorder->gameObject());
  GameObject* text = nullptr;
  shotRecorder->onSpawned = [&] {
    text = world.pools.Spawn("Text", glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    // Despawns the shot while the pool is still in the middle of spawning it.
    world.pools.Despawn(shotRecorder->gameObject());
  };
  GameObject& shot = SpawnShot();
  // Spawn still returns the instance, but it is already back in the pool, so a caller cannot take
  // a returned object to be in use.
  EXPECT_FALSE(world.pools.IsSpawned(shot));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(world.pools.IsSpawned(*text));
  EXPECT_EQ(world.pools.Counts("Shot").free, 1);
}

}  // namespace
}  // namespace engine
