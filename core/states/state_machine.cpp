// StateMachine: state changes and forwarding to the current state.
#include "core/states/state_machine.h"

namespace Kavrin::Tools::States {

// Keeps one current state as a plain pointer and passes engine callbacks and pointer hooks on to
// it, so a machine without a state ignores them. ChangeState and RevertState swap that pointer,
// and both stop the old state before the swap and start the new one after it.
std::string_view StateMachine::StateName() const {
  return currentState != nullptr ? currentState->className() : std::string_view();
}

void StateMachine::ChangeState(State* newState) {
  if (newState == currentState) return;
  if (currentState != nullptr) currentState->OnStop();
  previousState = currentState;
  // Set before OnStart, so a state that changes the machine again from its own OnStart is already
  // current and gets its OnStop.
  currentState = newState;
  if (newState != nullptr) newState->OnStart();
}

void StateMachine::RevertState() {
  if (currentState != nullptr) currentState->OnStop();
  // After walk then run, this returns to walk. With no previous state the machine is left empty.
  currentState = previousState;
  if (currentState != nullptr) currentState->OnStart();
}

void StateMachine::Update() {
  if (currentState != nullptr) currentState->OnUpdate();
}

void StateMachine::FixedUpdate() {
  if (currentState != nullptr) currentState->OnFixedUpdate();
}

void StateMachine::OnTriggerEnter(engine::Collider& other) {
  if (currentState != nullptr) currentState->OnTriggerEnter(other);
}

void StateMachine::OnTriggerStay(engine::Collider& other) {
  if (currentState != nullptr) currentState->OnTriggerStay(other);
}

void StateMachine::OnTriggerExit(engine::Collider& other) {
  if (currentState != nullptr) currentState->OnTriggerExit(other);
}

void StateMachine::OnCollisionEnter(engine::Collider& other) {
  if (currentState != nullptr) currentState->OnCollisionEnter(other);
}

void StateMachine::OnDisable() {
  if (currentState != nullptr) currentState->OnStop();
}

// Sends no OnStop of its own; the state's stop work hangs on OnDisable, which leaves currentState
// set.
void StateMachine::OnDestroy() {
  if (currentState != nullptr) currentState->OnDestroy();
}

void StateMachine::OnPointerDown() {
  if (currentState != nullptr) currentState->OnPointerDown();
}

void StateMachine::OnPointerDrag() {
  if (currentState != nullptr) currentState->OnPointerDrag();
}

void StateMachine::OnPointerEnter() {
  if (currentState != nullptr) currentState->OnPointerEnter();
}

void StateMachine::OnPointerExit() {
  if (currentState != nullptr) currentState->OnPointerExit();
}

void StateMachine::OnPointerOver() {
  if (currentState != nullptr) currentState->OnPointerOver();
}

void StateMachine::OnPointerUp() {
  if (currentState != nullptr) currentState->OnPointerUp();
}

void StateMachine::OnPointerUpAsButton() {
  if (currentState != nullptr) currentState->OnPointerUpAsButton();
}

}  // namespace Kavrin::Tools::States
