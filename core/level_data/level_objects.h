// LevelObjects: sits on the root of a level built from a template (the template level
// sources of the level manager) and points at that level's collectable shop item and chest
// key, which the template holds inactive.
// Leaves out building: the level manager instantiates the template itself.
#pragma once

#include "engine/scene/scene.h"

namespace Kavrin::Tools::LevelEditor::Independent {

class LevelObjects : public engine::Component {
 public:
  engine::ObjectRef collectableObject;  // the collectable shop item inside the template
  engine::ObjectRef keyPrefabObject;    // the chest key inside the template

  // As LevelEditor::SetCollectable on collectableObject, the searches starting at item 0.
  void SetCollectable(int currentLevel);
  // Shows the chest key.
  void SetKeyObject();
};

}  // namespace Kavrin::Tools::LevelEditor::Independent
