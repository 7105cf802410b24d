// ILevelObject: what a level object with parameters offers the level loader. The component
// keeps its parameter record, a nested `PrefabData`, in its field `Data`; the record travels
// as the JSON text of LevelObject::ParametersJSON.
//
// The convention (parameter_fields.h implements it, so each object only lists its fields):
//   - one JSON object whose members are the record's fields, named exactly like them, in
//     declaration order: numbers, true/false, enumerations as their integer values;
//   - SaveParameters writes it with line breaks and 4-space indentation;
//   - LoadParameters overwrites only the members present; fields the text does not name keep
//     their template values, and members that match no field are ignored. Empty text changes
//     nothing. Text that is not valid for the record changes nothing either
//     (LEVEL_PARAMETERS_BAD).
// During play LoadParameters only stores the record: the loader calls it after the object
// was created and before its Start, so objects read their parameters when they start.
// Leaves out authoring-time preview refreshes.
#pragma once

#include <string>
#include <string_view>

namespace Kavrin::Tools::LevelEditor::Independent {

class ILevelObject {
 public:
  ILevelObject() = default;
  ILevelObject(const ILevelObject&) = delete;
  ILevelObject& operator=(const ILevelObject&) = delete;
  virtual ~ILevelObject() = default;

  // Authoring tools only.
  [[nodiscard]] virtual std::string SaveParameters() const = 0;
  virtual void LoadParameters(std::string_view json) = 0;
};

}  // namespace Kavrin::Tools::LevelEditor::Independent
