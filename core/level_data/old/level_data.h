// Legacy LevelData: a level of the older format, which kept the collectable and the chest key
// apart from the other objects. Read only by the Converter; there is no storage form.
#pragma once

#include "core/level_data/old/level_object.h"

#include <vector>

namespace Kavrin::Tools::LevelEditor::Old {

struct LevelData {
  LevelObject collectibleItem;
  LevelObject keyPrefab;
  std::vector<LevelObject> levelObjects;
};

}  // namespace Kavrin::Tools::LevelEditor::Old
