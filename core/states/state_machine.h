// StateMachine: a scene component with one current State that receives everything the
// component receives — frames, physics steps, trigger and collision contacts, pointer hooks —
// only while there is one. Disabling the component stops the current state (OnStop) but keeps
// it current: enabling again resumes its OnUpdate without a new OnStart. Destroying the object
// stops it and then calls its OnDestroy.
// A state may change the machine's state from inside its own callbacks.
// Owners pick the first state (usually in Start) and own the state objects. A derived machine
// that overrides a callback calls the base to keep the forwarding.
// Leaves out: transitions tables, state stacks deeper than one previous state.
#pragma once

#include "core/states/state.h"
#include "engine/scene/component.h"

#include <string_view>

namespace Kavrin::Tools::States {

class StateMachine : public engine::Component {
 public:
  State* currentState = nullptr;   // not owned; may be empty
  State* previousState = nullptr;  // not owned; may be empty

  // The class name of the current state; empty when there is none.
  [[nodiscard]] std::string_view StateName() const;

  // Switches to newState (may be empty): stops the current one, remembers it as previous and
  // starts the new one. Changing to the state that is already current does nothing.
  void ChangeState(State* newState);
  // Stops the current state and starts previousState again; previousState stays as it is, so
  // reverting twice stops and restarts the same state.
  void RevertState();

  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnDisable() override;
  void OnDestroy() override;

  // Pointer hooks of the machine's collider, for whatever delivers them.
  void OnPointerDown();
  void OnPointerDrag();
  void OnPointerEnter();
  void OnPointerExit();
  void OnPointerOver();
  void OnPointerUp();
  void OnPointerUpAsButton();
};

}  // namespace Kavrin::Tools::States
