// The level file loader on any text: it never crashes, and whatever it reads it writes back in a
// form that reads as the same level, and writes the same text again (an edited level saved and
// reloaded is the level that was saved).
#include "tests/fuzz/fuzz_check.h"

#include "core/level_data/level_data.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using Kavrin::Tools::LevelEditor::Independent::LevelData;
using Kavrin::Tools::LevelEditor::Independent::ParseLevelData;
using Kavrin::Tools::LevelEditor::Independent::WriteLevelData;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<LevelData> level = ParseLevelData(text, "fuzzed");
  if (!level) return 0;
  const std::string written = WriteLevelData(*level);
  const std::optional<LevelData> reread = ParseLevelData(written, "rewritten");
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(*reread == *level);
  FUZZ_CHECK(WriteLevelData(*reread) == written);
  return 0;
}
