// Legacy LevelEditor: builds a legacy LevelData under the level root so the Converter can
// capture it in the current format. The collectable and the key are built first, inactive,
// placed without their child placement; then every object, named after its `parameters`
// text when that is not empty, placed with its first child.
// Bad records are skipped as in the current loader (LEVEL_TEMPLATE_UNKNOWN); an empty
// template is no object at all (the legacy format's way of saying "none").
// Leaves out parameters: the legacy format had no parameter records.
#pragma once

#include "core/level_data/old/level_data.h"

#include "engine/scene/scene.h"

#include <memory>
#include <vector>

namespace Kavrin::Tools::LevelEditor::Old {

class LevelEditor : public engine::Component {
 public:
  std::shared_ptr<LevelData> levelData;
  engine::ObjectRef levelObjects;  // the level root
  engine::ObjectRef collectableItem;
  engine::ObjectRef key;

  // The data's object list, or an empty list when there is no data.
  [[nodiscard]] std::vector<LevelObject> Objects() const;

  void LoadData();
  // Builds one special item inactive under the root; null when it names no template.
  engine::GameObject* LoadSpecialItem(const LevelObject& item);
  void Clear();
  // The legacy format is only ever read: nothing to save.
  void SaveData() {}
  void SetCollectable(int currentLevel, engine::GameObject* collectableObject);
  void SetCollectablePet(int currentLevel, engine::GameObject* collectableObject);

 private:
  [[nodiscard]] engine::Transform* Root() const;
};

}  // namespace Kavrin::Tools::LevelEditor::Old
