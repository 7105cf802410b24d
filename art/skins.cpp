// The skin and trail tables. Colours are chosen to read at a glance on the pale road: positive
// sets stay saturated and cool or sweet (no near-whites that vanish on it), negatives are
// always reds, so the value's sign shows before the digits are read.
#include "art/skins.h"

#include "art/font_glyphs.h"
#include "art/number_templates.h"

#include "engine/render/texture.h"

#include <algorithm>

namespace art {
namespace {

using Shading = engine::Material::Shading;

// Adding a money symbol to only one of the two places stops the build here, so no shop item can
// end up without a glyph at run time.
static_assert(kMoneySymbolCodepoints.size() == static_cast<std::size_t>(kMoneySymbolCount),
              "one money glyph per money-symbol shop item");

// Alpha is fixed at 1, so every colour made this way is opaque. The trail tails, which need alpha
// 0, are written out as plain braces instead.
constexpr glm::vec4 C(float r, float g, float b) { return {r, g, b, 1.f}; }

// The reds every negative number wears, one shade per digit so neighbours stay apart.
constexpr std::array<glm::vec4, 10> kReds = {C(1.f, 0.27f, 0.27f),  C(0.96f, 0.2f, 0.32f),  C(1.f, 0.36f, 0.22f),
                                             C(0.9f, 0.16f, 0.2f),  C(1.f, 0.3f, 0.4f),     C(0.95f, 0.24f, 0.16f),
                                             C(1.f, 0.42f, 0.35f),  C(0.86f, 0.12f, 0.26f), C(1.f, 0.22f, 0.3f),
                                             C(0.98f, 0.33f, 0.28f)};
// Shared by every row of the skin table; only the enemies' set replaces it with a darker red.
constexpr glm::vec4 kNegativeSymbol = C(0.85f, 0.1f, 0.15f);

// A row's position is the skin's index and the number in its "Skin<n>/" prefix, so moving a row
// changes what an index shows. Within a row the order is positive digits 0 to 9, negative digits,
// positive symbol, negative symbol, finish, gloss. Raise kSkinCount together with a new row: too
// many rows will not compile, but too few will, leaving entries with a null name.
const std::array<DigitSkin, kSkinCount> kSkins = {{
    {"Classic",
     {C(0.25f, 0.65f, 1.f), C(0.2f, 0.85f, 0.45f), C(0.15f, 0.8f, 0.9f), C(0.45f, 0.55f, 1.f), C(0.45f, 0.9f, 0.2f),
      C(0.1f, 0.7f, 0.95f), C(0.3f, 0.85f, 0.65f), C(0.35f, 0.45f, 0.95f), C(0.2f, 0.75f, 0.3f), C(0.5f, 0.78f, 1.f)},
     kReds,
     C(1.f, 0.82f, 0.18f),
     kNegativeSymbol,
     Shading::Lit,
     0.45f},
    {"Candy",
     {C(1.f, 0.82f, 0.93f), C(1.f, 0.55f, 0.8f), C(0.82f, 0.6f, 1.f), C(1.f, 0.7f, 0.55f), C(0.6f, 0.85f, 1.f),
      C(1.f, 0.62f, 0.95f), C(0.95f, 0.9f, 0.55f), C(0.7f, 0.95f, 0.85f), C(0.9f, 0.55f, 1.f), C(1.f, 0.75f, 0.7f)},
     kReds,
     C(1.f, 0.9f, 0.35f),
     kNegativeSymbol,
     Shading::Lit,
     0.6f},
    {"Gold",
     {C(1.f, 0.86f, 0.3f), C(1.f, 0.78f, 0.22f), C(1.f, 0.9f, 0.45f), C(0.98f, 0.74f, 0.18f), C(1.f, 0.83f, 0.36f),
      C(1.f, 0.92f, 0.55f), C(0.96f, 0.76f, 0.26f), C(1.f, 0.88f, 0.4f), C(0.99f, 0.8f, 0.3f), C(1.f, 0.95f, 0.62f)},
     kReds,
     C(1.f, 1.f, 1.f),
     kNegativeSymbol,
     Shading::Lit,
     0.9f},
    {"Neon",
     {C(0.2f, 1.f, 0.9f), C(1.f, 0.25f, 0.85f), C(0.55f, 1.f, 0.2f), C(1.f, 0.9f, 0.15f), C(0.3f, 0.6f, 1.f),
      C(0.9f, 1.f, 0.35f), C(0.75f, 0.3f, 1.f), C(0.15f, 1.f, 0.5f), C(0.5f, 0.45f, 1.f), C(0.2f, 0.85f, 1.f)},
     kReds,
     C(1.f, 1.f, 0.3f),
     kNegativeSymbol,
     Shading::Unlit,
     0.f},
    {"Ocean",
     {C(0.85f, 0.97f, 1.f), C(0.25f, 0.7f, 1.f), C(0.2f, 0.88f, 0.85f), C(0.4f, 0.55f, 1.f), C(0.3f, 0.95f, 0.7f),
      C(0.55f, 0.8f, 1.f), C(0.15f, 0.78f, 0.95f), C(0.5f, 0.95f, 0.95f), C(0.35f, 0.62f, 0.95f), C(0.6f, 1.f, 0.85f)},
     kReds,
     C(1.f, 0.85f, 0.3f),
     kNegativeSymbol,
     Shading::Lit,
     0.7f},
    {"Forest",
     {C(0.9f, 1.f, 0.8f), C(0.45f, 0.9f, 0.35f), C(0.7f, 0.95f, 0.3f), C(0.3f, 0.8f, 0.45f), C(0.85f, 0.95f, 0.45f),
      C(0.5f, 1.f, 0.6f), C(0.6f, 0.85f, 0.3f), C(0.4f, 0.95f, 0.5f), C(0.75f, 1.f, 0.55f), C(0.55f, 0.85f, 0.4f)},
     kReds,
     C(1.f, 0.75f, 0.25f),
     kNegativeSymbol,
     Shading::Lit,
     0.3f},
    // The seventh skin: near white, so the collapse's darkening shows.
    {"Snow",
     {C(1.f, 1.f, 1.f), C(0.92f, 0.96f, 1.f), C(0.96f, 0.94f, 1.f), C(0.9f, 0.98f, 0.98f), C(1.f, 0.97f, 0.92f),
      C(0.94f, 0.95f, 1.f), C(0.98f, 1.f, 0.95f), C(0.93f, 0.93f, 0.98f), C(1.f, 0.95f, 0.97f), C(0.95f, 1.f, 1.f)},
     kReds,
     C(0.55f, 0.8f, 1.f),
     kNegativeSymbol,
     Shading::Lit,
     0.8f},
    {"Berry",
     {C(0.7f, 0.45f, 1.f), C(0.55f, 0.35f, 0.95f), C(0.85f, 0.55f, 1.f), C(0.45f, 0.5f, 1.f), C(0.8f, 0.4f, 0.95f),
      C(0.6f, 0.6f, 1.f), C(0.9f, 0.65f, 1.f), C(0.5f, 0.4f, 0.9f), C(0.75f, 0.6f, 0.98f), C(0.65f, 0.5f, 0.95f)},
     kReds,
     C(1.f, 0.9f, 0.4f),
     kNegativeSymbol,
     Shading::Lit,
     0.55f},
}};

// The name is both the key others look the material up by and the string CharacterData carries, so
// the two must match letter for letter.
void Register(const std::string& name, glm::vec4 colour, Shading shading, float gloss) {
  engine::Material material;
  material.name = name;
  material.color = colour;
  material.shading = shading;
  material.SetFloat("_Glossiness", gloss);
  engine::SharedMaterials().Register(std::move(material));
}

// Fills a set with the shared glyph meshes and the material names built from `prefix`, and creates
// the materials themselves only when `registerMaterials` is true. With prefix "Skin2/", digit 7
// gets "Skin2/Digit7" and "Skin2/NegativeDigit7". The returned names are the same either way.
Kavrin::Core::CharacterData Assemble(const std::string& prefix, const DigitSkin& skin, bool registerMaterials = true) {
  const GlyphMeshes& glyphs = GameGlyphs();
  Kavrin::Core::CharacterData set;
  set.digitMeshes = glyphs.digits;
  set.moneyMeshes = glyphs.money;
  set.mathmeshes = glyphs.math;
  for (int d = 0; d <= 9; ++d) {
    set.digitMaterial.push_back(prefix + "Digit" + std::to_string(d));
    set.negativeDigitMaterial.push_back(prefix + "NegativeDigit" + std::to_string(d));
    // Skips only the registering: both names are already pushed, so position d in each list still
    // stands for digit d.
    if (!registerMaterials) continue;
    // back() is the name pushed for this same digit, so the push must come first.
    Register(set.digitMaterial.back(), skin.positive[static_cast<std::size_t>(d)], skin.shading, skin.gloss);
    Register(set.negativeDigitMaterial.back(), skin.negative[static_cast<std::size_t>(d)], skin.shading, skin.gloss);
  }
  set.positiveMaterial = prefix + "PositiveSymbol";
  set.negativeMaterial = prefix + "NegativeSymbol";
  if (!registerMaterials) return set;
  Register(set.positiveMaterial, skin.positiveSymbol, skin.shading, skin.gloss);
  Register(set.negativeMaterial, skin.negativeSymbol, skin.shading, skin.gloss);
  return set;
}

// Row position is the trail's index. Each tail has alpha 0, so the ribbon's colour runs out to
// clear, and each texture name must be one that RegisterTrailMaterials registers.
constexpr std::array<TrailLook, kTrailCount> kTrails = {{
    {"None", C(1.f, 1.f, 1.f), {1.f, 1.f, 1.f, 0.f}, "TrailSoft"},
    {"Sky", C(0.55f, 0.85f, 1.f), {0.55f, 0.85f, 1.f, 0.f}, "TrailSoft"},
    {"Fire", C(1.f, 0.85f, 0.2f), {1.f, 0.2f, 0.1f, 0.f}, "TrailSoft"},
    {"Rainbow", C(1.f, 0.4f, 0.6f), {0.4f, 0.6f, 1.f, 0.f}, "TrailStripes"},
    {"Mint", C(0.5f, 1.f, 0.75f), {0.2f, 0.8f, 0.6f, 0.f}, "TrailSoft"},
    {"Gold", C(1.f, 0.9f, 0.4f), {1.f, 0.7f, 0.1f, 0.f}, "TrailSparkle"},
    {"Ice", C(0.85f, 0.97f, 1.f), {0.4f, 0.7f, 1.f, 0.f}, "TrailSparkle"},
    {"Lava", C(1.f, 0.45f, 0.1f), {0.6f, 0.05f, 0.1f, 0.f}, "TrailStripes"},
}};

}  // namespace

// Out-of-range indices fall to the nearest end: -1 gives Classic and 8 gives Berry. The reference
// points into the constant table, so it stays valid.
const DigitSkin& Skin(int index) { return kSkins[static_cast<std::size_t>(std::clamp(index, 0, kSkinCount - 1))]; }

// Clamps exactly as Skin() does, so names and palette always agree: 12 gives "Skin7/" and the
// colours of skin 7.
std::string SkinMaterialPrefix(int index) {
  return "Skin" + std::to_string(std::clamp(index, 0, kSkinCount - 1)) + "/";
}

// Registers all 22 materials (ten positive digits, ten negative, two symbols) each time it is
// called; CharacterDataOf is the variant that looks first.
Kavrin::Core::CharacterData MakeCharacterData(int skin) { return Assemble(SkinMaterialPrefix(skin), Skin(skin)); }

Kavrin::Core::CharacterData CharacterDataOf(int skin) {
  const std::string prefix = SkinMaterialPrefix(skin);
  // One name stands for the whole set. Assemble registers the positive symbol after all twenty
  // digits, so finding it means the digits are there too; keep that order if Assemble changes.
  return Assemble(prefix, Skin(skin), engine::SharedMaterials().Find(prefix + "PositiveSymbol") == nullptr);
}

Kavrin::Core::CharacterData MakeEnemyCharacterData() {
  // A copy, so the change below leaves skin 0 in the table as it was.
  DigitSkin enemy = Skin(0);
  enemy.negativeSymbol = C(0.8f, 0.08f, 0.14f);
  // The separate prefix keeps these materials apart from those of "Skin0/", though the digit
  // colours are the same.
  return Assemble(kEnemyMaterialPrefix, enemy);
}

std::vector<Kavrin::Core::CharacterData> MakeAllCharacterSets() {
  std::vector<Kavrin::Core::CharacterData> sets;
  // Position i in the result is skin i, so callers can index it by skin number.
  for (int i = 0; i < kSkinCount; ++i) sets.push_back(MakeCharacterData(i));
  return sets;
}

const TrailLook& Trail(int index) { return kTrails[static_cast<std::size_t>(std::clamp(index, 0, kTrailCount - 1))]; }

// Uses the same clamp as Trail(), so a name and its look always belong to the same trail.
std::string TrailMaterialName(int index) { return "Trails/" + std::to_string(std::clamp(index, 0, kTrailCount - 1)); }

void RegisterTrailMaterials() {
  // The ribbons' textures: white, so the material's colour shows; the fade runs along the trail.
  engine::Textures().Register("TrailSoft", engine::MakeFadeTexture());
  // Both colours are white and differ only in alpha, so the pattern varies the ribbon's opacity
  // and leaves its hue to the material.
  engine::Textures().Register("TrailStripes", engine::MakeStripesTexture(glm::vec4(1.f), {1.f, 1.f, 1.f, 0.35f}, 6));
  engine::Textures().Register("TrailSparkle", engine::MakeStripesTexture(glm::vec4(1.f), {1.f, 1.f, 1.f, 0.6f}, 12));
  // Trail 0, "None", gets a material as well, so TrailMaterialName gives a registered name for any
  // index once this has run.
  for (int i = 0; i < kTrailCount; ++i) {
    engine::Material material;
    material.name = TrailMaterialName(i);
    material.color = kTrails[static_cast<std::size_t>(i)].head;
    // Needed for the tail's alpha of 0 and the see-through parts of the textures to show as such.
    material.transparent = true;
    material.shading = Shading::Unlit;
    material.mainTexture = kTrails[static_cast<std::size_t>(i)].texture;
    // The material's main colour holds only the head, so the tail travels as a separate named
    // colour.
    material.SetColor("_TailColor", kTrails[static_cast<std::size_t>(i)].tail);
    engine::SharedMaterials().Register(std::move(material));
  }
}

}  // namespace art
