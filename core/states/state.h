// State: one state of a StateMachine — a plain object (not a scene component) created by its
// machine's owner, living as long as the machine, and told what the machine's scene object
// receives while it is current. OnStart, OnUpdate and OnStop are the state's own; every other
// hook does nothing unless the state overrides it.
#pragma once

#include <string_view>

namespace engine {
class Collider;
}

namespace Kavrin::Tools::States {

class State {
 public:
  // `className` is what the machine reports as its StateName, e.g. "Tutorial_Walk".
  explicit State(std::string_view className) : className_(className) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  virtual ~State() = default;

  [[nodiscard]] std::string_view className() const { return className_; }

  virtual void OnStart() = 0;   // became current
  virtual void OnUpdate() = 0;  // every frame while current
  virtual void OnStop() = 0;    // stopped being current, or the machine was disabled
  virtual void OnFixedUpdate() {}

  // Contacts of the machine's object; `other` is the collider on the other side (our
  // engine's collision record).
  virtual void OnTriggerEnter(engine::Collider& /*other*/) {}
  virtual void OnTriggerStay(engine::Collider& /*other*/) {}
  virtual void OnTriggerExit(engine::Collider& /*other*/) {}
  virtual void OnCollisionEnter(engine::Collider& /*other*/) {}
  virtual void OnCollisionStay(engine::Collider& /*other*/) {}
  virtual void OnCollisionExit(engine::Collider& /*other*/) {}

  virtual void OnDestroy() {}  // the machine's scene object is being destroyed

  // Pointer on the machine's own collider.
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerOver() {}  // every frame while over it
  virtual void OnPointerUp() {}
  virtual void OnPointerUpAsButton() {}  // released over the object it was pressed on

 private:
  std::string_view className_;
};

}  // namespace Kavrin::Tools::States
