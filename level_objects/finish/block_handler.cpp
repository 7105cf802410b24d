// BlockHandler: the block's value, money stack, shaking and breaking.
#include "level_objects/finish/block_handler.h"

#include "level_objects/enemies/shake_rate.h"
#include "level_objects/finish/combo_block_handler.h"

#include "engine/physics/physics.h"
#include "engine/world/world.h"

#include <array>

namespace Kavrin::SCRIPTS::MAIN {
namespace {

struct MoneyBand {
  int fromBlockIndex;
  int pieces;
};
// Further down the runway the stacks grow; from index 20 on every stack has six pieces.
constexpr std::array<MoneyBand, 6> kMoneyBands{{{20, 6}, {15, 5}, {10, 4}, {7, 3}, {5, 2}, {0, 1}}};

// Height step between pieces: a stack of six has its top piece at 5 * 0.12 = 0.6.
constexpr float kMoneyLayerHeight = 0.12f;
constexpr float kShakePunch = 0.1f;
constexpr float kShakeSeconds = 0.1f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;
// The stack hops down onto the track.
constexpr float kDropJumpPower = 0.1f;
constexpr int kDropJumps = 2;
constexpr float kDropSeconds = 0.3f;

}  // namespace

int BlockHandler::MoneyPiecesFor(int index) {
  // The first band whose start is not above the index wins, so the table must stay in descending
  // order. Index 12 fails 20 and 15, then matches 10 and gives 4 pieces; with the 0 band first,
  // every index from 0 up would get 1.
  for (const MoneyBand& band : kMoneyBands)
    if (index >= band.fromBlockIndex) return band.pieces;
  return kMoneyBands.back().pieces;  // a negative index: the first band
}

void BlockHandler::Start() { shakeRate = ShakeRateForPlatform(); }

void BlockHandler::Update() { shakingTimer += world().time.deltaTime(); }

// Set myValue, blockIndex and the template fields first. Each call adds a fresh set of pieces to
// the container without removing earlier ones, so call it once per block. The text is updated even
// when there is no container or money template.
void BlockHandler::SetProps() {
  if (engine::TextMesh* text = myText.get()) text->text = std::to_string(myValue);
  engine::GameObject* container = myMoneyContainer.get();
  if (container == nullptr || moneyPrefab.empty()) return;
  const int pieces = MoneyPiecesFor(blockIndex);
  for (int i = 0; i < pieces; ++i) {
    engine::GameObject* money = scene().Instantiate(moneyPrefab, &container->transform());
    if (money == nullptr) return;  // unknown template, already logged
    money->transform().SetLocalPosition({0.f, kMoneyLayerHeight * static_cast<float>(i), 0.f});
    money->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
}

void BlockHandler::SetValue(int amount) {
  myValue -= amount;
  if (engine::TextMesh* text = myText.get()) text->text = std::to_string(myValue);
  ShakeIt();
  // A hit may overshoot: 3 left minus 5 gives -2 and breaks the block just as 0 does. broken_ lets
  // the break run once, so later hits still lower the value and shake but do not drop the money
  // again.
  if (myValue > 0 || broken_) return;
  broken_ = true;
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  engine::Transform& t = transform();
  // The childCount test lets a template with fewer than two children break without reading past
  // its end.
  for (int i = 0; i < 2 && i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
  if (engine::GameObject* container = myMoneyContainer.get())
    world().tweens.LocalJump(*container, glm::vec3(0.f), kDropJumpPower, kDropJumps, kDropSeconds);
}

void BlockHandler::ShakeIt() {
  if (!PassShakeThrottle(shakingTimer, shakeRate)) return;
  world().tweens.Kill(gameObject());
  // Comes after the kill, which may stop a punch midway, and before the new punch, so that one
  // starts from rest. Blocks are taken to rest at scale 1, unlike track numbers, which remember
  // their own.
  transform().SetLocalScale(glm::vec3(1.f));
  world().tweens.PunchScale(gameObject(), glm::vec3(kShakePunch), kShakeSeconds, kPunchVibrato, kPunchElasticity);
}

void BlockHandler::SetTAble() {
  // Clearing comes first because this piece's own marker may be among those found. If the parent
  // carries no ComboBlockHandler, the markers found stay off.
  for (engine::GameObject* marker : scene().FindGameObjectsWithTag("HighScoreTable")) marker->SetActive(false);
  engine::Transform* parent = transform().parent();
  ComboBlockHandler* piece = parent != nullptr ? parent->gameObject().GetComponent<ComboBlockHandler>() : nullptr;
  if (piece == nullptr) return;
  if (engine::GameObject* marker = piece->highScoreTable.get()) marker->SetActive(true);
}

}  // namespace Kavrin::SCRIPTS::MAIN
