// FloatWithJoystick: turn toward the stick, glide forward.
#include "player/movement/float_with_joystick.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/world/world.h"
#include "player/animator.h"
#include "player/movement/joystick.h"
#include "player/movement/look_rotation.h"
#include "player/movement/move_with_joystick.h"
#include "player/movement/player_movement_controller.h"

namespace Kavrin::Tools::Player {

// Joystick, animator and turn rate are copied here, so later changes to those fields of the owner
// do not reach this state; `speed` is read from the owner each frame.
FloatWithJoystick::FloatWithJoystick(PlayerMovementController& owner)
    : State("FloatWithJoystick"),
      player(owner),
      joystick(owner.joystick),
      animator(owner.animator),
      rotationSpeed(owner.rotationSpeed) {}

void FloatWithJoystick::OnStart() { ShowJoystick(joystick, true); }
void FloatWithJoystick::OnStop() { ShowJoystick(joystick, false); }

void FloatWithJoystick::OnUpdate() {
  const glm::vec3 input(joystick != nullptr ? joystick->Horizontal() : 0.f, 0.f,
                        joystick != nullptr ? joystick->Vertical() : 0.f);
  const float length = glm::length(input);
  // Set before the dead-zone return, so the animator still sees the stick come to rest.
  if (animator != nullptr) animator->SetFloat("Speed", length);
  if (length < kDeadZone) return;
  // From f toward input − f, which settles on the input direction.
  engine::Transform& t = player.transform();
  const float dt = player.world().time.deltaTime();
  const glm::vec3 f = t.forward();
  // The cap keeps a long frame from overshooting: 0.5 s at a rate of 5 would give 2.5 and becomes
  // 1.
  const float blend = glm::clamp(dt * rotationSpeed, 0.f, 1.f);
  // Facing (0,0,1) with the stick at (1,0,0) and a blend of 0.25 gives (0.25,0,0.5), about 27° to
  // the right. LookRotation normalises it, and a zero sum keeps the current rotation.
  t.SetRotation(LookRotation(f + ((input - f) - f) * blend, glm::vec3(0.f, 1.f, 0.f), t.rotation()));
  t.Translate(t.forward() * (dt * player.speed * length));
}

}  // namespace Kavrin::Tools::Player
