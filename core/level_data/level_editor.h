// LevelEditor: the level loader. It turns `levelData` into scene objects under the level
// root `levelObjects`, hands each object its parameter text (ILevelObject), and remembers the
// two objects the level manager may switch on: the collectable shop item and the chest key.
// It also chooses which shop item the collectable shows. Clearing the root is how the bonus
// and fight levels replace a normal level.
//
// Building (LoadData), per record in list order: instantiate the template under the root;
// note it as `key` / `collectableItem` when its root carries ChestKey / CollectableShopItem
// (a later one replaces an earlier one); name it exactly as its template; load its parameters
// into the first ILevelObject on it or below it (depth first, active objects only); apply
// ActiveSelf; place it from RootTransfrom, and its first child, if it has one, from
// ChildTransfrom. Parameters are in before the object's Start runs.
// Bad records never stop a build: an empty template name (LEVEL_TEMPLATE_EMPTY) or one no
// template has (LEVEL_TEMPLATE_UNKNOWN) is skipped, bad parameter text leaves the object with
// its template values (LEVEL_PARAMETERS_BAD), and the rest of the level builds.
//
// SaveData captures the objects under the root back into `levelData` (a new record when it is
// empty): what an authoring tool and the legacy Converter need. The game never calls it.
// Leaves out authoring UI and the template folder (PrefabsFolder is kept for tools only).
#pragma once

#include "core/level_data/level_data.h"

#include "engine/scene/scene.h"

#include <memory>
#include <string>

namespace Kavrin::Tools::LevelEditor::Independent {

class ILevelObject;

class LevelEditor : public engine::Component {
 public:
  static inline std::string PrefabsFolder;  // authoring setting; not read during play

  std::shared_ptr<LevelData> levelData;  // the level to build (null: nothing to build)
  engine::ObjectRef levelObjects;        // the level root; every built object is its child
  engine::ObjectRef collectableItem;     // the built object carrying CollectableShopItem
  engine::ObjectRef key;                 // the built object carrying ChestKey

  // Builds `levelData` under the root after clearing it; does nothing when there is no data.
  void LoadData();
  // Destroys every child of the root at once (not at the end of the frame).
  void Clear();
  void SaveData();
  // Shows a skin or a trail on `collectableObject` (the first ones still locked). The level
  // argument is accepted and not used, as the choice depends on the shop only.
  void SetCollectable(int currentLevel, engine::GameObject* collectableObject);
  // Shows a pet on `collectableObject` (the first one still locked), if the shop has it.
  void SetCollectablePet(int currentLevel, engine::GameObject* collectableObject);

  // The root, or null (logged once per call) when the scene set-up gave none.
  [[nodiscard]] engine::Transform* Root() const;
};

// The first ILevelObject on `object` or below it, depth first, skipping inactive children
// (the object itself is searched even when inactive, so stored-inactive objects capture).
[[nodiscard]] ILevelObject* FindLevelObject(const engine::GameObject& object);

// Level loaders share these steps.
namespace detail {
// The level root a loader builds under, or null with LEVEL_ROOT_MISSING naming `loader`.
engine::Transform* LevelRoot(const engine::ObjectRef& levelObjects, const std::string& loader);
// Instantiates `templateName` under `root` with a TemplateOrigin, or logs and returns null
// (LEVEL_TEMPLATE_EMPTY, LEVEL_TEMPLATE_UNKNOWN).
engine::GameObject* BuildTemplate(engine::Scene& scene, const std::string& templateName, engine::Transform& root);
// Destroys every child of `root` at once.
void ClearRoot(engine::Scene& scene, engine::Transform& root);
}  // namespace detail

}  // namespace Kavrin::Tools::LevelEditor::Independent
