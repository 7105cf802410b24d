// FinishSystemController: building and extending the runway, valuing its pieces, the club badge
// and the club announcement.
#include "level_objects/finish/finish_system_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/gate_level_end_handler.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/store/store.h"

#include <algorithm>

namespace Kavrin::SCRIPTS::MAIN {
namespace {

constexpr int kPiecesAtStart = 10;
constexpr const char* kClubSuffix = "s Club";
// Badge image by club level k: two levels share an image, 1–2 the first ... 9–10 the fifth;
// any other level shows the sixth.
constexpr int kLevelsPerBadge = 2;
constexpr int kLastRankedLevel = 10;
constexpr int kOtherLevelsBadge = 5;
// Ten pieces are built ahead and a club gate stands every five, so two more club gates exist
// by the time the player passes one: the gate just passed is three behind the next index.
constexpr int kClubGatesAhead = 3;

// The UI manager's club panel (a timed sequence of its own). Until the UI manager offers
// SetClubPanel the announcement is only logged, so the finish does not wait on the screens.
template <class UI>
void ShowClubPanel(UI* ui, int value) {
  if constexpr (requires { ui->SetClubPanel(value); }) {
    if (ui != nullptr) ui->SetClubPanel(value);
  } else {
    engine::LogInfo("FINISH_CLUB_PANEL", std::to_string(value) + kClubSuffix);
  }
}

int BadgeFor(int clubLevel) {
  if (clubLevel >= 1 && clubLevel <= kLastRankedLevel) return (clubLevel - 1) / kLevelsPerBadge;
  return kOtherLevelsBadge;
}

}  // namespace

void FinishSystemController::Awake() {
  Instance = this;
  const Core::GameData* data = Core::CORE::Data;
  _globalZRate = data != nullptr ? data->LevelEndBlock_Rate() : Core::Remote::Read(Core::Remote::LevelEndBlock_Rate);
}

void FinishSystemController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FinishSystemController::Start() {
  const Core::GameData* data = Core::CORE::Data;
  if (data == nullptr) {
    engine::LogWarn("FINISH_NO_GAME_DATA", "no GameData in the scene; the finish builds no runway");
    return;
  }
  comboFinish_ = data->isHumanGunLevelEndActive;
  _levelEndPrefab = comboFinish_ ? blockComboPrefab : gateStagePrefab;

  const std::vector<int> blocks = data->LevelEndBlock_Values();
  blockValues.insert(blockValues.end(), blocks.begin(), blocks.end());
  const std::vector<int> gates = data->LevelEnd_Gate_Values();
  gateValues.insert(gateValues.end(), gates.begin(), gates.end());

  if (data->LevelEndBlock_Gate_Status()) {
    engine::SettingsStore& store = *Core::Context().store;
    _globalBlockIndex = store.GetInt(Core::Keys::LastCheckPointIndex, Core::Keys::LastCheckPointIndexDefault) + 1;
    _gateValueIndex = store.GetInt(Core::Keys::LastGateValueIndex, Core::Keys::LastGateValueIndexDefault);
    if (store.HasKey(Core::Keys::LastGateValueIndex)) ShowClubBadge();
  }

  CreateBlocks(kPiecesAtStart);
}

void FinishSystemController::ShowClubBadge() {
  if (engine::GameObject* display = clubParentObject.get()) display->SetActive(true);
  _gateValueIndex = std::min(_gateValueIndex, static_cast<int>(gateValues.size()) - 1);
  const int k = _gateValueIndex;
  if (k < 1 || k > static_cast<int>(gateValues.size())) {
    engine::LogWarn("FINISH_CLUB_UNKNOWN",
                    "stored club level " + std::to_string(k) + " has no gate value; the badge shows no club");
    return;
  }
  if (engine::TextMesh* text = clubText.get())
    text->text = std::to_string(gateValues[static_cast<std::size_t>(k - 1)]) + kClubSuffix;

  if (k - 1 < static_cast<int>(clubRankMats.size())) {
    const Material& material = clubRankMats[static_cast<std::size_t>(k - 1)];
    for (engine::MeshRenderer* particle : {particle1.get(), particle2.get()})
      if (particle != nullptr) SetMaterial(*particle, material);
  } else {
    engine::LogWarn("FINISH_CLUB_ART_MISSING", "no club particle material for club level " + std::to_string(k));
  }

  const int badge = BadgeFor(k);
  if (badge < static_cast<int>(clubRankSprites.size())) {
    for (engine::Image* sprite : {clubSprite1.get(), clubSprite2.get()})
      if (sprite != nullptr) sprite->sprite = clubRankSprites[static_cast<std::size_t>(badge)];
  } else {
    engine::LogWarn("FINISH_CLUB_ART_MISSING", "no club badge image " + std::to_string(badge));
  }
}

void FinishSystemController::CreateBlocks(int amount) {
  if (blockValues.empty()) {
    engine::LogWarn("FINISH_NO_BLOCK_VALUES", "the finish has no block values; no piece is built");
    return;
  }
  engine::GameObject* parentObject = blockParent.get();
  engine::Transform* parent = parentObject != nullptr ? &parentObject->transform() : &transform();
  for (int i = 0; i < amount; ++i) {
    _globalZIndex += _globalZRate;
    engine::GameObject* piece = scene().Instantiate(_levelEndPrefab, parent);
    if (piece != nullptr) {
      piece->transform().SetLocalPosition({0.f, 0.f, _globalZIndex});
      piece->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    // Past the end of the list every new piece repeats the last value and index.
    _globalBlockIndex = std::min(_globalBlockIndex, static_cast<int>(blockValues.size()) - 1);
    const int blockValue = blockValues[static_cast<std::size_t>(_globalBlockIndex)];

    if (!comboFinish_) {
      if (auto* stage = piece != nullptr ? piece->GetComponent<GateLevelEndHandler>() : nullptr)
        stage->SetBlockProperties(_globalBlockIndex, blockValue);
    } else {
      auto* combo = piece != nullptr ? piece->GetComponent<ComboBlockHandler>() : nullptr;
      // A club gate uses up a block index but not its block value.
      if (ComboBlockHandler::IsClubGate(_globalBlockIndex) && !gateValues.empty()) {
        _gateValueIndex = std::min(_gateValueIndex, static_cast<int>(gateValues.size()) - 1);
        const int gateValue = gateValues[static_cast<std::size_t>(_gateValueIndex)];
        if (combo != nullptr) combo->SetBlockProperties(_globalBlockIndex, gateValue, _gateValueIndex);
        _gateValueIndex += 1;
      } else if (combo != nullptr) {
        combo->SetBlockProperties(_globalBlockIndex, blockValue, 0);
      }
    }
    _globalBlockIndex += 1;
  }
}

void FinishSystemController::PlayParticle() {
  const int j = _gateValueIndex - kClubGatesAhead;
  if (j < 0 || j >= static_cast<int>(gateValues.size())) return;
  ShowClubPanel(Core::CORE::UI, gateValues[static_cast<std::size_t>(j)]);
  if (Core::CORE::Haptics != nullptr) Core::CORE::Haptics->Vibrate(engine::HapticPreset::HeavyImpact);
}

}  // namespace Kavrin::SCRIPTS::MAIN
