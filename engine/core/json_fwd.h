// The JSON type by name only, for headers that pass values through without building or reading
// them; a file that does either includes engine/core/json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

}  // namespace engine
