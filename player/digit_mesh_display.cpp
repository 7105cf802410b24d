// The digit display's one algorithm and its members; see the header for the rules.
#include "player/digit_mesh_display.h"

#include "core/game_context.h"
#include "core/settings_keys.h"
#include "economy/shop_controller.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Kavrin::Scripts::Main::DigitMeshDisplay {
namespace {

// Turns a value into a short text and lays that text out on a rig of reusable digit slots, one
// mesh per character. The Draw functions for each kind of number choose text, spacing and style,
// then all end in DrawText, which places the row, hides every slot and fills the needed ones from
// the right. GlyphFor maps a character to its mesh, material and height, using the indices below,
// so the order of entries in digitMeshes and mathmeshes must match them. The rig carries the slots
// and the flag that limits warnings. The last two functions tumble slots and bring them back.
constexpr int kMinusIndex = 10;
constexpr int kDecimalPointIndex = 0;
constexpr int kMultiplyIndex = 1;
constexpr int kDivideIndex = 2;

constexpr float kMoneyOffset = 0.1f;
constexpr float kMinusOffset = 0.3f;
constexpr float kOperatorOffset = 0.3f;
constexpr float kDecimalPointOffset = -0.5f;
constexpr float kDigitOffset = -0.5f;
constexpr float kOfferShiftPerCharacter = 0.2f;

// Reported once per rig: a template or digit set that is short is art to fix, not a
// per-frame event.
void WarnOnce(DigitRig& rig, std::string_view code, std::string_view message) {
  // The flag is shared by all warning codes, so the first shortfall on a rig also silences a later
  // one of another kind.
  if (rig.shortfallReported) return;
  rig.shortfallReported = true;
  engine::LogWarn(code, message);
}

template <class T>
T At(DigitRig& rig, const std::vector<T>& list, int index) {
  // An index outside the list gives an empty T instead of failing, so one missing entry does not
  // stop the rest of the number from being drawn.
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
  WarnOnce(rig, "DIGIT_SET_INCOMPLETE", "the digit set has no entry for a character; the slot is drawn without it");
  return T{};
}

struct Glyph {
  Core::MeshRef mesh;
  Core::MaterialRef material;
  float offset = 0.f;
};

// The minus sign takes the negative material whatever the flag says; other symbols follow the
// flag. Digits use a material list with one entry per digit, so '7' reads entry 7 of both the mesh
// and material lists. The minus mesh follows the digits at index 10, so a full digitMeshes has at
// least 11 entries.
Glyph GlyphFor(DigitRig& rig, char c, bool negative, const Core::CharacterData& set, int moneySymbol) {
  const Core::MaterialRef& symbolMaterial = negative ? set.negativeMaterial : set.positiveMaterial;
  switch (c) {
    case '$': return {At(rig, set.moneyMeshes, moneySymbol), symbolMaterial, kMoneyOffset};
    case '-': return {At(rig, set.digitMeshes, kMinusIndex), set.negativeMaterial, kMinusOffset};
    case 'x': return {At(rig, set.mathmeshes, kMultiplyIndex), symbolMaterial, kOperatorOffset};
    case '/': return {At(rig, set.mathmeshes, kDivideIndex), symbolMaterial, kOperatorOffset};
    case '.':
    // Both separators share one mesh. snprintf writes the decimal separator of the current C
    // locale, so a multiplier text can hold either.
    case ',': return {At(rig, set.mathmeshes, kDecimalPointIndex), symbolMaterial, kDecimalPointOffset};
    default: break;
  }
  const int d = c - '0';
  ENGINE_ASSERT(d >= 0 && d <= 9, "number texts hold digits, '-', '$', 'x', '/', '.' and ',' only");
  const auto& materials = negative ? set.negativeDigitMaterial : set.digitMaterial;
  return {At(rig, set.digitMeshes, d), At(rig, materials, d), kDigitOffset};
}

// The sign is dropped, so -50 and 50 are spaced alike. The result may exceed 1; Spacing clamps it.
float ValueT(int value, float fullValue) { return std::fabs(static_cast<float>(value)) / fullValue; }

}  // namespace

// Only tests and resets the timer, so the caller has to add the elapsed time. The reset goes to
// zero, and any time beyond the interval is not carried over.
bool PassRedrawThrottle(float& meshTimer) {
  if (meshTimer < kRedrawInterval) return false;
  meshTimer = 0.f;
  return true;
}

// The '$' comes last and stands for whichever money symbol is selected: -25 gives "-25$".
std::string NumberText(int value) { return std::to_string(value) + "$"; }

std::string MultiplierText(float percentage) {
  // A negative percentage becomes a divisor above 1, not a factor below 1: 50 gives "x1.5", -100
  // gives "/2", and 0 gives "x1".
  const bool divide = percentage < 0.f;
  const float factor = divide ? 1.f + -percentage / 100.f : 1.f + percentage / 100.f;
  // %.7g: up to 7 significant digits, trailing zeros dropped, as floats print by default.
  char number[32];
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(factor));
  return std::string(divide ? "/" : "x") + number;
}

float ClampPercentage(float percentage) { return std::clamp(percentage, -kPercentageLimit, kPercentageLimit); }

// A live shop is asked first, then the stored selection, and with neither the symbol is 0.
int SelectedMoneySymbol(const ShopController* shop) {
  if (shop != nullptr) return shop->GetSelectedMoney();
  const engine::SettingsStore* store = Core::Context().store;
  return store != nullptr ? store->GetInt(Core::Keys::SelectedMoneyPanelItem, 0) : 0;
}

int SelectedMoneySymbol() { return SelectedMoneySymbol(ShopController::instance); }

float Spacing(const MemberStyle& style, float t) {
  // std::lerp extrapolates outside 0 to 1, so the clamp keeps values beyond the full value at the
  // spacingAtFull end.
  return std::lerp(style.spacingAtZero, style.spacingAtFull, std::clamp(t, 0.f, 1.f));
}

// Returns the length of the text, not the number of slots filled, so the result can be larger than
// the rig. Slots beyond a shorter new text stay hidden, which clears what is left of a longer
// previous number.
int DrawText(DigitRig& rig, std::string_view text, bool negative, const Core::CharacterData& set, int moneySymbol,
             float spacing, const MemberStyle& style) {
  const int characters = static_cast<int>(text.size());
  const int slots = static_cast<int>(rig.Digits.size());
  // An object built without digits (a bare test object, a tool scene) shows nothing.
  if (slots == 0) return characters;
  // These checks come after the exit for empty rigs, which may lack the transforms. DigitRenderers
  // matters only to styles that set materials.
  ENGINE_ASSERT(rig.digitsTransform != nullptr, "a digit rig with slots needs its digitsTransform");
  ENGINE_ASSERT(rig.DigitTransforms.size() >= rig.Digits.size(), "DigitTransforms must be as long as Digits");
  ENGINE_ASSERT(!style.setMaterials || rig.DigitRenderers.size() >= rig.Digits.size(),
                "DigitRenderers must be as long as Digits");

  // The row.
  const glm::vec3 row = rig.digitsTransform->localPosition();
  // Centring moves the row back by half its width: 4 characters at spacing 0.5 span 1.5, so x is
  // -0.75. The other placement ignores the spacing and keeps the row's height: 4 characters give
  // (4 - 2) * 0.2 = 0.4.
  if (style.row == RowPlacement::Centred)
    rig.digitsTransform->SetLocalPosition({-spacing * static_cast<float>(characters - 1) * 0.5f, style.rowY, 0.f});
  else
    rig.digitsTransform->SetLocalPosition({static_cast<float>(characters - 2) * kOfferShiftPerCharacter, row.y, 0.f});

  // Every slot in place and hidden.
  for (int j = 0; j < slots; ++j) {
    // Slot x grows with the index while the text fills from slot 0 backwards, so the leftmost
    // character has the largest x.
    engine::Transform& slot = *rig.DigitTransforms[static_cast<size_t>(j)];
    const float y = style.keepSlotY ? slot.localPosition().y : kSlotY;
    slot.SetLocalPosition({spacing * static_cast<float>(j), y, 0.f});
    rig.Digits[static_cast<size_t>(j)]->gameObject().SetActive(false);
  }

  // Characters from the left; the last one lands in slot 0.
  if (characters > slots)
    WarnOnce(rig, "DIGIT_SLOTS_TOO_FEW",
             "a number has more characters than its template has digit slots; the leftmost are not drawn");
  for (int k = 0; k < characters; ++k) {
    // For "-25$", k = 0 gives slot 3 for '-' and k = 3 gives slot 0 for '$'. With only 3 slots the
    // '-' is skipped, and the end of the text is still drawn.
    const int j = characters - 1 - k;
    if (j >= slots) continue;
    engine::MeshRenderer& digit = *rig.Digits[static_cast<size_t>(j)];
    digit.gameObject().SetActive(true);
    const Glyph glyph = GlyphFor(rig, text[static_cast<size_t>(k)], negative, set, moneySymbol);
    digit.mesh = glyph.mesh;
    // Styles that leave materials alone keep whatever the renderer already wears, so only the
    // shape follows the character.
    if (style.setMaterials) rig.DigitRenderers[static_cast<size_t>(j)]->SetSharedMaterial(glyph.material);
    // The spacing was applied to the entry in DigitTransforms; this sets only the glyph's own
    // height offset, in the digit's local space.
    digit.transform().SetLocalPosition({0.f, glyph.offset, 0.f});
  }
  return characters;
}

int DrawPlayerNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol) {
  return DrawText(rig, NumberText(value), value < 0, set, moneySymbol,
                  Spacing(kPlayerStyle, ValueT(value, kPlayerFullValue)), kPlayerStyle);
}

int DrawEnemyNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol) {
  return DrawText(rig, NumberText(value), value < 0, set, moneySymbol,
                  Spacing(kEnemyStyle, ValueT(value, kNumberFullValue)), kEnemyStyle);
}

int DrawSmallEnemyNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol) {
  return DrawText(rig, NumberText(value), value < 0, set, moneySymbol,
                  Spacing(kSmallEnemyStyle, ValueT(value, kNumberFullValue)), kSmallEnemyStyle);
}

// The clamped percentage is written back to the caller's variable, so the stored value and the
// text drawn agree.
int DrawMultiplier(DigitRig& rig, float& percentage, const Core::CharacterData& set, int moneySymbol) {
  percentage = ClampPercentage(percentage);
  const std::string text = MultiplierText(percentage);
  // The row tightens by how full the rig is, not by the value.
  const float t = rig.Digits.empty() ? 1.f : static_cast<float>(text.size()) / static_cast<float>(rig.Digits.size());
  return DrawText(rig, text, percentage < 0.f, set, moneySymbol, Spacing(kMultiplierStyle, t), kMultiplierStyle);
}

int DrawOfferNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol) {
  return DrawText(rig, NumberText(value), value < 0, set, moneySymbol,
                  Spacing(kOfferStyle, ValueT(value, kNumberFullValue)), kOfferStyle);
}

// Each axis gets its own random angle. The tween is returned so that the caller can keep hold of
// the turn; RevertDigitSlots brings the slot back to zero rotation.
engine::TweenHandle RotateDigitSlot(engine::World& world, engine::Transform& slot) {
  const float a = world.random.Range(0.f, kPipeSlotMaxDegrees);
  const float b = world.random.Range(0.f, kPipeSlotMaxDegrees);
  const float c = world.random.Range(0.f, kPipeSlotMaxDegrees);
  return world.tweens.LocalRotate(slot, {a, b, c}, kPipeSlotTurnSeconds, engine::RotateMode::Fast);
}

void RevertDigitSlots(engine::World& world, const std::vector<engine::Transform*>& slots,
                      const std::vector<float>& previousPosX) {
  // Only slots with a remembered x are moved, so lists of different length are never read past
  // their end. The height is not remembered: it returns to kSlotY.
  const size_t moved = std::min(slots.size(), previousPosX.size());
  for (size_t i = 0; i < moved; ++i)
    world.tweens.LocalMove(*slots[i], {previousPosX[i], kSlotY, 0.f}, kPipeSlotTurnSeconds);
  // Every slot is turned upright, including those without a remembered position. Move and turn
  // last equally long, so they finish together.
  for (engine::Transform* slot : slots)
    world.tweens.LocalRotate(*slot, glm::vec3(0.f), kPipeSlotTurnSeconds, engine::RotateMode::Fast);
}

}  // namespace Kavrin::Scripts::Main::DigitMeshDisplay
