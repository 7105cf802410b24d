// LevelEditor: building, clearing and capturing a level, and the collectable choices.
#include "core/level_data/level_editor.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/level_data/detail/collectable_choice.h"
#include "core/level_data/i_level_object.h"
#include "core/level_data/template_origin.h"
#include "level_objects/props/chest_key.h"
#include "level_objects/props/collectable_shop_item.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace Kavrin::Tools::LevelEditor::Independent {
namespace {

// Depth first, an object's own components before its children, children in order; the first match
// wins. An inactive child is skipped with everything below it, but the active state of the
// starting object is not tested, so a capture also finds the parameters of an inactive root
// object.
ILevelObject* FindInActiveChildren(const engine::GameObject& object) {
  for (const auto& component : object.components())
    if (auto* found = dynamic_cast<ILevelObject*>(component.get()); found != nullptr) return found;
  for (const engine::Transform* child : object.transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (ILevelObject* found = FindInActiveChildren(child->gameObject())) return found;
  }
  return nullptr;
}

// What a capture stores as the object's template.
std::string TemplateNameOf(const engine::GameObject& object) {
  // The recorded origin takes precedence, so renaming a built object does not change which
  // template it is saved as. The object's name serves only for objects that lack that component.
  if (const auto* origin = object.GetComponent<TemplateOrigin>()) return origin->templateName;
  return object.name();
}

}  // namespace

ILevelObject* FindLevelObject(const engine::GameObject& object) { return FindInActiveChildren(object); }

namespace detail {

engine::Transform* LevelRoot(const engine::ObjectRef& levelObjects, const std::string& loader) {
  engine::GameObject* root = levelObjects.get();
  if (root == nullptr) {
    engine::LogWarn("LEVEL_ROOT_MISSING", loader + " has no level root (levelObjects); nothing is built or cleared");
    return nullptr;
  }
  return &root->transform();
}

// A null result means "skip this record", so one bad template name does not stop the rest of the
// level from being built.
engine::GameObject* BuildTemplate(engine::Scene& scene, const std::string& templateName, engine::Transform& root) {
  if (templateName.empty()) {
    engine::LogWarn("LEVEL_TEMPLATE_EMPTY", "a level object names no template; it is skipped");
    return nullptr;
  }
  if (!scene.HasTemplate(templateName)) {
    engine::LogWarn("LEVEL_TEMPLATE_UNKNOWN", "no template named '" + templateName + "'; that object is skipped");
    return nullptr;
  }
  engine::GameObject* instance = scene.Instantiate(templateName, &root);
  // Records the template for a later capture, where TemplateNameOf reads it back.
  if (instance != nullptr) instance->AddComponent<TemplateOrigin>(templateName);
  return instance;
}

void ClearRoot(engine::Scene& scene, engine::Transform& root) {
  // Takes child 0 each time because every removal shifts the list. The count is compared before
  // and after, since a child that stays linked would otherwise keep this loop running forever.
  while (root.childCount() > 0) {
    const int before = root.childCount();
    scene.DestroyImmediate(root.GetChild(0)->gameObject());
    // A child already inside its own removal stays linked until that ends: leave it.
    if (root.childCount() >= before) break;
  }
}

}  // namespace detail

engine::Transform* LevelEditor::Root() const {
  return detail::LevelRoot(levelObjects, "the level loader '" + gameObject().name() + "'");
}

// Without level data or a root it returns before clearing, so whatever was built earlier stays.
// Otherwise the old objects go first, and the records are built in list order.
void LevelEditor::LoadData() {
  if (!levelData) return;
  engine::Transform* root = Root();
  if (root == nullptr) return;
  Clear();
  // Before the finish is built: its Start reads which kind it is.
  if (Core::GameData* data = Core::CORE::Data)
    data->isHumanGunLevelEndActive = levelData->finish == LevelData::Finish::Combo;
  for (const LevelObject& record : levelData->levelObjects) {
    engine::GameObject* instance = detail::BuildTemplate(scene(), record.Object, *root);
    if (instance == nullptr) continue;
    // When several records hold a key or a collectable, the last one wins; when none does, the
    // member keeps its earlier value.
    if (instance->GetComponent<ChestKey>() != nullptr) key = instance;
    if (instance->GetComponent<CollectableShopItem>() != nullptr) collectableItem = instance;
    instance->SetName(record.Object);
    if (ILevelObject* parameters = instance->GetComponentInChildren<ILevelObject>())
      parameters->LoadParameters(record.ParametersJSON);
    // Applied after the parameters, so they are already stored when the recorded active state
    // takes effect.
    instance->SetActive(record.ActiveSelf);
    record.RootTransfrom.ApplyTo(instance->transform());
    // Only the first child has a recorded placement. A record without one still carries the
    // identity default, and that is what gets applied here, not the template's own child
    // placement.
    if (instance->transform().childCount() > 0) record.ChildTransfrom.ApplyTo(*instance->transform().GetChild(0));
  }
}

void LevelEditor::Clear() {
  if (engine::Transform* root = Root()) detail::ClearRoot(scene(), *root);
}

// Captures the root's direct children in order, which becomes the build order of the next load.
// Placements are stored for the child and its own first child only; anything deeper comes from the
// template.
void LevelEditor::SaveData() {
  engine::Transform* root = Root();
  if (root == nullptr) return;
  if (!levelData) levelData = std::make_shared<LevelData>();
  // Only the object list is emptied, so the level keeps its finish. The data is changed in place,
  // and other holders of the same shared pointer see the new list.
  levelData->levelObjects.clear();
  for (const engine::Transform* child : root->children()) {
    const engine::GameObject& object = child->gameObject();
    LevelObject record;
    record.Object = TemplateNameOf(object);
    record.ActiveSelf = object.activeSelf();
    // An object without a parameter component keeps the record's default text.
    if (const ILevelObject* parameters = FindLevelObject(object)) record.ParametersJSON = parameters->SaveParameters();
    record.RootTransfrom = TransformInfo::Of(*child);
    if (child->childCount() > 0) record.ChildTransfrom = TransformInfo::Of(*child->GetChild(0));
    levelData->levelObjects.push_back(std::move(record));
  }
}

// The level number has no influence; the choice depends on the stored statuses, the shop's counts
// and the world's random generator.
void LevelEditor::SetCollectable(int /*currentLevel*/, engine::GameObject* collectableObject) {
  // Skin and trail 0 are the shop's default items, so the search starts at 1.
  constexpr int kFirstCollectableItem = 1;
  detail::ChooseSkinOrTrail(collectableObject, kFirstCollectableItem, world().random);
}

// Draws no random number: the first locked pet is the only candidate.
void LevelEditor::SetCollectablePet(int /*currentLevel*/, engine::GameObject* collectableObject) {
  detail::ChoosePet(collectableObject);
}

}  // namespace Kavrin::Tools::LevelEditor::Independent
