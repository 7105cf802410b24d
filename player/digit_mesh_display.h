// DigitMeshDisplay: how every number in the world is drawn — as a row of character meshes,
// not text. One algorithm for all members: turn the value into a short text, lay out one slot
// per character from right to left (the last character lands in slot 0, the rightmost),
// centre the row, and give each slot its mesh, material and height. The members differ only
// in their text, spacing, row placement and digit set (kStyles below), so each number class
// calls its Draw… function from its own SetMeshNumber:
//
//   PlayerController.SetMeshNumber      DrawPlayerNumber   (the run-ending check for a
//                                                          negative value is the player's)
//   EnemyNumberController.SetMeshNumber DrawEnemyNumber    behind PassRedrawThrottle
//   EnemyMuxController.SetMeshNumber    DrawMultiplier     behind PassRedrawThrottle
//   SmallEnemyController.SetMeshNumber  DrawSmallEnemyNumber (meshes only) behind the throttle
//   OfferNumberController.SetMeshNumber DrawOfferNumber    with allCharacterSets[0]
//
// Characters: a digit takes digitMeshes[d] with digitMaterial[d] (negativeDigitMaterial[d] for
// a negative value), lowered by 0.5; "-" digitMeshes[10], always negativeMaterial, raised 0.3;
// "$" the selected money symbol, raised 0.1; "x" and "/" mathmeshes[1] and [2], raised 0.3;
// "." and "," mathmeshes[0], lowered 0.5. Symbols take positiveMaterial, or negativeMaterial
// for a negative value.
// Meshes and materials are shared assets: nothing is created per draw. A text longer than the
// rig's slots loses its leftmost characters (DIGIT_SLOTS_TOO_FEW); an index the digit set does
// not hold draws no mesh (DIGIT_SET_INCOMPLETE); each rig reports the first of these only. A rig
// with no slots at all draws nothing.
// Also here: the slot animation of a pipe ride (RotateDigitSlot, RevertDigitSlots), shared by
// the player and running enemies.
// Leaves out when a member redraws (each class decides, with PassRedrawThrottle) and the
// authoring-time preview search for game data and shop (the classes' PreviewMeshNumber).
#pragma once

#include "core/character_data.h"
#include "player/digit_rig.h"

#include "engine/tween/tween.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class ShopController;

namespace engine {
class World;
}

namespace Kavrin::Scripts::Main::DigitMeshDisplay {

// Projectiles change values many times per frame; a throttled member redraws at most this often.
inline constexpr float kRedrawInterval = 0.015f;
// Where the members with a meshTimer start it, so the first draw is never skipped.
inline constexpr float kMeshTimerStart = 1.f;
inline constexpr float kSlotY = 0.5f;
// A multiplier enemy shows at most x3.01 and at least /3.01.
inline constexpr float kPercentageLimit = 201.f;

// The throttle of the enemy, multiplier and small-enemy members: true when at least
// kRedrawInterval has passed (and then meshTimer starts again from 0); false drops the draw.
[[nodiscard]] bool PassRedrawThrottle(float& meshTimer);

// "125$", "0$", "-25$": the decimal value with no grouping, followed by the money symbol.
[[nodiscard]] std::string NumberText(int value);
// p >= 0: "x" and 1 + p/100; p < 0: "/" and 1 + (−p)/100; the number with up to 7 significant
// digits and no trailing zeros: 50 → "x1.5", −100 → "/2", 201 → "x3.01". Not clamped here.
[[nodiscard]] std::string MultiplierText(float percentage);
[[nodiscard]] float ClampPercentage(float percentage);

// The money symbol the numbers end in: the one the shop previews, else the selected one; with
// no shop in the scene, the stored "SelectedMoneyPanelItem" (default 0).
[[nodiscard]] int SelectedMoneySymbol(const ShopController* shop);
[[nodiscard]] int SelectedMoneySymbol();  // the live shop, ShopController::instance

// How a member lays out its row.
enum class RowPlacement {
  Centred,     // (−spacing × (n − 1) × 0.5, rowY, 0): the row's middle at x = 0
  OfferShift,  // ((n − 2) × 0.2, current y, 0): shifted right by 0.2 per character beyond two
};
struct MemberStyle {
  float spacingAtZero;  // spacing at t = 0 ...
  float spacingAtFull;  // ... and at t = 1 (tighter rows for long numbers)
  RowPlacement row;
  float rowY;         // Centred rows only
  bool keepSlotY;     // slots keep their current height instead of kSlotY
  bool setMaterials;  // false: the renderers keep the materials they have
};
inline constexpr MemberStyle kPlayerStyle{-0.4f, -0.32f, RowPlacement::Centred, -0.55f, false, true};
inline constexpr MemberStyle kEnemyStyle{-0.45f, -0.35f, RowPlacement::Centred, 0.f, false, true};
inline constexpr MemberStyle kSmallEnemyStyle{-0.45f, -0.35f, RowPlacement::Centred, 0.f, false, false};
inline constexpr MemberStyle kMultiplierStyle{-0.4f, -0.3f, RowPlacement::Centred, 0.f, false, true};
inline constexpr MemberStyle kOfferStyle{-0.45f, -0.35f, RowPlacement::OfferShift, 0.f, true, true};
// t of the value-based members: |v| over these, clamped to [0, 1].
inline constexpr float kPlayerFullValue = 10000.f;
inline constexpr float kNumberFullValue = 1000.f;

// Linear from style.spacingAtZero to style.spacingAtFull by t clamped to [0, 1].
[[nodiscard]] float Spacing(const MemberStyle& style, float t);

// The common algorithm: draws `text` into the rig. `negative` picks the materials. Returns the
// number of characters (the player's activeDigitCount).
int DrawText(DigitRig& rig, std::string_view text, bool negative, const Core::CharacterData& set, int moneySymbol,
             float spacing, const MemberStyle& style);

// The members. Each returns the number of characters drawn.
int DrawPlayerNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol);
int DrawEnemyNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol);
int DrawSmallEnemyNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol);
// Clamps `percentage` to ±kPercentageLimit and stores it back first (the record's value).
int DrawMultiplier(DigitRig& rig, float& percentage, const Core::CharacterData& set, int moneySymbol);
int DrawOfferNumber(DigitRig& rig, int value, const Core::CharacterData& set, int moneySymbol);

// --- pipe ride ---
inline constexpr float kPipeSlotTurnSeconds = 0.25f;
inline constexpr float kPipeSlotMaxDegrees = 90.f;
// Turns `slot` over 0.25 s (shortest way) to Euler angles each drawn from [0, 90].
engine::TweenHandle RotateDigitSlot(engine::World& world, engine::Transform& slot);
// Each slot i back to (previousPosX[i], 0.5, 0) and to no rotation, over 0.25 s.
void RevertDigitSlots(engine::World& world, const std::vector<engine::Transform*>& slots,
                      const std::vector<float>& previousPosX);

}  // namespace Kavrin::Scripts::Main::DigitMeshDisplay
