// attachedRigidbody keeps its answer between steps: it must still follow a body that comes or
// goes anywhere up the collider's chain, a reparenting, and ignore bodies elsewhere.
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, AttachedBodyFollowsBodiesOnTheChainAndIgnoresOthers) {
  GameObject& root = world.scene.CreateObject("root");
  GameObject& middle = world.scene.CreateObject("middle", &root.transform());
  GameObject& leaf = Sphere("leaf", {0, 0, 0}, 0.5f, true, &middle.transform());
  const Collider& collider = *leaf.GetComponent<Collider>();
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  world.Frame(0.02);  // the step caches the answer

  // A body on an unrelated object changes nothing here.
  world.scene.CreateObject("elsewhere").AddComponent<Rigidbody>();
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);

  Rigidbody& rootBody = root.AddComponent<Rigidbody>();
  EXPECT_EQ(collider.attachedRigidbody(), &rootBody);
  Rigidbody& middleBody = middle.AddComponent<Rigidbody>();  // nearer wins
  EXPECT_EQ(collider.attachedRigidbody(), &middleBody);
  middleBody.SetEnabled(false);
  EXPECT_EQ(collider.attachedRigidbody(), &rootBody);
  world.Frame(0.02);
  middleBody.SetEnabled(true);
  EXPECT_EQ(collider.attachedRigidbody(), &middleBody);

  // Reparented out from under both bodies, then onto a root that gains one itself.
  leaf.transform().SetParent(nullptr, true);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  world.Frame(0.02);
  Rigidbody& own = leaf.AddComponent<Rigidbody>();
  EXPECT_EQ(collider.attachedRigidbody(), &own);
  world.scene.Destroy(own);
  world.Frame(0.02);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  leaf.transform().SetParent(&middle.transform(), true);
  world.scene.DestroyImmediate(root);
}

TEST_F(PhysicsTest, ChildColliderMovesWithABodyAddedToItsParentAfterTheFirstStep) {
  Record(Box("gate", {0, 0, 10}, {2, 2, 2}, true));
  GameObject& carrier = world.scene.CreateObject("carrier");
  Record(Sphere("hitbox", {0, 0, 0}, 0.5f, true, &carrier.transform()));
  Step();  // static so far: no reports between two static triggers
  carrier.AddComponent<Rigidbody>().isKinematic = true;
  carrier.transform().SetPosition({0, 0, 10});
  Step();
  EXPECT_EQ(Take(), (ReportLog{"gate Enter hitbox", "hitbox Enter gate"}));
}

TEST_F(PhysicsTest, ABodyMarkedDestroyedStopsCountingAtTheNextStep) {
  // Its colliders count as static from the next step, before the body is removed at the end
  // of the frame: against a static gate the pair ends.
  Record(Box("gate", {0, 0, 0}, {2, 2, 2}, true));
  GameObject& carrier = world.scene.CreateObject("carrier");
  Rigidbody& body = carrier.AddComponent<Rigidbody>();
  body.isKinematic = true;
  Sphere("hitbox", {0, 0, 0}, 0.5f, true, &carrier.transform());
  Step();
  ASSERT_EQ(Take(), ReportLog{"gate Enter hitbox"});
  world.scene.Destroy(body);
  world.physics.Step(0.02f);
  EXPECT_EQ(Take(), ReportLog{"gate Exit hitbox"});
}

}  // namespace
}  // namespace engine::testing
