// Number templates: the enemy number variants the level data names, the digit row every
// number template is built with, and a simple segment digit set for tests.
//
//   "EnemyNumber"            standing enemy
//   "EnemyNumberRunning"     runs towards the player once play starts (canMove)
//   "EnemyNumberShield"      armoured: 20 shield pieces, 10 hits to break them (opens on the
//                            third hit, when 15 or fewer pieces are left)
//   "EnemyNumberFinishLine"  vanishes once shot up to zero (isFinishlineNumber)
//   "EnemyNumberSmall"       at three quarters of the size (isSmallNumber)
// Every variant has the same layout (container → "enemy" + "shield"), so level data may set
// any record flag on any of them; the shield stays inactive unless the enemy is armoured.
// Values and their reasons: docs/tuning.md ("Numbers").
// Every slot's glyph is a little character with legs (art/digit_character.h); each enemy slot
// carries its own Animator, as the player's do.
#pragma once

#include "core/character_data.h"

#include <string>

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace Kavrin::Scripts::Main {
struct DigitRig;
}

namespace art {

inline constexpr int kEnemyDigitSlots = 7;  // "-10000$": values down to −99999 need more
inline constexpr int kMoneySymbolCount = 8;
inline constexpr int kShieldPieceColumns = 5;
inline constexpr int kShieldPieceRows = 4;
inline constexpr int kArmoredHitsToBreak = 10;
inline constexpr int kTemplateEnemyValue = -10;

void RegisterNumberTemplates(engine::Scene& scene);

// Builds a digit row under `parent`: "digitsTransform" with `slots` slot transforms
// ("digit0" rightmost …), each holding one hidden "glyph" object with a MeshRenderer and
// MeshMaterials, and wires the four rig fields. For every number template (player, enemy,
// multiplier, small enemy, offer number).
void BuildDigitRow(engine::Scene& scene, engine::Transform& parent, int slots, Kavrin::Scripts::Main::DigitRig& rig);

// The game's own digit sets are art/skins.h (glyphs extruded from the font); this one stays
// for tests that need a set without the font.
// A complete digit set of simple segment meshes: digits 0–9 and the minus, kMoneySymbolCount
// money symbols, the decimal point, multiply and divide signs; materials named
// `prefix` + "Digit0" … "Digit9", "NegativeDigit0" …, "PositiveSymbol", "NegativeSymbol".
// Each call makes its own meshes (one set per skin).
[[nodiscard]] Kavrin::Core::CharacterData MakePlaceholderCharacterData(const std::string& prefix);

}  // namespace art
