// Parameter fields: a level object declares its parameter record's fields once, as a table
// of name -> member, and both directions of ILevelObject follow from it:
//
//   class EnemyNumberController : public engine::Component, public ILevelObject {
//    public:
//     struct PrefabData { int value = -5; float speed = 0.f; bool isMoving = false; Kind kind{}; };
//     PrefabData Data;
//     std::string SaveParameters() const override { return SaveParameterRecord(Data, kFields); }
//     void LoadParameters(std::string_view json) override {
//       LoadParameterRecord(Data, kFields, json, "EnemyNumber");
//     }
//    private:
//     static constexpr std::array<ParameterField<PrefabData>, 4> kFields{{
//         Field<&PrefabData::value>("value"), Field<&PrefabData::speed>("speed"),
//         Field<&PrefabData::isMoving>("isMoving"), Field<&PrefabData::kind>("kind")}};
//   };
//
// Field types: int, float, bool and enumerations (stored as their integer value; the value is
// not range-checked, as the record's own reader decides what an unknown kind means).
// Reading: ints take JSON integers within int; floats take JSON numbers finite as a float; bools take
// true/false; enums take integers. Loading is all or nothing: when the text is not a JSON
// object, or any named field has a value of the wrong type, nothing changes and
// LEVEL_PARAMETERS_BAD says which (no half-applied records).
// The table order is the written order: keep it the declaration order of the record.
// Leaves out nested records, lists and text fields (no parameter record of the game has one).
#pragma once

#include "core/level_data/detail/json_numbers.h"

#include "engine/core/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kavrin::Tools::LevelEditor::Independent {

template <class Record>
struct ParameterField {
  std::string_view name;
  nlohmann::ordered_json (*save)(const Record& record);
  // False when `value` has the wrong type for the field; the field is then unchanged.
  bool (*load)(Record& record, const engine::Json& value);
};

namespace detail {

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};

template <class T>
nlohmann::ordered_json SaveValue(T value) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<long long>(value);
  else if constexpr (std::is_same_v<T, float>)
    return FloatForJson(value);
  else
    return value;
}

template <class T>
bool LoadValue(T& field, const engine::Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (!value.is_number()) return false;
    // 1e39 would turn into an infinite float (and be saved back as null).
    const double v = value.get<double>();
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    field = static_cast<float>(v);
  } else {
    const std::optional<int> v = IntFromJson(value);
    if (!v) return false;
    field = static_cast<T>(*v);
  }
  return true;
}

enum class ParameterText { Empty, Bad, Object };
// Parses `json` into `out`; Bad is already logged (LEVEL_PARAMETERS_BAD) with `owner` named.
ParameterText ParseParameterText(std::string_view json, std::string_view owner, engine::Json& out);
void ReportWrongType(std::string_view owner, std::string_view field);
std::string DumpParameters(const nlohmann::ordered_json& record);

}  // namespace detail

// One field of a parameter record: Field<&PrefabData::value>("value").
template <auto Member>
[[nodiscard]] constexpr auto Field(std::string_view name) {
  using Traits = detail::MemberOf<decltype(Member)>;
  using Record = typename Traits::Record;
  using T = typename Traits::Type;
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_enum_v<T>,
                "parameter fields are int, float, bool or an enumeration");
  return ParameterField<Record>{
      name, [](const Record& record) { return detail::SaveValue(record.*Member); },
      [](Record& record, const engine::Json& value) { return detail::LoadValue(record.*Member, value); }};
}

// The record as JSON text, fields in table order, 4-space indentation.
template <class Record>
[[nodiscard]] std::string SaveParameterRecord(const Record& record,
                                              std::type_identity_t<std::span<const ParameterField<Record>>> fields) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const ParameterField<Record>& field : fields) out[std::string(field.name)] = field.save(record);
  return detail::DumpParameters(out);
}

// Overwrites the fields `json` names (see the rules above). `owner` names the object in logs.
template <class Record>
void LoadParameterRecord(Record& record, std::type_identity_t<std::span<const ParameterField<Record>>> fields,
                         std::string_view json, std::string_view owner) {
  engine::Json parsed;
  if (detail::ParseParameterText(json, owner, parsed) != detail::ParameterText::Object) return;
  Record loaded = record;
  for (const ParameterField<Record>& field : fields) {
    const auto it = parsed.find(field.name);
    if (it == parsed.end()) continue;
    if (!field.load(loaded, *it)) {
      detail::ReportWrongType(owner, field.name);
      return;
    }
  }
  record = loaded;
}

}  // namespace Kavrin::Tools::LevelEditor::Independent
