// The state machine: which state hooks run on changes, reverts, disabling and destruction, and
// that the machine's callbacks reach the current state only. A recording state writes every
// hook it receives as "<name>.<hook>".
#include "core/states/state_machine.h"
#include "core/settings_keys.h"
#include "core/states/tutorial_manager.h"
#include "tests/game/fixture.h"

#include "engine/physics/physics.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Kavrin::Testing {
namespace {

using Tools::States::State;
using Tools::States::StateMachine;
using CallLog = std::vector<std::string>;

// Drives a StateMachine with two states that append each hook they receive to one shared log, then
// compares the log with the exact sequence expected, so an extra or misplaced hook fails as surely
// as a missing one. The tests change, revert, disable and destroy the machine directly, or run
// frames and let it forward updates and trigger contacts. The machine only points at its states;
// the fixture owns them and must keep them alive as long as the machine. The last test checks
// where the tutorial's own machine starts.
class RecordingState : public State {
 public:
  // Both states pass the same name to State, so StateName() cannot tell them apart; name_ does
  // that in the log. The log is held by reference and must outlive the state.
  RecordingState(CallLog& log, std::string name) : State("RecordingState"), log_(log), name_(std::move(name)) {}

  std::function<void()> onUpdate;   // extra behaviour for a test
  bool recordFixedUpdates = false;  // the step count per frame depends on leftover time

  void OnStart() override { Add("OnStart"); }
  void OnUpdate() override {
    // Logged before the extra behaviour runs, so hooks set off by a state change inside it come
    // after this entry.
    Add("OnUpdate");
    if (onUpdate) onUpdate();
  }
  void OnStop() override { Add("OnStop"); }
  void OnFixedUpdate() override {
    if (recordFixedUpdates) Add("OnFixedUpdate");
  }
  void OnTriggerEnter(engine::Collider& other) override { Add("OnTriggerEnter " + other.gameObject().name()); }
  void OnTriggerExit(engine::Collider& other) override { Add("OnTriggerExit " + other.gameObject().name()); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const std::string& hook) { log_.push_back(name_ + "." + hook); }
  CallLog& log_;
  std::string name_;
};

// The scene owns the machine, and members die before the base fixture does. Without clearing the
// scene first, the machine's teardown would call OnStop and OnDestroy on states that are already
// gone.
class StateMachineTest : public GameFixture {
 protected:
  StateMachineTest() : machine(Add<StateMachine>("machine")), a(log, "A"), b(log, "B") {}
  // The machine goes before the states and the log it writes into.
  ~StateMachineTest() override { world.scene.Clear(); }
  // Hands over the log and leaves it empty, so each check sees only the hooks since the last call.
  CallLog Take() { return std::exchange(log, {}); }

  CallLog log;
  StateMachine& machine;
  RecordingState a;
  RecordingState b;
};

TEST_F(StateMachineTest, ChangeStateStopsTheOldStateAndStartsTheNew) {
  machine.ChangeState(&a);
  EXPECT_EQ(Take(), (CallLog{"A.OnStart"}));
  EXPECT_EQ(machine.previousState, nullptr);
  machine.ChangeState(&b);
  EXPECT_EQ(Take(), (CallLog{"A.OnStop", "B.OnStart"}));
  EXPECT_EQ(machine.currentState, &b);
  EXPECT_EQ(machine.previousState, &a);
  EXPECT_EQ(machine.StateName(), "RecordingState");
}

// If the repeated change were recorded, previousState would become B and a later revert would no
// longer lead back to A.
TEST_F(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
  machine.ChangeState(&a);
  machine.ChangeState(&b);
  Take();
  machine.ChangeState(&b);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(machine.previousState, &a) << "previous is not overwritten by a no-op change";
}

// Null is a valid target: the old state is stopped and remembered as previous, and StateName()
// gives an empty string.
TEST_F(StateMachineTest, ChangingToNoStateLeavesTheMachineEmpty) {
  machine.ChangeState(&a);
  Take();
  machine.ChangeState(nullptr);
  EXPECT_EQ(Take(), (CallLog{"A.OnStop"}));
  EXPECT_EQ(machine.currentState, nullptr);
  EXPECT_EQ(machine.previousState, &a);
  EXPECT_EQ(machine.StateName(), "");
  Step(3);
  EXPECT_TRUE(Take().empty()) << "no state, nothing forwarded";
}

// Reverting restarts previousState without replacing it, so after A, B and a revert both pointers
// hold A. The second revert then stops and starts A again, although ChangeState(&a) would do
// nothing at that point.
TEST_F(StateMachineTest, RevertKeepsThePreviousStateSoRevertingTwiceRestartsIt) {
  machine.ChangeState(&a);
  machine.ChangeState(&b);
  Take();
  machine.RevertState();
  EXPECT_EQ(Take(), (CallLog{"B.OnStop", "A.OnStart"}));
  EXPECT_EQ(machine.currentState, &a);
  EXPECT_EQ(machine.previousState, &a);
  machine.RevertState();
  EXPECT_EQ(Take(), (CallLog{"A.OnStop", "A.OnStart"}));
  EXPECT_EQ(machine.currentState, &a);
}

TEST_F(StateMachineTest, RevertWithoutAPreviousStateEmptiesTheMachine) {
  machine.ChangeState(&a);
  Take();
  machine.RevertState();
  EXPECT_EQ(Take(), (CallLog{"A.OnStop"}));
  EXPECT_EQ(machine.currentState, nullptr);
}

TEST_F(StateMachineTest, FramesAndPhysicsStepsReachOnlyTheCurrentState) {
  a.recordFixedUpdates = b.recordFixedUpdates = true;
  machine.ChangeState(&a);
  Take();
  // Physics comes before the frame update, so the fixed hook is logged first.
  world.Frame(0.02);  // one fixed step, one frame
  EXPECT_EQ(Take(), (CallLog{"A.OnFixedUpdate", "A.OnUpdate"}));
  machine.ChangeState(&b);
  Take();
  world.Frame(0.02);
  EXPECT_EQ(Take(), (CallLog{"B.OnFixedUpdate", "B.OnUpdate"}));
}

// Disabling calls OnStop but keeps currentState. After enabling, the state is updated again with
// no OnStart in between, so whatever its OnStop gave up has not been set up anew.
TEST_F(StateMachineTest, DisablingStopsTheStateAndEnablingResumesItWithoutAStart) {
  machine.ChangeState(&a);
  Step();
  Take();
  machine.SetEnabled(false);
  EXPECT_EQ(Take(), (CallLog{"A.OnStop"}));
  Step(2);
  EXPECT_TRUE(Take().empty());
  machine.SetEnabled(true);
  EXPECT_TRUE(Take().empty()) << "no OnStart on enable";
  Step();
  EXPECT_EQ(Take(), (CallLog{"A.OnUpdate"}));
  EXPECT_EQ(machine.currentState, &a);
}

// OnStop comes before OnDestroy, so a state can still wind down normally. B was never current and
// hears nothing.
TEST_F(StateMachineTest, DestroyingTheObjectStopsTheStateThenCallsItsDestroyHook) {
  machine.ChangeState(&a);
  Take();
  world.scene.Destroy(machine.gameObject());
  Step();
  EXPECT_EQ(Take(), (CallLog{"A.OnStop", "A.OnDestroy"}));
}

// The change takes effect inside A's update, not at the end of the frame. B is started at once but
// gets its first update only in the next frame.
TEST_F(StateMachineTest, AStateMayChangeStateFromItsOwnUpdate) {
  a.onUpdate = [this] { machine.ChangeState(&b); };
  machine.ChangeState(&a);
  Take();
  world.Frame(0.01);
  EXPECT_EQ(Take(), (CallLog{"A.OnUpdate", "A.OnStop", "B.OnStart"}));
  world.Frame(0.01);
  EXPECT_EQ(Take(), (CallLog{"B.OnUpdate"}));
}

TEST_F(StateMachineTest, TriggerContactsOfTheMachineObjectReachTheState) {
  machine.gameObject().AddComponent<engine::BoxCollider>(glm::vec3(1.f)).SetTrigger(true);
  engine::GameObject& ball = world.scene.CreateObject("ball");
  ball.transform().SetPosition(glm::vec3(5.f, 0.f, 0.f));
  ball.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
  ball.AddComponent<engine::Rigidbody>().isKinematic = true;
  machine.ChangeState(&a);
  a.onUpdate = nullptr;
  // A frame with the ball well clear at x 5 settles the start, and its hooks are thrown away.
  world.Frame(0.02);
  Take();

  ball.transform().SetPosition(glm::vec3(0.f));
  world.Frame(0.02);
  const CallLog entered = Take();
  // Searches instead of comparing the whole log, because the frame's OnUpdate is recorded as well.
  EXPECT_NE(std::find(entered.begin(), entered.end(), "A.OnTriggerEnter ball"), entered.end());
  ball.transform().SetPosition(glm::vec3(5.f, 0.f, 0.f));
  world.Frame(0.02);
  const CallLog left = Take();
  EXPECT_NE(std::find(left.begin(), left.end(), "A.OnTriggerExit ball"), left.end());
}

TEST_F(GameFixture, TutorialStartsAtWalkUnlessItIsFinished) {
  using Tools::States::TutorialManager;
  Add<Core::GameData>("GameData");
  TutorialManager& tutorial = Add<TutorialManager>("tutorial");
  EXPECT_EQ(tutorial.StateName(), "") << "nothing before the scene starts";
  Step();
  EXPECT_EQ(tutorial.StateName(), "Tutorial_Walk");
  Step(5);
  EXPECT_EQ(tutorial.StateName(), "Tutorial_Walk") << "nothing moves the tutorial on";

  // Written before the second manager is added, so the flag is there when the manager starts; it
  // then enters no state at all.
  store.SetInt(Core::Keys::TutorialFinished, 1);
  TutorialManager& finished = Add<TutorialManager>("tutorial2");
  Step();
  EXPECT_EQ(finished.currentState, nullptr);
}

}  // namespace
}  // namespace Kavrin::Testing
