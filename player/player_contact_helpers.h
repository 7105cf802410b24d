// Small helpers the player's contact handlers share (player_controller_contacts.cpp,
// player_controller_finish_contacts.cpp, player_controller_moves.cpp). Private to player/.
#pragma once

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"
#include "player/animator.h"
#include "player/player_controller.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/services/event_log.h"

#include <string>
#include <string_view>

namespace Kavrin::Scripts::Main::contacts {

// Bounce back: the speed is turned round and scaled by this.
constexpr float kThrownBack = -5.f;

inline void PlaySound(Core::SFXManager::Sounds sound) {
  if (Core::CORE::SFX != nullptr) Core::CORE::SFX->PlaySound(sound);
}

inline void Vibrate(const PlayerController& player, engine::HapticPreset preset) {
  // The fight opponent never vibrates.
  if (player.isFakePlayer || Core::CORE::Haptics == nullptr) return;
  Core::CORE::Haptics->Vibrate(preset);
}

// The component on the touched collider's object or above it; a contact that finds none
// does nothing, and says so (a template without its component is a content mistake).
template <class T>
T* Touched(const engine::Collider& other, std::string_view what) {
  T* found = other.gameObject().GetComponentInParent<T>();
  if (found == nullptr)
    engine::LogWarn("PLAYER_CONTACT_INCOMPLETE", "'" + other.gameObject().name() + "' is tagged \"" +
                                                     other.gameObject().tag() + "\" but carries no " +
                                                     std::string(what) + "; the contact does nothing");
  return found;
}

inline void CrossFadeAll(const engine::GameObject& root, std::string_view state) {
  for (Animator* animator : root.GetComponentsInChildren<Animator>(true)) animator->CrossFadeInFixedTime(state, 0.f);
}

// A line in the event log where a move starts: runs and level checks tell from it which moves happened.
inline void WriteMoveEvent(const char* name) {
  if (engine::EventLog* events = Core::Context().events) events->Write("move", engine::Json{{"name", name}});
}

}  // namespace Kavrin::Scripts::Main::contacts
