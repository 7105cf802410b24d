// Number helpers shared by the level data readers and writers: integers read back only when
// they fit, and floats written the way a person typed them (0.3, not 0.30000001192092896).
// Internal to core/level_data.
#pragma once

#include "engine/core/json.h"
#include "engine/core/number_text.h"

#include <optional>

namespace Kavrin::Tools::LevelEditor::Independent::detail {

using engine::FloatForJson;
// The value as an int when it is a JSON integer within int, else nullopt.
[[nodiscard]] std::optional<int> IntFromJson(const engine::Json& value);

}  // namespace Kavrin::Tools::LevelEditor::Independent::detail
