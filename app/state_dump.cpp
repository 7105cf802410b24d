// The state dump, read from the registry and the settings store.
#include "app/state_dump.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/settings_keys.h"
#include "economy/chest_room_controller.h"
#include "economy/daily_reward_system.h"
#include "economy/shop_controller.h"
#include "economy/upgrade_controller.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/finish_system_controller.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/finish/gate_level_end_handler.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "player/player_controller.h"

#include "engine/render/presentation.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace app {
namespace {

namespace Finish = Kavrin::SCRIPTS::MAIN;

// 0.3f reads 0.3, not 0.30000001192092896: floats to the digits they really hold.
double Readable(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

// What the player reads: every shown interface label with text, by its object's name.
engine::Json ShownLabels(const engine::Scene& scene) {
  // Entries are keyed by object name, so two shown labels on objects with the same name share one
  // entry and the one found later wins. With no text on screen the result is an empty object.
  engine::Json labels = engine::Json::object();
  // Only the label's own alpha is tested, so a label at 0.01 still counts as shown and one at 0
  // does not.
  for (const engine::Label* label : scene.FindObjectsOfType<engine::Label>())
    if (label->isActiveAndEnabled() && !label->text.empty() && label->color.a > 0.f)
      labels[label->gameObject().name()] = label->text;
  return labels;
}

// Reads a reference that may be unset. A missing label gives the empty string, so a button without
// that text is still dumped.
std::string LabelText(const engine::Ref<engine::Label>& label) {
  const engine::Label* l = label.get();
  return l != nullptr ? l->text : "";
}

// What each upgrade button says, and the keys behind it.
engine::Json Upgrades(const UpgradeController& upgrades) {
  engine::Json list = engine::Json::array();
  // Counts by kUpgradeCount, not by the lengths of the controller's widget lists, so a list that
  // is too short still leaves one entry per upgrade.
  for (int i = 0; i < UpgradeController::kUpgradeCount; ++i) {
    const auto at = static_cast<size_t>(i);
    // The index is checked against each list before it is used. A missing grey filter leaves a
    // null pointer, which reads below as not grey.
    const engine::GameObject* grey =
        at < upgrades.grayFilterObjects.size() ? upgrades.grayFilterObjects[at].get() : nullptr;
    // Level and effect come from static calls that take only the index, while label and price are
    // the texts the buttons hold now. Keeping both lets a test notice a button whose text has
    // fallen behind its level.
    list.push_back({{"level", UpgradeController::DisplayedLevel(i)},
                    {"effect", UpgradeController::EffectLevel(i)},
                    {"label", at < upgrades.lvlText.size() ? LabelText(upgrades.lvlText[at]) : ""},
                    {"price", at < upgrades.moneyText.size() ? LabelText(upgrades.moneyText[at]) : ""},
                    {"face", upgrades.ShowsAdvertFace(i) ? "advert" : "price"},
                    {"grey", grey != nullptr && grey->activeSelf()}});
  }
  return list;
}

// Every tile's status by kind, and the items in use.
engine::Json Shop(const ShopController& shop) {
  using Type = ShopController::ItemType;
  engine::Json out;
  // The first of each pair is the key in the dump, the second the kind asked of the shop. The
  // order of the rows does not matter to the shop calls.
  const std::pair<const char*, Type> kinds[] = {
      {"skins", Type::Skin}, {"trails", Type::Trail}, {"money", Type::Money}, {"pets", Type::Pet}};
  for (const auto& [name, type] : kinds) {
    engine::Json statuses = engine::Json::array();
    // The item list gives only the count. Each status is read by kind and index, so place i in the
    // array is item i.
    for (size_t i = 0; i < shop.Items(type).size(); ++i)
      statuses.push_back(ShopController::StatusName(ShopController::ReadStatus(type, static_cast<int>(i))));
    out[name] = std::move(statuses);
  }
  out["selected"] = {{"skin", shop.selectedSkinPanelItem},
                     {"trail", shop.selectedTrailPanelItem},
                     {"money", shop.selectedMoneyPanelItem},
                     {"pet", shop.selectedPetPanelItem}};
  out["shownMoney"] = shop.GetSelectedMoney();
  out["tab"] = shop.selectedTopPanel;
  return out;
}

// The chest room's turn and its best reward.
engine::Json ChestRoom(const ChestRoomController& room) {
  // Stays "none" unless a case below applies. They are tried in order, skin, trail, gold, so a
  // chosen skin beside a gold amount of 500 is dumped as the skin alone.
  engine::Json best = {{"kind", "none"}};
  if (room._isSelectedSkin)
    best = {{"kind", "skin"}, {"index", room._selectedSkinIndex}};
  else if (room._isSelectedTrail)
    best = {{"kind", "trail"}, {"index", room._selectedTrailIndex}};
  else if (room._bestGoldAmount > 0)
    best = {{"kind", "gold"}, {"amount", room._bestGoldAmount}};
  return {{"open", room.gameObject().activeInHierarchy()},
          {"clicks", room._clickCount},
          {"opened", room._totalClickCount},
          {"rewarded", room._rewardedCount},
          {"winningClick", room.WinningClick()},
          {"best", best}};
}

// The wheel's turn and what it paid.
engine::Json Wheel(const DailyRewardSystem& wheel) {
  const engine::Rigidbody2D* body = wheel.RG_Wheel.get();
  // "resting" compares with exactly zero, so the slowest leftover spin still reads as turning. A
  // wheel without a body reads as angle 0 and resting.
  return {{"open", wheel.gameObject().activeInHierarchy()},
          {"angle", body != nullptr ? Readable(body->rotation) : 0.0},
          {"resting", body == nullptr || body->angularVelocity == 0.f},
          {"stopping", wheel.isCheck},
          {"paidSegment", wheel.paidSegment}};
}

// The finish runway as built, piece by piece from the line: a row of value blocks ("blocks",
// the row's value while unbroken, its multiplier label), a club gate ("club", the value it needs)
// or a gate stage's door ("door", the value it needs and its side).
engine::Json FinishPieces(const Finish::FinishSystemController& finish) {
  engine::Json pieces = engine::Json::array();
  const engine::GameObject* parent = finish.blockParent.get();
  // Without a parent the list is empty, so the "finish" key is still written whenever the
  // controller exists.
  if (parent == nullptr) return pieces;
  const auto text = [](const engine::Ref<engine::TextMesh>& mesh) { return mesh.get() ? mesh.get()->text : ""; };
  // The order is that of the parent's children; nothing here sorts the pieces by distance.
  for (const engine::Transform* child : parent->transform().children()) {
    const engine::GameObject& piece = child->gameObject();
    // The index counts entries already written, not children. If the second of three children is
    // neither kind of piece, the other two get 0 and 1.
    engine::Json entry{{"index", pieces.size()}};
    if (const auto* combo = piece.GetComponent<Finish::ComboBlockHandler>()) {
      const auto* gate = combo->multiplierGateController.get();
      // One handler serves both forms of the piece: an active gate makes it a club, an unset or
      // inactive gate leaves it a row of blocks.
      if (gate != nullptr && gate->gameObject().activeInHierarchy()) {
        entry["kind"] = "club";
        // Rounds to the nearest whole number, halves away from zero: 12.5 is dumped as 13.
        entry["value"] = std::lround(gate->finishGateValue());
      } else {
        entry["kind"] = "blocks";
        // Takes the largest value among the blocks still active: 30 and 40 active with 50 switched
        // off gives 40. With no block left it stays 0.
        int value = 0;
        for (const Finish::BlockHandler* block :
             {combo->leftBlock.get(), combo->middleBlock.get(), combo->rightBlock.get()})
          if (block != nullptr && block->gameObject().activeInHierarchy()) value = std::max(value, block->myValue);
        entry["value"] = value;
      }
      entry["label"] = text(combo->myMultiplierText);
    } else if (const auto* stage = piece.GetComponent<Finish::GateLevelEndHandler>()) {
      const engine::GameObject* right = stage->gatePivotRight.get();
      // The right side is chosen only when its pivot is active. Otherwise the left is taken
      // without checking that it is active, so "left" is also the answer when neither side is
      // shown.
      const bool onRight = right != nullptr && right->activeSelf();
      const engine::GameObject* door = onRight ? right : stage->gatePivotLeft.get();
      const auto* handler = door != nullptr ? door->GetComponentInChildren<Finish::GateHandler>(true) : nullptr;
      entry["kind"] = "door";
      // A missing door or handler gives 0, and the entry is still written so that later pieces
      // keep their index.
      entry["value"] = handler != nullptr ? handler->myValue : 0;
      entry["side"] = onRight ? "right" : "left";
      entry["label"] = text(onRight ? stage->gateText2 : stage->gateText);
    } else {
      continue;
    }
    pieces.push_back(std::move(entry));
  }
  return pieces;
}

}  // namespace

// Adds keys to the caller's object and leaves its other keys, such as the label, alone. Sections
// that depend on a controller are written only when it exists, so a missing "shop" or "wheel"
// means there is none, not that it is closed.
void FillStateDump(const engine::Scene& scene, const engine::SettingsStore& store, engine::Json& dump) {
  namespace Core = Kavrin::Core;
  const Core::GameData* data = Core::CORE::Data;
  dump["state"] = data != nullptr ? Core::ToString(data->GameState()) : "none";
  // In 64 bits: a damaged save may hold the last int.
  // The level the game plays: a stored counter past the last one plays as the last.
  dump["level"] =
      Core::GameData::CountedLastLevel(store.GetInt(Core::Keys::LastLevel, Core::Keys::LastLevelDefault)) + 1;
  // The live amount comes first, and the stored one stands in when there is no GameData. The saved
  // value can still be compared through "store".
  dump["money"] = data != nullptr ? data->Money() : store.GetInt(Core::Keys::Money, Core::Keys::MoneyDefault);
  dump["store"] = store.ToJson();
  dump["panels"] = engine::ShownPanels(scene);
  if (const auto* player = Kavrin::Scripts::Main::PlayerController::Instance) {
    const glm::vec3 at = player->transform().position();
    const engine::Transform* body = player->body();
    // "lane" is the body's x within its parent, separate from the world position. Without a body
    // it is 0, the same as a body with no offset.
    dump["player"] = {{"myValue", player->myValue},
                      {"myBulletValue", player->myBulletValue},
                      {"fireRate", Readable(player->fireRate)},
                      {"range", Readable(player->range)},
                      {"position", {Readable(at.x), Readable(at.y), Readable(at.z)}},
                      {"lane", body != nullptr ? Readable(body->localPosition().x) : 0.0}};
  }
  // The fight level's opponent, and what its plate shows.
  for (const auto* runner : scene.FindObjectsOfType<Kavrin::Scripts::Main::PlayerController>()) {
    // Player and opponent share one class, told apart by isFakePlayer. There is one "opponent"
    // key, so if several were found the last would replace the others.
    if (!runner->isFakePlayer) continue;
    const glm::vec3 at = runner->transform().position();
    engine::Json opponent{{"myValue", runner->myValue}, {"position", {Readable(at.x), Readable(at.y), Readable(at.z)}}};
    // An opponent without a plate is still dumped, just without the "plate" key.
    if (const auto* plate = runner->gameObject().GetComponentInChildren<Kavrin::FakePlayerNameHandler>())
      opponent["plate"] = {{"flag", plate->myFlag}, {"name", plate->myName}};
    dump["opponent"] = std::move(opponent);
  }
  dump["labels"] = ShownLabels(scene);
  if (const UpgradeController* upgrades = UpgradeController::Instance) dump["upgrades"] = Upgrades(*upgrades);
  if (const ShopController* shop = ShopController::instance) dump["shop"] = Shop(*shop);
  // The room is looked up in the scene rather than through a static instance; its "open" field
  // tells whether its object is active.
  if (const auto* room = scene.FindObjectOfType<ChestRoomController>(true)) dump["chestRoom"] = ChestRoom(*room);
  if (const DailyRewardSystem* wheel = DailyRewardSystem::Instance) dump["wheel"] = Wheel(*wheel);
  if (const auto* finish = Finish::FinishSystemController::Instance) dump["finish"] = FinishPieces(*finish);
}

}  // namespace app
