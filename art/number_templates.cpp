// Number templates and placeholder digit sets: segment-built glyphs, the digit row, and the
// enemy number variants with their shield.
#include "art/number_templates.h"

#include "art/digit_character.h"
#include "art/gate_art.h"
#include "art/mesh_shapes.h"
#include "art/template_parts.h"

#include "level_objects/enemies/enemy_number_controller.h"
#include "player/animator.h"
#include "player/digit_rig.h"
#include "player/feedback_sequence.h"
#include "player/mesh_materials.h"

#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>

namespace art {
namespace {

using Kavrin::Scripts::Main::Animator;
using Kavrin::Scripts::Main::DigitRig;
using Kavrin::Scripts::Main::EnemyNumberController;
using Kavrin::Scripts::Main::FeedbackSequence;
using Kavrin::Scripts::Main::MeshMaterials;
// --- glyphs ---
// A digit stands in a 0.32 × 0.6 cell with its foot at its origin; the display lowers digits
// by 0.5 inside a slot at 0.5, so every glyph is modelled to land in the same band.
constexpr float kGlyphWidth = 0.32f;
constexpr float kGlyphHeight = 0.6f;
constexpr float kStroke = 0.08f;
constexpr float kDepth = 0.12f;
const glm::vec4 kGlyphColour{1.f, 1.f, 1.f, 1.f};

enum Segment : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
constexpr unsigned kDigitSegments[10] = {
    A | B | C | D | E | F, B | C,         A | B | D | E | G,
    A | B | C | D | G,     B | C | F | G, A | C | D | F | G,
    A | C | D | E | F | G, A | B | C,     A | B | C | D | E | F | G,
    A | B | C | D | F | G,
};

void AppendSegments(engine::Mesh& mesh, unsigned segments, float foot, glm::vec4 colour) {
  const float w = kGlyphWidth, h = kGlyphHeight, t = kStroke;
  const glm::vec3 across{w, t, kDepth};
  const glm::vec3 half{t, h * 0.5f, kDepth};
  if (segments & A) engine::AppendBox(mesh, {0.f, foot + h - t * 0.5f, 0.f}, across, colour);
  if (segments & D) engine::AppendBox(mesh, {0.f, foot + t * 0.5f, 0.f}, across, colour);
  if (segments & G) engine::AppendBox(mesh, {0.f, foot + h * 0.5f, 0.f}, across, colour);
  if (segments & F) engine::AppendBox(mesh, {-(w - t) * 0.5f, foot + h * 0.75f, 0.f}, half, colour);
  if (segments & B) engine::AppendBox(mesh, {(w - t) * 0.5f, foot + h * 0.75f, 0.f}, half, colour);
  if (segments & E) engine::AppendBox(mesh, {-(w - t) * 0.5f, foot + h * 0.25f, 0.f}, half, colour);
  if (segments & C) engine::AppendBox(mesh, {(w - t) * 0.5f, foot + h * 0.25f, 0.f}, half, colour);
}

MeshPtr DigitMesh(int d) {
  auto mesh = std::make_shared<engine::Mesh>();
  AppendSegments(*mesh, kDigitSegments[d], 0.f, kGlyphColour);
  return mesh;
}

// Raised 0.3 by the display: the bar comes to the middle of the digits.
MeshPtr MinusMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*mesh, {0.f, -0.5f, 0.f}, {kGlyphWidth * 0.8f, kStroke, kDepth}, kGlyphColour);
  return mesh;
}

// Raised 0.1: an S with a bar through it, as tall as a digit.
MeshPtr MoneyMesh(glm::vec4 colour) {
  auto mesh = std::make_shared<engine::Mesh>();
  AppendSegments(*mesh, A | C | D | F | G, -kGlyphHeight, colour);
  engine::AppendBox(*mesh, {0.f, -kGlyphHeight * 0.5f, 0.f}, {kStroke * 0.6f, kGlyphHeight + 0.1f, kDepth}, colour);
  return mesh;
}

// Raised 0.3: a cross of five blocks around the digits' middle.
MeshPtr MultiplyMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  const glm::vec3 block{kStroke, kStroke, kDepth};
  for (const glm::vec2 p :
       {glm::vec2(0.f), glm::vec2(-0.1f, -0.1f), glm::vec2(0.1f, -0.1f), glm::vec2(-0.1f, 0.1f), glm::vec2(0.1f, 0.1f)})
    engine::AppendBox(*mesh, {p.x, -0.5f + p.y, 0.f}, block, kGlyphColour);
  return mesh;
}

// Raised 0.3: a slash as a three-step stair.
MeshPtr DivideMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  const glm::vec3 step{kStroke, 0.14f, kDepth};
  for (int i = -1; i <= 1; ++i)
    engine::AppendBox(*mesh, {0.08f * static_cast<float>(i), -0.5f + 0.12f * static_cast<float>(i), 0.f}, step,
                      kGlyphColour);
  return mesh;
}

// Lowered 0.5 like a digit: a dot at the digits' foot.
MeshPtr DecimalPointMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*mesh, {0.f, kStroke * 0.5f, 0.f}, {kStroke, kStroke, kDepth}, kGlyphColour);
  return mesh;
}

const glm::vec4 kMoneyColours[kMoneySymbolCount] = {
    {1.f, 0.85f, 0.2f, 1.f},  {0.35f, 0.85f, 0.4f, 1.f}, {0.4f, 0.7f, 1.f, 1.f}, {1.f, 0.5f, 0.3f, 1.f},
    {0.85f, 0.45f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f},      {1.f, 0.4f, 0.6f, 1.f}, {0.5f, 1.f, 0.9f, 1.f},
};

// --- enemy ---
constexpr glm::vec3 kEnemyTriggerSize{1.4f, 1.2f, 0.6f};  // a little wider than a 3-digit row
constexpr glm::vec3 kEnemyTriggerCentre{0.f, 0.6f, 0.f};
constexpr glm::vec3 kDigitsAnchor{0.f, 0.45f, 0.f};  // digits stand on the character's legs
constexpr float kEnemyShadowRadius = 0.6f;           // under a 3-character row, short of the next lane's
constexpr float kShieldZ = -0.8f;                    // in front of the enemy, towards the player
constexpr float kPieceSize = 0.3f;
constexpr float kPieceGap = 0.05f;  // the road shows between tiles, so each reads as a piece
constexpr float kPieceFoot = 0.2f;
constexpr float kPieceDepth = 0.08f;
// Deep blue glass in a navy rim: apart from the pale road and from every digit colour.
const glm::vec4 kShieldRim{0.09f, 0.2f, 0.52f, 1.f};
const glm::vec4 kShieldFace{0.25f, 0.6f, 1.f, 1.f};
const glm::vec4 kShieldGlint{0.8f, 0.93f, 1.f, 1.f};
const glm::vec4 kCrackInk{0.05f, 0.07f, 0.16f, 1.f};
constexpr float kShieldOpacity = 0.7f;  // glass: the number behind it still shows through

// A tile: rim, glass face and a glint, built facing the player (-z).
const MeshPtr& ShieldTileMesh() {
  static const MeshPtr mesh = [] {
    auto tile = std::make_shared<engine::Mesh>();
    const float front = -kPieceDepth * 0.5f;
    engine::AppendBox(*tile, glm::vec3(0.f), {kPieceSize, kPieceSize, kPieceDepth}, kShieldRim);
    engine::AppendBox(*tile, {0.f, 0.f, front - 0.005f}, {kPieceSize * 0.76f, kPieceSize * 0.76f, 0.01f}, kShieldFace);
    engine::AppendBox(*tile, {-kPieceSize * 0.14f, kPieceSize * 0.22f, front - 0.012f},
                      {kPieceSize * 0.34f, kPieceSize * 0.07f, 0.01f}, kShieldGlint);
    return MeshPtr(tile);
  }();
  return mesh;
}

// The crack overlay: a jagged dark line with a branch, just in front of the tile's face.
const MeshPtr& ShieldCrackMesh() {
  static const MeshPtr mesh = [] {
    auto crack = std::make_shared<engine::Mesh>();
    const float z = -kPieceDepth * 0.5f - 0.02f;
    const struct {
      glm::vec2 at;
      float length, degrees;
    } strokes[] = {{{-0.07f, 0.06f}, 0.15f, -35.f},
                   {{0.03f, -0.01f}, 0.13f, 50.f},
                   {{0.08f, -0.08f}, 0.1f, -20.f},
                   {{-0.02f, -0.06f}, 0.09f, 80.f}};
    for (const auto& stroke : strokes)
      AppendPlaced(*crack, engine::MakeBox({stroke.length, 0.018f, 0.01f}, kCrackInk),
                   Place({stroke.at.x, stroke.at.y, z}, {0.f, 0.f, stroke.degrees}));
    return MeshPtr(crack);
  }();
  return mesh;
}

void BuildShield(engine::Scene& scene, engine::Transform& container, EnemyNumberController& enemy) {
  engine::GameObject& shield = scene.CreateObject("shield", &container);
  shield.SetTag("Shield");
  shield.transform().SetLocalPosition({0.f, 0.f, kShieldZ});
  const float pitch = kPieceSize + kPieceGap;
  const float width = pitch * kShieldPieceColumns;
  const float height = pitch * kShieldPieceRows;
  auto& collider = shield.AddComponent<engine::BoxCollider>(glm::vec3(width, height, 0.2f),
                                                            glm::vec3(0.f, kPieceFoot + height * 0.5f, 0.f));
  collider.SetTrigger(true);
  enemy.shieldEfects = &shield.AddComponent<FeedbackSequence>();
  for (int row = 0; row < kShieldPieceRows; ++row)
    for (int column = 0; column < kShieldPieceColumns; ++column) {
      engine::GameObject& piece =
          scene.CreateObject("piece" + std::to_string(row * kShieldPieceColumns + column), &shield.transform());
      piece.transform().SetLocalPosition({(static_cast<float>(column) - (kShieldPieceColumns - 1) * 0.5f) * pitch,
                                          kPieceFoot + (static_cast<float>(row) + 0.5f) * pitch, 0.f});
      // The piece's own renderer is the crack overlay (its first material, which the first hit
      // fades in from clear); the tile below it always shows.
      piece.AddComponent<engine::MeshRenderer>(ShieldCrackMesh());
      piece.AddComponent<MeshMaterials>(
          std::vector<MeshMaterials::Material>{{"ShieldCrack", glm::vec4(1.f, 1.f, 1.f, 0.f)}});
      scene.CreateObject("tile", &piece.transform())
          .AddComponent<engine::MeshRenderer>(ShieldTileMesh(), glm::vec4(1.f, 1.f, 1.f, kShieldOpacity));
      enemy.shieldPieces.emplace_back(&piece);
    }
  enemy.shield = &shield;
  shield.SetActive(false);  // the enemy's start shows it when armoured
}

struct EnemyVariant {
  const char* name;
  EnemyNumberController::PrefabData data;
};

engine::GameObject& BuildEnemyNumber(engine::Scene& scene, const EnemyVariant& variant) {
  engine::GameObject& root = scene.CreateObject(variant.name);
  // The first child carries the enemy: the shield and the player's contact code rely on it.
  engine::GameObject& body = scene.CreateObject("enemy", &root.transform());
  body.SetTag("EnemyNumber");
  auto& trigger = body.AddComponent<engine::BoxCollider>(kEnemyTriggerSize, kEnemyTriggerCentre);
  trigger.SetTrigger(true);
  // Kinematic: tweens move it; the body only lets a running enemy meet pipes and grounds.
  auto& rigidbody = body.AddComponent<engine::Rigidbody>();
  rigidbody.isKinematic = true;
  rigidbody.useGravity = false;
  auto& enemy = body.AddComponent<EnemyNumberController>();
  enemy.Data = variant.data;

  engine::GameObject& character = scene.CreateObject("character", &body.transform());
  character.AddComponent<Animator>();
  engine::GameObject& digits = scene.CreateObject("digits", &body.transform());
  digits.transform().SetLocalPosition(kDigitsAnchor);
  BuildDigitRow(scene, digits.transform(), kEnemyDigitSlots, enemy);
  for (engine::Transform* slot : enemy.DigitTransforms) slot->gameObject().AddComponent<Animator>();
  AddDigitRowFit(*enemy.digitsTransform);
  // A shadow of its own under each number groups its characters apart from a neighbour's.
  body.AddComponent<engine::BlobShadow>().radius = kEnemyShadowRadius;

  BuildShield(scene, root.transform(), enemy);
  return root;
}

EnemyNumberController::PrefabData Record(bool canMove, bool isFinishline, bool isArmored, bool isSmall) {
  EnemyNumberController::PrefabData data;
  data.myValue = kTemplateEnemyValue;
  data.canMove = canMove;
  data.isFinishlineNumber = isFinishline;
  data.isArmored = isArmored;
  data.isSmallNumber = isSmall;
  data.hitRequiredToBreakShield = isArmored ? kArmoredHitsToBreak : 0;
  return data;
}

}  // namespace

void BuildDigitRow(engine::Scene& scene, engine::Transform& parent, int slots, DigitRig& rig) {
  engine::GameObject& row = scene.CreateObject("digitsTransform", &parent);
  rig.digitsTransform = &row.transform();
  rig.DigitTransforms.clear();
  rig.Digits.clear();
  rig.DigitRenderers.clear();
  for (int j = 0; j < slots; ++j) {
    engine::GameObject& slot = scene.CreateObject("digit" + std::to_string(j), &row.transform());
    engine::GameObject& glyph = scene.CreateObject("glyph", &slot.transform());
    rig.DigitTransforms.push_back(&slot.transform());
    rig.Digits.push_back(&glyph.AddComponent<engine::MeshRenderer>());
    rig.DigitRenderers.push_back(&glyph.AddComponent<MeshMaterials>());
    AddDigitCharacter(scene, glyph.transform(), j);
    glyph.SetActive(false);  // the first SetMeshNumber shows the slots it uses
  }
}

Kavrin::Core::CharacterData MakePlaceholderCharacterData(const std::string& prefix) {
  Kavrin::Core::CharacterData set;
  for (int d = 0; d <= 9; ++d) set.digitMeshes.push_back(DigitMesh(d));
  set.digitMeshes.push_back(MinusMesh());
  for (const glm::vec4& colour : kMoneyColours) set.moneyMeshes.push_back(MoneyMesh(colour));
  set.mathmeshes = {DecimalPointMesh(), MultiplyMesh(), DivideMesh()};
  for (int d = 0; d <= 9; ++d) {
    set.digitMaterial.push_back(prefix + "Digit" + std::to_string(d));
    set.negativeDigitMaterial.push_back(prefix + "NegativeDigit" + std::to_string(d));
  }
  set.positiveMaterial = prefix + "PositiveSymbol";
  set.negativeMaterial = prefix + "NegativeSymbol";
  return set;
}

void RegisterNumberTemplates(engine::Scene& scene) {
  static const EnemyVariant kVariants[] = {
      {"EnemyNumber", Record(false, false, false, false)},
      {"EnemyNumberRunning", Record(true, false, false, false)},
      {"EnemyNumberShield", Record(false, false, true, false)},
      {"EnemyNumberFinishLine", Record(false, true, false, false)},
      {"EnemyNumberSmall", Record(false, false, false, true)},
  };
  for (const EnemyVariant& variant : kVariants)
    scene.RegisterTemplate(
        variant.name, [&variant](engine::Scene& s) -> engine::GameObject& { return BuildEnemyNumber(s, variant); });
}

}  // namespace art
