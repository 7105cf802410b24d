// Special level templates: the bonus barrier, the bonus finish and the fight arena. Floors the
// coins land on are solid boxes with their top on the road's height (or the stage's); the
// signs are words extruded from the game's bold font.
#include "art/special_level_templates.h"

#include "art/extrude.h"
#include "art/finish_art.h"
#include "art/font_glyphs.h"
#include "art/gate_templates.h"
#include "art/mesh_shapes.h"
#include "art/palette.h"
#include "art/template_parts.h"
#include "art/track_art.h"

#include "engine/assets/assets.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace art {
namespace {

using palette::Rgb;

// --- looks ---
const glm::vec4 kGold = palette::kCoin;
const glm::vec4 kGoldDeep = palette::kCoinRim;
const glm::vec4 kCream = Rgb(1.f, 0.97f, 0.86f);
const glm::vec4 kPink = Rgb(1.f, 0.42f, 0.62f);
const glm::vec4 kPlazaTop = Rgb(0.99f, 0.93f, 0.74f);
const glm::vec4 kPlazaSide = Rgb(0.9f, 0.72f, 0.4f);
const glm::vec4 kArenaPlazaTop = Rgb(0.86f, 0.83f, 1.f);
const glm::vec4 kArenaPlazaTile = Rgb(0.96f, 0.95f, 1.f);
const glm::vec4 kArenaPlazaSide = Rgb(0.6f, 0.56f, 0.86f);
const glm::vec4 kCarpet = Rgb(0.92f, 0.22f, 0.3f);
const glm::vec4 kPlayerSide = Rgb(0.3f, 0.62f, 1.f);     // the player's half: blue, as its digits
const glm::vec4 kOpponentSide = Rgb(0.72f, 0.42f, 1.f);  // the opponent's: its purple digits
const glm::vec4 kSilver = Rgb(0.86f, 0.9f, 0.97f);
const glm::vec4 kSilverDeep = Rgb(0.62f, 0.68f, 0.8f);
const glm::vec4 kBarrierGlass = Rgb(1.f, 0.86f, 0.3f, 0.28f);
const glm::vec4 kBarrierFrame = Rgb(1.f, 0.9f, 0.45f);
constexpr int kStripes = 8;  // coloured bands round the stage, the runway's eight keys
const glm::vec4 kBand[kStripes] = {Rgb(1.f, 0.35f, 0.35f), Rgb(1.f, 0.6f, 0.2f),   Rgb(1.f, 0.9f, 0.25f),
                                   Rgb(0.45f, 0.9f, 0.3f), Rgb(0.2f, 0.85f, 0.8f), Rgb(0.3f, 0.6f, 1.f),
                                   Rgb(0.6f, 0.4f, 1.f),   Rgb(1.f, 0.4f, 0.8f)};

// --- sizes ---
const glm::vec3 kLineTrigger{kTrackWidth + 1.f, 3.f, 0.3f};  // as the plain finish line's
constexpr float kLineDepth = 0.6f;
constexpr float kSlab = 1.f;  // depth of floors under their top
// Bonus: the plaza catches the coins the stage throws off (a push of up to 3.5 units a second
// sideways for about a second of flight).
const glm::vec3 kBonusPlaza{14.f, kSlab, 24.f};
constexpr float kBonusSignHeight = 1.3f;
constexpr float kBonusSignZ = kBonusStageStartZ + kBonusStageLength - 1.2f;
// Barrier: a pane across the track the runner passes through.
const glm::vec3 kBarrierPane{kTrackWidth, 2.2f, 0.1f};
constexpr float kBarrierPostRadius = 0.09f;
// Arena.
constexpr float kArenaRoadStart = kRoadStartZ;
constexpr float kDividerWidth = 0.5f;  // fills the gap between the halves
constexpr float kDividerHeight = 0.35f;
const glm::vec3 kArenaPlaza{12.f, kSlab, 20.f};
const glm::vec3 kPodiumTop{2.6f, kFightPodiumHeight, 2.6f};
const glm::vec3 kRunnerUpBlock{2.2f, 0.6f, 2.2f};
constexpr float kRunnerUpX = 1.35f;
constexpr float kArchHalfWidth = 3.5f;
// Low and thin: from the fight camera, high above and behind, the banner lies below the
// podium rather than across it.
constexpr float kArchHeight = 2.6f;
constexpr float kArchWordHeight = 0.55f;

// --- words ---

const FontOutlines* Font() {
  static const std::optional<FontOutlines> font = [] {
    std::optional<std::string> bytes = engine::ReadAsset(kGlyphFontAsset);
    if (!bytes) bytes = ReadFontFile(kSystemGlyphFont);
    return bytes ? FontOutlines::FromBytes(std::move(*bytes)) : std::nullopt;
  }();
  return font ? &*font : nullptr;
}

// `word` in the bold font, `height` tall (capitals), its foot on y 0, centred on x 0, facing
// -z. Without the font (reported by the digits' loader) a plain bar stands in.
MeshPtr WordMesh(std::string_view word, float height, glm::vec4 top, glm::vec4 bottom, float depth) {
  auto mesh = std::make_shared<engine::Mesh>();
  const FontOutlines* font = Font();
  ExtrudeStyle style;
  style.depth = depth;
  style.bevel = depth * 0.12f;
  style.topColour = top;
  style.bottomColour = bottom;
  if (font == nullptr) {
    AppendGradientBox(*mesh, {0.f, height * 0.5f, 0.f},
                      {height * 0.7f * static_cast<float>(word.size()), height, depth}, top, bottom);
    return mesh;
  }
  const float capital = [font] {
    float high = 0.f;
    for (const Contour& c : font->Outline('H', 2.f))
      for (const glm::vec2 p : c) high = std::max(high, p.y);
    return high > 0.f ? high : 1462.f;
  }();
  const float scale = height / capital;
  const float gap = height * 0.12f;
  float x = 0.f;
  for (const char ch : word) {
    if (ch == ' ') {
      x += height * 0.4f;
      continue;
    }
    std::vector<Contour> outline = font->Outline(static_cast<unsigned char>(ch), 2.f);
    if (outline.empty()) continue;
    float minX = outline[0][0].x, maxX = minX;
    for (const Contour& c : outline)
      for (const glm::vec2 p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
      }
    for (Contour& c : outline)
      for (glm::vec2& p : c) p = {x + (p.x - minX) * scale, p.y * scale};
    const engine::Mesh letter = Extrude(outline, style);
    AppendPlaced(*mesh, letter, glm::mat4(1.f));
    x += (maxX - minX) * scale + gap;
  }
  // Centre the word: the camera mirrors x, so the word is laid out to read from -z.
  const float width = std::max(x - gap, 0.f);
  for (engine::Vertex& v : mesh->vertices) v.position.x -= width * 0.5f;
  return mesh;
}

engine::GameObject& Solid(engine::Scene& scene, engine::Transform& parent, std::string name, glm::vec3 size,
                          glm::vec3 centre) {
  engine::GameObject& object = Child(scene, parent, std::move(name), centre);
  object.AddComponent<engine::BoxCollider>(size);
  return object;
}

void Draw(engine::GameObject& object, const MeshPtr& mesh) { object.AddComponent<engine::MeshRenderer>(mesh); }

// A checkered band `size` on the road, in `light` and `dark` squares.
MeshPtr CheckerMesh(glm::vec3 size, glm::vec4 light, glm::vec4 dark, int columns) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float cell = size.x / static_cast<float>(columns);
  const int rows = std::max(1, static_cast<int>(size.z / cell + 0.5f));
  const float depth = size.z / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      engine::AppendBox(*mesh,
                        {-size.x * 0.5f + cell * (static_cast<float>(c) + 0.5f), 0.f,
                         -size.z * 0.5f + depth * (static_cast<float>(r) + 0.5f)},
                        {cell, size.y, depth}, (r + c) % 2 == 0 ? light : dark);
  return mesh;
}

// A trigger line across `width` tagged `tag`, with its band.
engine::GameObject& Line(engine::Scene& scene, engine::Transform& parent, const char* name, const char* tag,
                         glm::vec3 at, float width, const MeshPtr& band) {
  engine::GameObject& line = Child(scene, parent, name, at);
  line.SetTag(tag);
  const glm::vec3 size{width, kLineTrigger.y, kLineTrigger.z};
  Trigger(line, size, {0.f, size.y * 0.5f, 0.f});
  Draw(Child(scene, line.transform(), "band", {0.f, 0.012f, 0.f}), band);
  return line;
}

// --- the bonus barrier ---

engine::GameObject& BuildBonusBarrier(engine::Scene& scene) {
  static const MeshPtr pane = [] {
    auto m = std::make_shared<engine::Mesh>();
    engine::AppendBox(*m, {0.f, kBarrierPane.y * 0.5f, 0.f}, kBarrierPane, kBarrierGlass);
    return MeshPtr(m);
  }();
  static const MeshPtr frame = [] {
    auto m = std::make_shared<engine::Mesh>();
    const float half = kBarrierPane.x * 0.5f + kBarrierPostRadius;
    for (const float side : {-1.f, 1.f})
      AppendCylinder(*m, {side * half, kBarrierPane.y * 0.5f, 0.f}, kBarrierPostRadius, kBarrierPane.y + 0.2f, 12,
                     kCream, kBarrierFrame);
    engine::AppendBox(*m, {0.f, kBarrierPane.y + 0.1f, 0.f}, {kBarrierPane.x + 0.4f, 0.14f, 0.14f}, kBarrierFrame);
    // A row of little coins along the top bar: the pay-out ahead.
    for (int i = -3; i <= 3; ++i)
      AppendPlaced(
          *m,
          [] {
            engine::Mesh coin;
            AppendCylinder(coin, glm::vec3(0.f), 0.13f, 0.04f, 14, kGold, kGoldDeep);
            return coin;
          }(),
          Place({0.4f * static_cast<float>(i), kBarrierPane.y + 0.34f, 0.f}, {90.f, 0.f, 0.f}));
    return MeshPtr(m);
  }();
  engine::GameObject& root = scene.CreateObject(kBonusBarrierTemplateName);
  engine::GameObject& glass = Child(scene, root.transform(), "bonusBarrierPane");
  glass.SetTag("BonusBarrier");
  Trigger(glass, kBarrierPane, {0.f, kBarrierPane.y * 0.5f, 0.f});
  glass.AddComponent<engine::MeshRenderer>(pane).material().transparent = true;
  Draw(Child(scene, root.transform(), "bonusBarrierFrame"), frame);
  return root;
}

// --- the bonus finish ---

MeshPtr BonusStageMesh() {
  auto m = std::make_shared<engine::Mesh>();
  const float w = kBonusStageWidth, h = kBonusStageHeight, l = kBonusStageLength;
  AppendGradientBox(*m, {0.f, h * 0.5f, l * 0.5f}, {w, h, l}, kGold, kGoldDeep);
  // The top: a cream carpet down the middle, bands of the runway's colours along the front.
  engine::AppendBox(*m, {0.f, h + 0.005f, l * 0.5f}, {w * 0.45f, 0.01f, l - 0.4f}, kCream);
  const float band = w / static_cast<float>(kStripes);
  for (int i = 0; i < kStripes; ++i)
    engine::AppendBox(*m, {-w * 0.5f + band * (static_cast<float>(i) + 0.5f), h * 0.6f, -0.006f},
                      {band * 0.9f, h * 0.5f, 0.01f}, kBand[i]);
  // Two steps in front, the hop's way up.
  AppendGradientBox(*m, {0.f, h * 0.25f, -0.35f}, {w * 0.6f, h * 0.5f, 0.7f}, kCream, kGoldDeep);
  return m;
}

MeshPtr CoinPileMesh() {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 6; ++i)
    AppendCylinder(*m, {0.02f * static_cast<float>(i % 2), 0.035f + 0.07f * static_cast<float>(i), 0.f}, 0.22f, 0.06f,
                   16, kGold, kGoldDeep);
  return m;
}

engine::GameObject& BuildBonusFinish(engine::Scene& scene) {
  static const MeshPtr band = CheckerMesh({kTrackWidth, 0.02f, kLineDepth}, kCream, kGold, 10);
  static const MeshPtr plaza = [] {
    auto m = std::make_shared<engine::Mesh>();
    AppendGradientBox(*m, glm::vec3(0.f), kBonusPlaza, kPlazaTop, kPlazaSide);
    return MeshPtr(m);
  }();
  static const MeshPtr stage = BonusStageMesh();
  static const MeshPtr sign = WordMesh("BONUS", kBonusSignHeight, kPink, Rgb(0.85f, 0.2f, 0.45f), 0.3f);
  static const MeshPtr board = [] {
    auto m = std::make_shared<engine::Mesh>();
    AppendGradientBox(*m, {0.f, kBonusSignHeight * 0.5f, 0.25f},
                      {kBonusStageWidth - 0.4f, kBonusSignHeight + 0.6f, 0.2f}, kCream, kGold);
    return MeshPtr(m);
  }();
  static const MeshPtr pile = CoinPileMesh();

  engine::GameObject& root = scene.CreateObject(kBonusFinishTemplateName);
  root.AddComponent<RoadEnd>();
  engine::Transform& t = root.transform();
  Line(scene, t, "finishBonusLine", "FinishBonus", glm::vec3(0.f), kLineTrigger.x, band);

  engine::GameObject& floor = Solid(scene, t, "bonusPlaza", kBonusPlaza, {0.f, -kSlab * 0.5f, kBonusPlaza.z * 0.5f});
  Draw(floor, plaza);
  // The stage: its box collider is the top the coins bounce on; the steps are only looks.
  engine::GameObject& platform = Solid(scene, t, "bonusStage", {kBonusStageWidth, kBonusStageHeight, kBonusStageLength},
                                       {0.f, kBonusStageHeight * 0.5f, kBonusStageStartZ + kBonusStageLength * 0.5f});
  Draw(Child(scene, platform.transform(), "stageLook", {0.f, -kBonusStageHeight * 0.5f, -kBonusStageLength * 0.5f}),
       stage);
  engine::GameObject& signObject = Child(scene, t, "bonusSign", {0.f, kBonusStageHeight + 0.3f, kBonusSignZ});
  Draw(signObject, sign);
  Draw(Child(scene, signObject.transform(), "signBoard", {0.f, -0.3f, 0.f}), board);
  for (const float side : {-1.f, 1.f})
    for (int i = 0; i < 3; ++i)
      Draw(Child(scene, t, "coinPile",
                 {side * (kBonusStageWidth * 0.5f - 0.5f), kBonusStageHeight,
                  kBonusStageStartZ + 2.5f + 3.f * static_cast<float>(i)}),
           pile);
  return root;
}

// --- the fight arena ---

MeshPtr DividerMesh(float length) {
  auto m = std::make_shared<engine::Mesh>();
  // Coral and white blocks, like a race track's kerb standing up.
  const float block = 1.f;
  for (float z = 0.f; z < length; z += block) {
    const float l = std::min(block, length - z);
    const bool coral = static_cast<int>(z / block) % 2 == 0;
    AppendGradientBox(*m, {0.f, kDividerHeight * 0.5f, z + l * 0.5f}, {kDividerWidth, kDividerHeight, l},
                      coral ? palette::kRoadEdge : palette::kFinishLight,
                      coral ? palette::kRoadEdgeSide : palette::kRoadShade);
  }
  return m;
}

MeshPtr PodiumMesh(glm::vec3 size, glm::vec4 top, glm::vec4 side, std::string_view place) {
  auto m = std::make_shared<engine::Mesh>();
  AppendGradientBox(*m, {0.f, size.y * 0.5f, 0.f}, size, top, side);
  engine::AppendBox(*m, {0.f, size.y + 0.005f, 0.f}, {size.x - 0.3f, 0.01f, size.z - 0.3f}, kCream);
  const float numeral = size.y * 0.7f;
  const MeshPtr word = WordMesh(place, numeral, palette::kFinishLight, kCream, 0.08f);
  AppendPlaced(*m, *word, Place({0.f, (size.y - numeral) * 0.5f, -size.z * 0.5f - 0.02f}));
  return m;
}

MeshPtr ArchMesh() {
  auto m = std::make_shared<engine::Mesh>();
  for (const float side : {-1.f, 1.f})
    AppendGradientBox(*m, {side * kArchHalfWidth, kArchHeight * 0.5f, 0.f}, {0.3f, kArchHeight, 0.3f}, kCream,
                      kSilverDeep);
  // The banner: a dark plate with a checkered edge above and below, the word in gold.
  const float width = kArchHalfWidth * 2.f + 0.3f;
  engine::AppendBox(*m, {0.f, kArchHeight, 0.f}, {width, kArchWordHeight, 0.16f}, palette::kFinishDark);
  const int squares = 24;
  const float square = width / static_cast<float>(squares);
  for (const float edge : {-1.f, 1.f})
    for (int i = 0; i < squares; ++i)
      for (int row = 0; row < 2; ++row)
        engine::AppendBox(
            *m,
            {-width * 0.5f + square * (static_cast<float>(i) + 0.5f),
             kArchHeight + edge * (kArchWordHeight * 0.5f + square * (static_cast<float>(row) + 0.5f)), 0.f},
            {square, square, 0.16f}, (i + row) % 2 == 0 ? palette::kFinishLight : palette::kFinishDark);
  const float letters = kArchWordHeight * 0.62f;
  const MeshPtr word = WordMesh("FINISH", letters, kGold, kGoldDeep, 0.08f);
  AppendPlaced(*m, *word, Place({0.f, kArchHeight - letters * 0.5f, -0.1f}));
  return m;
}

engine::GameObject& BuildFightArena(engine::Scene& scene) {
  static const MeshPtr finishBand = FinishLineMesh({kTrackWidth, 0.02f, kLineDepth});
  static const MeshPtr divider = DividerMesh(kFightFinishZ - kArenaRoadStart);
  static const MeshPtr plaza = [] {
    auto m = std::make_shared<engine::Mesh>();
    AppendGradientBox(*m, glm::vec3(0.f), kArenaPlaza, kArenaPlazaTop, kArenaPlazaSide);
    // Big pale tiles, so the plaza reads as a place of its own beside the road.
    const float tile = 2.f;
    const float top = kSlab * 0.5f + 0.003f;
    for (float x = -kArenaPlaza.x * 0.5f; x < kArenaPlaza.x * 0.5f - 0.01f; x += tile)
      for (float z = -kArenaPlaza.z * 0.5f; z < kArenaPlaza.z * 0.5f - 0.01f; z += tile)
        if ((static_cast<int>(std::floor(x / tile)) + static_cast<int>(std::floor(z / tile))) % 2 == 0)
          engine::AppendBox(*m, {x + tile * 0.5f, top, z + tile * 0.5f}, {tile, 0.006f, tile}, kArenaPlazaTile);
    // A lane of each side's colour runs on from its line; the carpet leads to the podium.
    for (const float side : {-1.f, 1.f})
      engine::AppendBox(*m, {side * kFightHalfCentreX, top + 0.004f, -kArenaPlaza.z * 0.5f + 2.f},
                        {kTrackWidth - 0.6f, 0.01f, 4.f}, side < 0.f ? kPlayerSide : kOpponentSide);
    const float carpetFrom = -kArenaPlaza.z * 0.5f + 4.f;
    const float carpetTo = kFightPodiumAt.z - kFightFinishZ - kArenaPlaza.z * 0.5f;
    engine::AppendBox(*m, {kFightPodiumAt.x, top + 0.004f, (carpetFrom + carpetTo) * 0.5f},
                      {1.6f, 0.01f, carpetTo - carpetFrom}, kCarpet);
    return MeshPtr(m);
  }();
  static const MeshPtr podium = PodiumMesh(kPodiumTop, kGold, kGoldDeep, "1");
  static const MeshPtr runnerUp = PodiumMesh(kRunnerUpBlock, kSilver, kSilverDeep, "2");
  static const MeshPtr arch = ArchMesh();

  engine::GameObject& root = scene.CreateObject(kFightArenaTemplateName);
  engine::Transform& t = root.transform();
  // First child at the root's origin: the level loader places the first child too.
  engine::Transform& roads = Child(scene, t, "arenaRoads").transform();
  // Behind where the plain road would start: none is laid; the halves are the arena's own.
  Child(scene, t, "roadEnd", {0.f, 0.f, kRoadStartZ - 1.f}).AddComponent<RoadEnd>();
  for (const float side : {-1.f, 1.f}) {
    for (float z = kArenaRoadStart; z < kFightFinishZ; z += kRoadPieceLength) {
      engine::GameObject& piece = Child(scene, roads, "arenaRoad", {side * kFightHalfCentreX, 0.f, z});
      const float left = kFightFinishZ - z;
      if (left < kRoadPieceLength) piece.transform().SetLocalScale({1.f, 1.f, left / kRoadPieceLength});
      Draw(piece, RoadPieceMesh());
    }
  }
  Draw(Child(scene, t, "divider", {0.f, 0.f, kArenaRoadStart}), divider);

  // One line per half: each runner's contact switches off its own line only.
  Line(scene, t, "fightFinishPlayer", "FightFinish", {-kFightHalfCentreX, 0.f, kFightFinishZ}, kTrackWidth, finishBand);
  Line(scene, t, "fightFinishOpponent", "FightFinish", {kFightHalfCentreX, 0.f, kFightFinishZ}, kTrackWidth,
       finishBand);
  Draw(Child(scene, t, "finishArch", {0.f, 0.f, kFightFinishZ}), arch);

  Draw(Solid(scene, t, "arenaPlaza", kArenaPlaza, {0.f, -kSlab * 0.5f, kFightFinishZ + kArenaPlaza.z * 0.5f}), plaza);
  engine::GameObject& winner =
      Solid(scene, t, "podium", kPodiumTop, kFightPodiumAt + glm::vec3(0.f, kFightPodiumHeight * 0.5f, 0.f));
  Draw(Child(scene, winner.transform(), "podiumLook", {0.f, -kFightPodiumHeight * 0.5f, 0.f}), podium);
  engine::GameObject& second =
      Solid(scene, t, "runnerUpBlock", kRunnerUpBlock, {kRunnerUpX, kRunnerUpBlock.y * 0.5f, kFightPodiumAt.z});
  Draw(Child(scene, second.transform(), "runnerUpLook", {0.f, -kRunnerUpBlock.y * 0.5f, 0.f}), runnerUp);
  return root;
}

}  // namespace

void RegisterSpecialLevelTemplates(engine::Scene& scene) {
  scene.RegisterTemplate(kBonusBarrierTemplateName, BuildBonusBarrier);
  scene.RegisterTemplate(kBonusFinishTemplateName, BuildBonusFinish);
  scene.RegisterTemplate(kFightArenaTemplateName, BuildFightArena);
}

}  // namespace art
