// LevelObject: one placed object of a level — which template to build, whether it starts
// active, its parameter text and the local placement of the object and of its first child.
// The field names are the stored format (the misspelt "Transfrom" included): never rename one.
// Leaves out how the record is stored (level_data.h) and built (level_editor.h).
#pragma once

#include "core/level_data/transform_info.h"

#include <string>

namespace Kavrin::Tools::LevelEditor::Independent {

struct LevelObject {
  std::string Object;            // template name; empty records are skipped when building
  bool ActiveSelf = true;        // the collectable and the chest key are stored inactive
  std::string ParametersJSON;    // the object's parameter record (ilevel_object.h); may be empty
  TransformInfo RootTransfrom;   // placement under the level root
  TransformInfo ChildTransfrom;  // placement of the first child, if there is one

  friend bool operator==(const LevelObject&, const LevelObject&) = default;
};

}  // namespace Kavrin::Tools::LevelEditor::Independent
