// TemplateOrigin: remembers which template a built level object came from, because a built
// object may be renamed (the legacy loader names objects after their parameters). The level
// loaders put it on the root of every object they build; capturing a built level back into
// LevelData (LevelEditor::SaveData) reads it. Objects placed by hand have none and are
// captured under their own name.
// Leaves out every behaviour: it is a label.
#pragma once

#include "engine/scene/component.h"

#include <string>
#include <utility>

namespace Kavrin::Tools::LevelEditor::Independent {

class TemplateOrigin : public engine::Component {
 public:
  explicit TemplateOrigin(std::string name) : templateName(std::move(name)) {}

  std::string templateName;
};

}  // namespace Kavrin::Tools::LevelEditor::Independent
