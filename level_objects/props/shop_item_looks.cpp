// Shop item looks: the game data's lists by item id.
#include "level_objects/props/shop_item_looks.h"

#include "core/CORE.h"
#include "core/game_data.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/game_object.h"

#include <string>
#include <vector>

namespace Kavrin {
namespace {

// Entry id − 1 of `list`, or null (and a log line) when it has none.
template <class T>
const T* ForItem(const std::vector<T>& list, std::int32_t itemID, const char* what, std::string_view code) {
  // Item 1 reads entry 0. Item 0 becomes -1 and fails the range check below, so the default item
  // takes the logging path too.
  const std::int32_t index = itemID - 1;
  if (index >= 0 && index < static_cast<std::int32_t>(list.size())) return &list[static_cast<std::size_t>(index)];
  engine::LogWarn(code, std::string("the game data has no ") + what + " for item " + std::to_string(itemID) +
                            "; the display keeps its look");
  return nullptr;
}

}  // namespace

// Without game data this returns silently; only an id with no entry is logged.
void WearTrailTexture(engine::TrailRenderer& trail, std::int32_t itemID, std::string_view code) {
  const Core::GameData* data = Core::CORE::Data;
  if (data == nullptr) return;
  if (const std::string* texture = ForItem(data->trailTextures, itemID, "trail texture", code))
    trail.mainTexture.name = *texture;
}

// Two lookups in a row: the id gives a material name, and the name gives the material from the
// shared library. Nothing on the display is touched until both succeed, so a failure never leaves
// it half changed.
void WearSkinMaterial(engine::GameObject& display, std::int32_t itemID, std::string_view code) {
  const Core::GameData* data = Core::CORE::Data;
  if (data == nullptr) return;
  const Core::MaterialRef* name = ForItem(data->spraySkinMaterials, itemID, "skin material", code);
  if (name == nullptr) return;
  const engine::MaterialPtr material = engine::SharedMaterials().Find(*name);
  if (material == nullptr) {
    engine::LogWarn(code, "skin material '" + *name + "' is not in the material library; the display keeps its look");
    return;
  }
  // Inactive children are included, so parts shown later already wear the skin. Each renderer's
  // whole material list is replaced by this one entry, and all of them share the same material
  // object.
  for (engine::MeshRenderer* renderer : display.GetComponentsInChildren<engine::MeshRenderer>(true))
    renderer->sharedMaterials = {material};
}

}  // namespace Kavrin
