// LevelObjects: the template level's collectable and key.
#include "core/level_data/level_objects.h"

#include "core/level_data/detail/collectable_choice.h"

#include "engine/world/world.h"

namespace Kavrin::Tools::LevelEditor::Independent {

void LevelObjects::SetCollectable(int /*currentLevel*/) {
  // Item 0 is the default item, "Selected" once the shop has started, so the walk passes it.
  constexpr int kFirstItem = 0;
  detail::ChooseSkinOrTrail(collectableObject.get(), kFirstItem, world().random);
}

void LevelObjects::SetKeyObject() {
  if (engine::GameObject* keyObject = keyPrefabObject.get()) keyObject->SetActive(true);
}

}  // namespace Kavrin::Tools::LevelEditor::Independent
