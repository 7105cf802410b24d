// Converter: legacy build, current capture, clear — level by level.
#include "core/level_data/old/converter.h"

#include "core/level_data/level_editor.h"
#include "core/level_data/old/level_editor.h"

#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace Kavrin::Tools::LevelEditor::Old {

// Works one index at a time because both loaders share one root: build, capture and clear must
// finish before the next level starts.
void Converter::Convert() {
  Old::LevelEditor* legacy = LevelEditorOld.get();
  Independent::LevelEditor* current = LevelEditorNew.get();
  if (legacy == nullptr || current == nullptr) {
    engine::LogWarn("CONVERTER_LOADER_MISSING", "the converter needs both level loaders; nothing was converted");
    return;
  }
  const int available = static_cast<int>(oldData.size());
  if (maxIndex > available)
    engine::LogWarn("CONVERTER_INDEX_OUT_OF_RANGE", "maxIndex " + std::to_string(maxIndex) + " is past the " +
                                                        std::to_string(available) +
                                                        " legacy levels; converting those only");
  // With maxIndex 10 and 7 legacy levels, last is 7. A newData of 3 then grows to 7 with null
  // entries, while a longer one keeps its tail. A zero or negative maxIndex converts nothing.
  const int last = std::min(maxIndex, available);
  if (static_cast<int>(newData.size()) < last) newData.resize(static_cast<std::size_t>(last));
  for (int i = 0; i < last; ++i) {
    const auto index = static_cast<std::size_t>(i);
    legacy->levelData = oldData[index];
    current->levelData = newData[index];
    legacy->LoadData();
    current->SaveData();
    newData[index] = current->levelData;  // SaveData made one when there was none
    // Must follow SaveData, which reads the built objects. It also keeps this level out of the
    // next capture when the next oldData entry is null, since the legacy LoadData then returns
    // before its own Clear.
    current->Clear();
  }
}

}  // namespace Kavrin::Tools::LevelEditor::Old
