// Material properties and the shared material library.
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace engine {
namespace {
// Splits named material properties between dedicated fields and maps: the base colour and the main
// texture's scale and offset have fields, while floats and other colours go into maps. Lookups
// return defaults and add no entries. The library hands out shared pointers, so holders of one
// instance see each other's changes.
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";

// The texture setters go through this check and log a foreign name; GetTextureOffset compares
// directly, so reading one stays silent.
bool IsMainTex(std::string_view property) {
  if (property == kMainTex) return true;
  LogWarn("MATERIAL_TEXTURE_UNKNOWN",
          std::string("only _MainTex has a scale and offset, not ") + std::string(property));
  return false;
}
}  // namespace

void Material::SetColor(std::string_view property, glm::vec4 value) {
  if (property == kColor) {
    color = value;
  } else {
    colours.insert_or_assign(std::string(property), value);
  }
}

glm::vec4 Material::GetColor(std::string_view property) const {
  if (property == kColor) return color;
  auto it = colours.find(property);
  return it == colours.end() ? glm::vec4(1.f) : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  floats.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

void Material::SetTextureScale(std::string_view property, glm::vec2 value) {
  if (IsMainTex(property)) mainTextureScale = value;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 value) {
  if (IsMainTex(property)) mainTextureOffset = value;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  return property == kMainTex ? mainTextureOffset : glm::vec2(0.f);
}

MaterialPtr MaterialLibrary::Register(Material material) {
  auto shared = std::make_shared<Material>(std::move(material));
  // The name comes from the new instance because the parameter has been moved from. Replacing an
  // entry leaves earlier holders with the old instance.
  byName_.insert_or_assign(shared->name, shared);
  return shared;
}

MaterialPtr MaterialLibrary::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

MaterialLibrary& SharedMaterials() {
  // Built on the first call, so other static initialisers can use it.
  static MaterialLibrary library;
  return library;
}

}  // namespace engine
