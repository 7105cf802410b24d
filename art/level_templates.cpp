// Level templates: simple box art for the collectable's skin and trail displays and the
// placeholder marker; the key and the pet's stand wear their models (art/model_meshes.h).
#include "art/level_templates.h"

#include "art/finish_templates.h"
#include "art/model_meshes.h"
#include "art/prop_templates.h"
#include "art/special_level_templates.h"
#include "art/template_parts.h"

#include "core/level_data/level_editor.h"
#include "core/level_manager.h"
#include "level_objects/props/chest_key.h"
#include "level_objects/props/collectable_shop_item.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>

namespace art {
namespace {

const glm::vec4 kSkinColour{0.95f, 0.35f, 0.6f, 1.f};
const glm::vec4 kTrailColour{0.3f, 0.75f, 1.f, 1.f};
const glm::vec4 kMarkerColour{0.85f, 0.87f, 0.95f, 1.f};
// What the player's hit box meets: a lane's middle, about as tall as the number.
const glm::vec3 kPickUpTrigger{0.8f, 1.2f, 0.6f};
// Half of the 1.2 height above, so the box reaches from y 0 to y 1.2 and stands on the object's
// origin; change the height and this has to follow.
const glm::vec3 kPickUpTriggerCentre{0.f, 0.6f, 0.f};

// Makes one child of the item, hidden from the start, and returns it so that the caller can keep
// its address and add more components to it.
engine::GameObject& Display(engine::Scene& scene, engine::Transform& parent, std::string name, const MeshPtr& mesh) {
  engine::GameObject& display = scene.CreateObject(std::move(name), &parent);
  display.AddComponent<engine::MeshRenderer>(mesh);
  // The 0.8 skin cube then spans y 0.2 to 1.0. The pet stand's mesh has its top face at its own y
  // 0, so a pet stands at 0.6.
  display.transform().SetLocalPosition({0.f, 0.6f, 0.f});
  display.SetActive(false);  // SetCollectableItemData shows the one chosen
  return display;
}

// The box meshes are static: the first call makes them and later items share them, so they must
// not be altered for a single item.
engine::GameObject& BuildCollectableItem(engine::Scene& scene) {
  static const MeshPtr skin = Box({0.8f, 0.8f, 0.8f}, kSkinColour);
  static const MeshPtr trail = Box({0.3f, 0.3f, 1.2f}, kTrailColour);
  const MeshPtr& pet = PetStandMesh();  // the pet itself is made under it
  engine::GameObject& root = scene.CreateObject("CollectableItem");
  auto& item = root.AddComponent<Kavrin::CollectableShopItem>();
  item.skinObject = &Display(scene, root.transform(), "skinObject", skin);
  item.trailObject = &Display(scene, root.transform(), "trailObject", trail);
  // Reads trailObject back, so it must come after the line that sets it.
  item.trailTR = &item.trailObject.get()->AddComponent<engine::TrailRenderer>();
  item.petObject = &Display(scene, root.transform(), "petObject", pet);
  // The trigger sits on the root, not on a display, because the displays start inactive.
  Trigger(root, kPickUpTrigger, kPickUpTriggerCentre);
  return root;
}

engine::GameObject& BuildChestKey(engine::Scene& scene) {
  const MeshPtr& mesh = ChestKeyMesh();
  engine::GameObject& root = scene.CreateObject("ChestKey");
  root.AddComponent<Kavrin::ChestKey>().particle = kKeyCollectEffectTemplateName;
  Trigger(root, kPickUpTrigger, kPickUpTriggerCentre);
  // Needs no lift, unlike the displays: the key's mesh already stands above its origin, from about
  // 0.055 to 0.995 of its height.
  engine::GameObject& model = scene.CreateObject("model", &root.transform());
  model.AddComponent<engine::MeshRenderer>(mesh);
  return root;
}

engine::GameObject& BuildLevelMarker(engine::Scene& scene) {
  static const MeshPtr mesh = Box({0.3f, 1.2f, 0.3f}, kMarkerColour);
  engine::GameObject& root = scene.CreateObject("LevelMarker");
  engine::GameObject& post = scene.CreateObject("post", &root.transform());
  post.AddComponent<engine::MeshRenderer>(mesh);
  // Half the post's 1.2 height, which puts its foot at the root's y 0.
  post.transform().SetLocalPosition({0.f, 0.6f, 0.f});
  return root;
}

}  // namespace

// The finish templates that BuildLevelManager names are not among these three, so they need their
// own registration.
void RegisterLevelTemplates(engine::Scene& scene) {
  scene.RegisterTemplate("CollectableItem", BuildCollectableItem);
  scene.RegisterTemplate("ChestKey", BuildChestKey);
  scene.RegisterTemplate("LevelMarker", BuildLevelMarker);
}

// The fields are filled in after AddComponent, so the manager can rely on them only once this
// function has returned, not while the component is being added.
Kavrin::Core::LevelManager& BuildLevelManager(engine::Scene& scene) {
  namespace Loader = Kavrin::Tools::LevelEditor::Independent;
  engine::GameObject& managerObject = scene.CreateObject("LevelManager");
  auto& manager = managerObject.AddComponent<Kavrin::Core::LevelManager>();
  manager.LevelListType = Kavrin::Core::LevelManager::LevelListTypes::ScriptableObjectFromFolder;
  manager.SOFolderPath = kLevelFolder;
  // The same folder as the ordinary levels, so file names alone tell the two kinds apart.
  manager.SOBonusPath = kLevelFolder;
  // Matched by position: ordinary finish, bonus finish, fight arena.
  manager.finishTemplates = {kFinishTemplate, kBonusFinishTemplateName, kFightArenaTemplateName};

  // Made without a parent, so the level root is not tied to the manager's or the loader's
  // transform.
  engine::GameObject& root = scene.CreateObject("levelObjects");
  engine::GameObject& loaderObject = scene.CreateObject("LevelEditor");
  auto& loader = loaderObject.AddComponent<Loader::LevelEditor>();
  loader.levelObjects = &root;
  manager.LevelEditor = &loader;
  return manager;
}

}  // namespace art
