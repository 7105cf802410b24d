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
// Leaves out caching: a scene load reads one level, once.
#pragma once

#include "core/level_data/level_object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Tools::LevelEditor::Independent {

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
