// LevelData: a level as data — the ordered list of placed objects (the order is the build
// order) — and its storage form, a JSON file under the asset root:
//
//   {"levelObjects": [
//     {"Object": "EnemyNumber", "ActiveSelf": true, "ParametersJSON": "{\"value\": -5}",
//      "RootTransfrom": {"LocalPosition": [0, 0, 40], "LocalRotation": [0, 0, 0, 1],
//                        "LocalScale": [1, 1, 1]},
//      "ChildTransfrom": {...}}]}
//
// Rotations are stored x, y, z, w. Reading is lenient where the meaning is clear and strict
// where it is not: absent members take their defaults (active, no parameters, identity
// placement), and "ParametersJSON" may also be a JSON object, taken as its text. A file that
// is not JSON, or has no "levelObjects" list, is broken as a whole (LEVEL_FILE_BROKEN, no
// level); a record with a member of the wrong type or shape is broken on its own
// (LEVEL_FILE_BROKEN naming its index) and left out, and the rest of the level stays.
// A level data asset "levels/Level 3" is the file "levels/Level 3.json"; a missing one is
// LEVEL_ASSET_MISSING.
// Limits, far above any level the generator makes (about 20 KiB, 70 objects, 230 units long):
// a file larger than kMaxLevelFileBytes is not read (LEVEL_FILE_REFUSED), and a level with
// more than kMaxLevelObjects records (LEVEL_TOO_MANY_OBJECTS) or a position farther than
// kMaxLevelReach from the level root on any axis (LEVEL_TOO_LONG) is refused as a whole: the
// road and the objects it would build would not fit in a phone's memory. A number that is not
// finite as a float (1e39), a scale past ±kMaxLevelScale or a rotation of length 0 makes its
// record broken (LEVEL_FILE_BROKEN).
// Leaves out caching: a scene load reads one level, once.
#pragma once

#include "core/level_data/level_object.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Tools::LevelEditor::Independent {

inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxLevelObjects = 2000;
inline constexpr double kMaxLevelReach = 5000.0;  // world units
inline constexpr double kMaxLevelScale = 100.0;

struct LevelData {
  // Which finish the level ends in: "finish": "combo" (value blocks and multipliers, shots past
  // the line) or "gates" (stages with a door). Absent: the gate stages; an unknown text is
  // LEVEL_FINISH_UNKNOWN and the gate stages too.
  enum class Finish { Gates, Combo };
  std::vector<LevelObject> levelObjects;
  Finish finish = Finish::Gates;

  friend bool operator==(const LevelData&, const LevelData&) = default;
};

// Parses the storage form; `source` names the file in log lines. nullopt when broken as a whole.
[[nodiscard]] std::optional<LevelData> ParseLevelData(std::string_view text, std::string_view source);
// The storage form, members in the order above, 4-space indentation.
[[nodiscard]] std::string WriteLevelData(const LevelData& data);

// "folder/name", or "name" alone for an empty folder (the asset root).
[[nodiscard]] std::string ResourcePath(std::string_view folder, std::string_view name);
// The level data asset at `resourcePath` (without ".json"), or nullptr when it is missing or
// broken (logged).
[[nodiscard]] std::shared_ptr<LevelData> LoadLevelDataAsset(std::string_view resourcePath);
[[nodiscard]] bool LevelDataAssetExists(std::string_view resourcePath);

}  // namespace Kavrin::Tools::LevelEditor::Independent
