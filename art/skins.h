// Skins: the digit sets the game ships (one CharacterData per skin, as the shop sells them),
// the enemies' set, and the trail looks. A skin is a palette — one positive colour per digit,
// one negative colour per digit, the symbol colours — and a finish (lit with a soft sheen, or
// flat and glowing); every skin shares the same glyph meshes (art/font_glyphs.h).
// Materials are registered in engine::SharedMaterials() under the names CharacterData hands
// out: "<prefix>Digit0" … "<prefix>Digit9", "<prefix>NegativeDigit0" …, "<prefix>PositiveSymbol",
// "<prefix>NegativeSymbol", with the prefix "Skin<n>/" for skins and "Enemy/" for enemies.
// Left out: prices and unlock order (the shop's).
#pragma once

#include "core/character_data.h"

#include "engine/render/material.h"

#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace art {

struct DigitSkin {
  const char* name;
  std::array<glm::vec4, 10> positive;  // by digit, values of zero or more
  std::array<glm::vec4, 10> negative;  // by digit, negative values
  glm::vec4 positiveSymbol;
  glm::vec4 negativeSymbol;
  engine::Material::Shading shading = engine::Material::Shading::Lit;
  float gloss = 0.4f;  // "_Glossiness": how much sheen a lit finish shows
};

inline constexpr int kSkinCount = 8;  // the shop's skins
inline constexpr const char* kEnemyMaterialPrefix = "Enemy/";

[[nodiscard]] const DigitSkin& Skin(int index);  // index clamped into [0, kSkinCount)
[[nodiscard]] std::string SkinMaterialPrefix(int index);

// The digit set of `skin` (materials registered on first call, meshes shared).
[[nodiscard]] Kavrin::Core::CharacterData MakeCharacterData(int skin);
// The same set, registering its materials only if they are not registered yet (so a picture
// drawn mid-level leaves the materials the scene uses as they are).
[[nodiscard]] Kavrin::Core::CharacterData CharacterDataOf(int skin);
// The enemies' set: the classic positives, deep reds for negatives.
[[nodiscard]] Kavrin::Core::CharacterData MakeEnemyCharacterData();
// One CharacterData per skin, skin order (GameData.allCharacterSets).
[[nodiscard]] std::vector<Kavrin::Core::CharacterData> MakeAllCharacterSets();

// Trails the shop sells: a ribbon colour from head to tail and a procedural texture
// (engine::Textures(), registered with the materials). Materials "Trails/<n>".
struct TrailLook {
  const char* name;
  glm::vec4 head;
  glm::vec4 tail;
  const char* texture;
};
inline constexpr int kTrailCount = 8;  // the shop's trails, 0 = none
[[nodiscard]] const TrailLook& Trail(int index);
[[nodiscard]] std::string TrailMaterialName(int index);
void RegisterTrailMaterials();

}  // namespace art
