// Parameter fields: the parts of the record convention that are not per record type.
#include "core/level_data/parameter_fields.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>

namespace Kavrin::Tools::LevelEditor::Independent::detail {
namespace {
constexpr int kIndent = 4;
}

ParameterText ParseParameterText(std::string_view json, std::string_view owner, engine::Json& out) {
  // Empty (or blank) text is an object without parameters: the template's values stand.
  const bool blank =
      std::all_of(json.begin(), json.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  if (blank) return ParameterText::Empty;
  std::optional<engine::Json> parsed = engine::ParseJson(json);
  if (!parsed || !parsed->is_object()) {
    engine::LogWarn("LEVEL_PARAMETERS_BAD",
                    "parameters of '" + std::string(owner) + "' are not a JSON object; it keeps its template values");
    return ParameterText::Bad;
  }
  out = std::move(*parsed);
  return ParameterText::Object;
}

void ReportWrongType(std::string_view owner, std::string_view field) {
  engine::LogWarn(
      "LEVEL_PARAMETERS_BAD",
      "parameter '" + std::string(field) + "' of '" + std::string(owner) +
          "' has a value of the wrong type (or past what the field holds); it keeps all its template values");
}

std::string DumpParameters(const nlohmann::ordered_json& record) { return record.dump(kIndent); }

}  // namespace Kavrin::Tools::LevelEditor::Independent::detail
