// The collectable searches every loader shares (current, legacy and template levels): which
// shop item a level's collectable shows, found by walking the stored item statuses, and the
// "Unlocked" marks the walk leaves behind. Internal to core/level_data.
#pragma once

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace Kavrin::Tools::LevelEditor::Independent::detail {

// The first skin and the first trail from `firstItem` on whose status is not past "Locked"
// are both marked "Unlocked"; the collectable then shows one of them that the shop has (a
// fair coin decides when both are), or nothing when neither is.
// Nothing at all happens without a collectable object.
void ChooseSkinOrTrail(engine::GameObject* collectableObject, int firstItem, engine::Random& random);
// The same walk over pets from item 0; shows the pet when the shop has it.
void ChoosePet(engine::GameObject* collectableObject);

}  // namespace Kavrin::Tools::LevelEditor::Independent::detail
