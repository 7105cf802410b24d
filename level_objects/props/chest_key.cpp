// ChestKey: the pick-up, in the order the rule gives it.
#include "level_objects/props/chest_key.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"
#include "core/settings_keys.h"
#include "ui/ui_manager.h"

#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

namespace Kavrin {

using Core::CORE;

// Takes the key once. The flag is set before anything else, so a repeated trigger returns early,
// and the object is destroyed last because the steps before it still use its scene and position.
// Interface, store, effect, sound and haptics are each optional: a missing one is skipped and the
// others still run.
void ChestKey::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || isKeyGathered) return;
  isKeyGathered = true;
  if (CORE::UI != nullptr) CORE::UI->GiveKey();
  // Keyed by the level number shown, LastLevel + 1.
  if (engine::SettingsStore* store = Core::Context().store) {
    // If CountedLastLevel returns 4, the status is stored for level 5.
    const int levelNumber =
        Core::GameData::CountedLastLevel(store->GetInt(Core::Keys::LastLevel, Core::Keys::LastLevelDefault)) + 1;
    store->SetInt(Core::Keys::KeyStatus(levelNumber), 1);
  }
  if (!particle.empty())
    if (engine::GameObject* effect =
            scene().Instantiate(particle, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f)))
      scene().Destroy(*effect, kParticleSeconds);
  if (CORE::SFX != nullptr) CORE::SFX->PlaySound(Core::SFXManager::Sounds::KeyCollect);
  if (CORE::Haptics != nullptr) CORE::Haptics->Vibrate(engine::HapticPreset::RigidImpact);
  scene().Destroy(gameObject());
}

}  // namespace Kavrin
