// Converter: brings legacy levels over to the current format. For each i below maxIndex the
// legacy loader builds oldData[i], the current loader captures what was built into
// newData[i] (SaveData), then clears it. Both loaders must share one level root, since the
// current loader captures what the legacy one built there. A missing newData[i] is created.
// Leaves out writing files: the caller stores newData (WriteLevelData) where it wants.
#pragma once

#include "core/level_data/level_data.h"
#include "core/level_data/old/level_data.h"

#include "engine/scene/scene.h"

#include <memory>
#include <vector>

namespace Kavrin::Tools::LevelEditor {
namespace Independent {
class LevelEditor;
}
namespace Old {

class LevelEditor;

class Converter : public engine::Component {
 public:
  std::vector<std::shared_ptr<LevelData>> oldData;
  std::vector<std::shared_ptr<Independent::LevelData>> newData;
  engine::Ref<Old::LevelEditor> LevelEditorOld;
  engine::Ref<Independent::LevelEditor> LevelEditorNew;
  int maxIndex = 0;

  void Convert();
};

}  // namespace Old
}  // namespace Kavrin::Tools::LevelEditor
