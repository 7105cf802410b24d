// Checked integer reads for level data.
#include "core/level_data/detail/json_numbers.h"

#include <limits>

namespace Kavrin::Tools::LevelEditor::Independent::detail {

std::optional<int> IntFromJson(const engine::Json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<unsigned long long>();
    // Compared while still unsigned, so a value above the signed range cannot wrap to a negative
    // and pass.
    if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  // A number written as 3.0 is stored as floating point and is refused here, as are texts and
  // booleans.
  if (!value.is_number_integer()) return std::nullopt;
  const auto v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace Kavrin::Tools::LevelEditor::Independent::detail
