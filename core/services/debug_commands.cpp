// DebugCommands: registering the commands and what each one answers.
#include "core/services/debug_commands.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

#include "engine/core/number_text.h"
#include "engine/services/debug_console.h"
#include "engine/world/world.h"

#include <string>

namespace Kavrin::Core {
namespace {

using Args = std::vector<std::string>;

// Runs a level end when a level is being played and says what happened.
std::string EndLevel(void (LevelManager::*end)(), const char* done) {
  // Both pointers are read when the command runs, not when it is registered, so the answer follows
  // the scene as it is at that moment.
  LevelManager* levels = CORE::LevelManager;
  GameData* data = CORE::Data;
  if (levels == nullptr || data == nullptr) return "no level manager in this scene";
  // Tested before the call through the member pointer, so neither level end runs outside play.
  if (!IsPlaying(data->GameState())) return "no level is being played (tap buttonPlay first)";
  (levels->*end)();
  return done;
}

}  // namespace

// Registers each command and keeps the returned connection in commands_, which ties the handlers
// to this component; two of them capture it to reach its scene and world. Without a console
// nothing is registered. Each handler checks its input and the objects it needs before changing
// anything, and its returned text is the reply.
void DebugCommands::Awake() {
  engine::DebugConsole* console = Context().console;
  if (console == nullptr) return;
  commands_.push_back(console->Register("win", "win: the level being played is won",
                                        [](const Args&) { return EndLevel(&LevelManager::FinishGame, "level won"); }));
  commands_.push_back(console->Register("lose", "lose: the level being played is lost",
                                        [](const Args&) { return EndLevel(&LevelManager::GameOver, "level lost"); }));
  commands_.push_back(console->Register("money", "money N: set the money to N and save it", [](const Args& args) {
    // The arguments come without the command's name, so "money 500" arrives as the single piece
    // "500". The size is tested first, which keeps args[0] from being read on an empty list.
    const std::optional<int> amount = args.size() == 1 ? engine::ParseIntText(args[0]) : std::nullopt;
    // The literal is wrapped because a lambda without a stated return type must return the same
    // type from each of its returns.
    if (!amount) return std::string("usage: money N (a whole number)");
    GameData* data = CORE::Data;
    if (data == nullptr) return std::string("no game data in this scene");
    // The amount is set before the save, so that the save finds the new number.
    data->SetMoney(*amount);
    data->SaveMoney();
    return "money = " + std::to_string(*amount);
  }));
  commands_.push_back(
      console->Register("bonus", "bonus: the bonus level replaces the level (before play)", [](const Args&) {
        LevelManager* levels = CORE::LevelManager;
        GameData* data = CORE::Data;
        if (levels == nullptr || data == nullptr) return std::string("no level manager in this scene");
        // The level can be swapped only in PreGame, and only while neither special-level flag is
        // set.
        if (data->GameState() != GameStates::PreGame) return std::string("only before play (the level has started)");
        if (levels->isBonusLevel || levels->isFightLevel) return std::string("this load already plays a special level");
        levels->LoadBonusLevel();
        return std::string("bonus level loaded");
      }));
  commands_.push_back(console->Register(
      "value", "value N [OBJECT]: the number of the player (or of the runner named OBJECT) becomes N",
      [this](const Args& args) {
        // One or two pieces are accepted, and only the first must be a number; the second is taken
        // as an object name as it stands.
        const std::optional<int> amount =
            !args.empty() && args.size() <= 2 ? engine::ParseIntText(args[0]) : std::nullopt;
        if (!amount) return std::string("usage: value N [OBJECT] (a whole number, e.g. value 40 FakePlayer)");
        using Scripts::Main::PlayerController;
        PlayerController* runner = PlayerController::Instance;
        if (args.size() == 2) {
          // The player is dropped before the search, so a mistyped name ends in "no runner named"
          // instead of changing the player's number.
          runner = nullptr;
          // The loop runs to the end, so when several runners share the name, the last one found
          // is changed.
          for (PlayerController* p : scene().FindObjectsOfType<PlayerController>())
            if (p->gameObject().name() == args[1]) runner = p;
        }
        if (runner == nullptr)
          return std::string("no runner ") + (args.size() == 2 ? "named " + args[1] : "in this scene");
        runner->myValue = *amount;
        // Called after the value is stored, so that the number drawn is the new one.
        runner->SetMeshNumber();
        return runner->gameObject().name() + " value = " + std::to_string(*amount);
      }));
  commands_.push_back(console->Register(
      "found", "found skin|trail|pet ID: the level end offers that shop item, as if picked up on the track",
      [](const Args& args) {
        using ItemType = UIManager::ItemType;
        const std::string usage = "usage: found skin|trail|pet ID (e.g. found trail 3)";
        if (args.size() != 2) return usage;
        const std::string& kind = args[0];
        int itemId = 0;
        if (const std::optional<int> id = engine::ParseIntText(args[1]))
          itemId = *id;
        else
          return usage;
        // Unknown kinds must be turned away here, because the choice below treats whatever is
        // neither skin nor trail as a pet. A new kind has to be added in both places.
        if (kind != "skin" && kind != "trail" && kind != "pet") return usage;
        UIManager* ui = CORE::UI;
        if (ui == nullptr) return std::string("no UI manager in this scene");
        ui->SetCollectableItemStatus(kind == "skin"    ? ItemType::Skin
                                     : kind == "trail" ? ItemType::Trail
                                                       : ItemType::Pet,
                                     itemId);
        return "the level end offers " + kind + " " + std::to_string(itemId);
      }));
  // This only asks for the reload, so the handler can still return its reply before the scene
  // goes.
  commands_.push_back(console->Register("reload", "reload: load the scene again", [this](const Args&) {
    world().RequestReload();
    return std::string("reloading");
  }));
}

}  // namespace Kavrin::Core
