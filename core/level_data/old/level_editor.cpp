// Legacy LevelEditor: building the older format.
#include "core/level_data/old/level_editor.h"

#include "core/level_data/detail/collectable_choice.h"
#include "core/level_data/level_editor.h"

#include "engine/world/world.h"

namespace Kavrin::Tools::LevelEditor::Old {
namespace {

namespace Current = Independent;

// All three values are relative to the parent, so the same helper serves a built object under the
// root and a child under that object.
void Place(engine::Transform& transform, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale(scale);
}

}  // namespace

// Hands out a copy, so changing the list does not alter levelData.
std::vector<LevelObject> LevelEditor::Objects() const {
  return levelData ? levelData->levelObjects : std::vector<LevelObject>{};
}

engine::Transform* LevelEditor::Root() const {
  return Current::detail::LevelRoot(levelObjects, "the legacy level loader '" + gameObject().name() + "'");
}

// Without data or a root it returns before clearing, so whatever was built earlier stays in place.
void LevelEditor::LoadData() {
  if (!levelData) return;
  engine::Transform* root = Root();
  if (root == nullptr) return;
  Clear();
  // Both references are reassigned on each build: an item without a template returns null, which
  // replaces the reference to the previous level's object.
  collectableItem = LoadSpecialItem(levelData->collectibleItem);
  key = LoadSpecialItem(levelData->keyPrefab);
  for (const LevelObject& record : levelData->levelObjects) {
    engine::GameObject* instance = Current::detail::BuildTemplate(scene(), record.Object, *root);
    if (instance == nullptr) continue;
    // Renaming hides the template name, but the TemplateOrigin that BuildTemplate attached still
    // holds it for the later capture.
    if (!record.parameters.empty()) instance->SetName(record.parameters);
    Place(instance->transform(), record.localPosition, record.localRotation, record.localScale);
    // Only child 0 has a stored placement; further children keep the template's. The count check
    // guards GetChild(0) on childless templates.
    if (instance->transform().childCount() > 0)
      Place(*instance->transform().GetChild(0), record.childPosition, record.childRotation, record.childScale);
  }
}

engine::GameObject* LevelEditor::LoadSpecialItem(const LevelObject& item) {
  // Tested before BuildTemplate, which would log an empty name as LEVEL_TEMPLATE_EMPTY, although
  // here it is a valid "none".
  if (item.Object.empty()) return nullptr;
  engine::Transform* root = Root();
  if (root == nullptr) return nullptr;
  engine::GameObject* instance = Current::detail::BuildTemplate(scene(), item.Object, *root);
  if (instance == nullptr) return nullptr;
  instance->SetActive(false);
  if (!item.parameters.empty()) instance->SetName(item.parameters);
  Place(instance->transform(), item.localPosition, item.localRotation, item.localScale);
  return instance;
}

// With no root this destroys nothing, and Root has already logged the reason.
void LevelEditor::Clear() {
  if (engine::Transform* root = Root()) Current::detail::ClearRoot(scene(), *root);
}

void LevelEditor::SetCollectable(int /*currentLevel*/, engine::GameObject* collectableObject) {
  constexpr int kFirstCollectableItem = 1;  // as the current loader: 0 is the default item
  Current::detail::ChooseSkinOrTrail(collectableObject, kFirstCollectableItem, world().random);
}

// Unlike the skin or trail choice, this passes neither a start index nor a random source.
void LevelEditor::SetCollectablePet(int /*currentLevel*/, engine::GameObject* collectableObject) {
  Current::detail::ChoosePet(collectableObject);
}

}  // namespace Kavrin::Tools::LevelEditor::Old
