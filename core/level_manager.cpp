// LevelManager: choosing and building the level, the offer choice, and the level's states.
#include "core/level_manager.h"

#include "core/CORE.h"
#include "core/attribution_tokens.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_data/level_objects.h"
#include "core/level_rules.h"
#include "core/settings_keys.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"

#include <algorithm>
#include <array>

namespace Kavrin::Core {
namespace {

namespace Loader = Tools::LevelEditor::Independent;
using Scripts::Main::PlayerController;

// The bonus level trades aiming for a storm of short shots.
constexpr float kBonusLevelFireRate = 0.08f;
constexpr float kBonusLevelRange = 3.f;
// The opponent's name plate fills in a moment after the fight level is built.
constexpr float kLoadNameDelay = 1.f;
// Play starting on these LastLevel values is reported to the mobile analytics SDK.
constexpr std::array<int, 12> kLevelCounterEventLevels{4, 9, 14, 19, 29, 39, 49, 59, 69, 79, 89, 99};
// Play starting on LastLevel 74 also sends the custom event "lvl75", always with level 75.
constexpr int kLevel75LastLevel = 74;
constexpr int kLevel75Number = 75;

engine::SettingsStore& Store() { return *Context().store; }

bool FightLevelEnabled() { return Store().GetInt(Keys::FightLevelEnable, Keys::FightLevelEnableDefault) == 1; }

GameData& Data() {
  ENGINE_ASSERT(CORE::Data != nullptr, "the level manager needs the scene's GameData");
  return *CORE::Data;
}

}  // namespace

void LevelManager::Awake() { CORE::LevelManager = this; }

void LevelManager::OnDestroy() { CORE::Unregister(CORE::LevelManager, this); }

void LevelManager::Start() {
  // A fresh installation starts with no money saved, once: LastLevel is written with it (after
  // it, so a kill in between only repeats this), so money earned before the first win stays.
  if (!Store().HasKey(Keys::LastLevel)) {
    Data().SetMoney(0);
    Data().SaveMoney();
    Store().SetInt(Keys::LastLevel, Keys::LastLevelDefault);
  }
  currentLevel = CustomLevelActive() ? customLevelNo : Data().LastLevel();
  // In 64 bits: the counter may be the last int (GameData::LastLevel keeps it below).
  SetLevelText("Level " + std::to_string(static_cast<long long>(currentLevel) + 1));
  startIndexAfterLoop = Data().Level_Loop_StartLevel();
  SetCurrentLevelObject();
  if (LevelListType == LevelListTypes::PrefabList || LevelListType == LevelListTypes::PrefabFromFolder)
    Initialize_Prefab();
  else
    Initialize_SO();
  // The play button waits for the offer choice.
  SetPlayButtonTouchable(false);
  world().scheduler.Invoke(*this, "ShowOffer", Data().OfferDelay(), [this] { ShowOffer(); });
  if (Data().LastLevel() + 1 >= Data().RateShowLevel()) RateThisApp();
  FreeUnreferencedAssets();
}

void LevelManager::StartGame() {
  Data().SetGameState(GameStates::OnGame);
  if (UIManager* ui = CORE::UI) ui->LevelStart();
  if (isFightLevel) {
    const engine::GameObject* fakePlayer = scene().Find("FakePlayer");
    if (PlayerController* opponent = fakePlayer != nullptr ? fakePlayer->GetComponent<PlayerController>() : nullptr)
      opponent->StartFire();
    else
      engine::LogWarn("FIGHT_LEVEL_NO_OPPONENT",
                      "the fight level has no active 'FakePlayer' with a player; "
                      "nobody fires against the player");
  }
  // Milestones go by LastLevel, for the bonus and fight levels too.
  const int lastLevel = Data().LastLevel();
  engine::AnalyticsSinks* analytics = Context().analytics;
  if (analytics == nullptr) return;
  const std::string_view token = Attribution::TokenAt(Attribution::kLevelStart, lastLevel + 1);
  if (!token.empty()) analytics->Attribution(token);
  if (lastLevel == kLevel75LastLevel) analytics->Custom("lvl75", kLevel75Number);
  if (std::find(kLevelCounterEventLevels.begin(), kLevelCounterEventLevels.end(), lastLevel) !=
      kLevelCounterEventLevels.end())
    analytics->MobileEvent("custom_level_counter_event", engine::Json{{"EventLevelStart", lastLevel + 1}});
}

void LevelManager::FinishGame() {
  if (!IsPlaying(Data().GameState())) return;
  // A run that ended below zero is lost, whichever screen closes it (a declined revive, say).
  if (const PlayerController* player = PlayerController::Instance; player != nullptr && player->myValue < 0) {
    GameOver();
    return;
  }
  // The level-completed event goes out with the LastLevel of the level just played.
  Data().SetGameState(GameStates::Win);
  Data().SaveMoney();
  if (UIManager* ui = CORE::UI) ui->Win();
  LevelUp();
  Store().SetInt(Keys::BonusOfferAvailable,
                 Store().GetInt(Keys::BonusOfferAvailable, Keys::BonusOfferAvailableIncrementDefault) + 1);
  FreeUnreferencedAssets();
}

void LevelManager::GameOver() {
  if (!IsPlaying(Data().GameState())) return;
  Data().SetGameState(GameStates::Fail);
  if (UIManager* ui = CORE::UI) ui->Fail();
  FreeUnreferencedAssets();
}

void LevelManager::LevelUp() {
  const int lastLevel = Data().LastLevel();
  // Saturates: past the last counter the game keeps replaying the loop's last level rather
  // than wrap to a negative one.
  if (lastLevel >= GameData::kMaxLastLevel) {
    engine::LogWarn("LAST_LEVEL_AT_LIMIT",
                    "LastLevel is already " + std::to_string(lastLevel) + ", the highest counter; it stays there");
    return;
  }
  Data().SetLastLevel(lastLevel + 1);
}

bool LevelManager::LoadBonusLevel() {
  // Only in place of a level not yet started: swapping the level under a running player
  // would leave it in the middle of a track that is no longer there.
  if (Data().GameState() != GameStates::PreGame) {
    engine::LogWarn("BONUS_LEVEL_TOO_LATE", "the bonus level replaces a level before play only; this one is " +
                                                std::string(ToString(Data().GameState())) + ", so it plays on");
    return false;
  }
  const std::string bonusPath = Loader::ResourcePath(SOBonusPath, "Bonus Level");
  std::shared_ptr<LevelData> bonus = Loader::LoadLevelDataAsset(bonusPath);
  if (!IsBuildable(bonus.get(), "'" + bonusPath + "'")) {
    engine::LogWarn("BONUS_LEVEL_UNPLAYABLE", "the bonus level cannot be built; the level it was to replace plays on");
    return false;
  }
  isBonusLevel = true;
  currentSO = std::move(bonus);
  Initialize_SO();
  if (PlayerController* player = PlayerController::Instance) {
    player->fireRate = kBonusLevelFireRate;
    player->range = kBonusLevelRange;
  }
  SetLevelText("Bonus Level");
  if (UIManager* ui = CORE::UI) ui->UseBonusLevelEnd();
  // Two more wins before the bonus offer can come back.
  Store().SetInt(Keys::BonusOfferAvailable, 0);
  return true;
}

void LevelManager::LoadFightLevel() {
  const std::string fightPath = Loader::ResourcePath(SOBonusPath, "Fight Level");
  std::shared_ptr<LevelData> fight = Loader::LoadLevelDataAsset(fightPath);
  if (!IsBuildable(fight.get(), "'" + fightPath + "'")) {
    engine::LogWarn("FIGHT_LEVEL_UNPLAYABLE", "the fight level cannot be built; the level it was to replace plays on");
    return;
  }
  isFightLevel = true;
  currentSO = std::move(fight);
  Initialize_SO();
  // The player started before the fight level came: it takes its half of the arena now.
  if (PlayerController* player = PlayerController::Instance) player->TakeFightLane();
  if (UIManager* ui = CORE::UI)
    if (engine::GameObject* camera = ui->fightCam.get()) camera->SetActive(true);
  SetLevelText("Boss Level");
  world().scheduler.Invoke(*this, "LoadName", kLoadNameDelay, [this] { LoadName(); });
}

void LevelManager::RateThisApp() {
  if (Store().GetInt(Keys::IsRateShow, Keys::IsRateShowDefault) == 1) return;
  Store().SetInt(Keys::IsRateShow, 1);
}

void LevelManager::GetLevelCount() {
  levelObjectCount = 0;
  while (scene().HasTemplate(Loader::ResourcePath(levelFolderPath, "Level " + std::to_string(levelObjectCount))))
    ++levelObjectCount;
  scriptableObjectCount = 0;
  while (Loader::LevelDataAssetExists(
      Loader::ResourcePath(SOFolderPath, "Level " + std::to_string(scriptableObjectCount))))
    ++scriptableObjectCount;
}

int LevelManager::GetLevelIndex(int levelCount) const {
  if (levelCount <= 0) return 0;
  return LevelLoopIndex(currentLevel, levelCount, startIndexAfterLoop);
}

void LevelManager::ShowOffer() {
  UIManager* ui = CORE::UI;
  if (ui == nullptr) return;
  // The level that was loaded decides, not only the flag: the fight flag is cleared a second
  // into the load, which may come before a long OfferDelay runs out.
  const bool offerAllowed = !ui->GetLoadingPanelStatus() && !isFightLevel && !isBonusLevel &&
                            Store().GetInt(Keys::FightLevelEnable, Keys::FightLevelEnableDefault) == 0;
  if (offerAllowed) {
    const int n = currentLevel + 1;
    const GameData& data = Data();
    if (MatchesLevelRate(data.MegaOffer_LevelRate(), n))
      ui->ShowOfferItem();
    else if (MatchesLevelRate(data.SingleOffer_LevelRate(), n))
      ui->ShowSingleOfferItem();
    else if (MatchesLevelRate(data.MultiShot_LevelRate(), n))
      ui->ShowMultiShotItem();
    else if (MatchesLevelRate(data.BonusOffer_LevelRate(), n) &&
             Store().GetInt(Keys::BonusOfferAvailable, Keys::BonusOfferAvailableOfferDefault) >= 2)
      ui->ShowBonusOfferItem();
    else if (currentLevel != 0)
      ui->ShowStartOffer();
  }
  SetPlayButtonTouchable(true);
}

void LevelManager::SetCurrentLevelObject() {
  switch (LevelListType) {
    case LevelListTypes::PrefabList: {
      totalLevelNumber = static_cast<int>(levelPrefabs.size());
      if (totalLevelNumber <= 0) return;
      const int i = FirstPlayable(GetLevelIndex(totalLevelNumber), totalLevelNumber, [this](int at) {
        const std::string& name = levelPrefabs[static_cast<std::size_t>(at)];
        return std::pair{scene().HasTemplate(name), "template '" + name + "'"};
      });
      if (i >= 0)
        currentLevelObject = levelPrefabs[static_cast<std::size_t>(i)];
      else
        ReportNothingPlayable();
      return;
    }
    case LevelListTypes::PrefabFromFolder: {
      totalLevelNumber = levelObjectCount;
      if (totalLevelNumber <= 0) return;
      const auto nameAt = [this](int at) {
        return Loader::ResourcePath(levelFolderPath, "Level " + std::to_string(at));
      };
      const int i = FirstPlayable(GetLevelIndex(totalLevelNumber), totalLevelNumber, [this, &nameAt](int at) {
        const std::string name = nameAt(at);
        const bool known = scene().HasTemplate(name);
        if (!known) engine::LogWarn("LEVEL_TEMPLATE_UNKNOWN", "no level template '" + name + "'");
        return std::pair{known, "template '" + name + "'"};
      });
      if (i >= 0)
        currentLevelObject = nameAt(i);
      else
        ReportNothingPlayable();
      return;
    }
    case LevelListTypes::ScriptableObjectList: {
      totalLevelNumber = static_cast<int>(levelScriptableObjects.size());
      if (totalLevelNumber <= 0) return;
      const int i = FirstPlayable(GetLevelIndex(totalLevelNumber), totalLevelNumber, [this](int at) {
        const std::string name = "data " + std::to_string(at);
        return std::pair{IsBuildable(levelScriptableObjects[static_cast<std::size_t>(at)].get(), name), name};
      });
      if (i >= 0)
        currentSO = levelScriptableObjects[static_cast<std::size_t>(i)];
      else
        ReportNothingPlayable();
      return;
    }
    case LevelListTypes::ScriptableObjectFromFolder: {
      if (ChooseSortedLevel(Data().Level_Sort())) return;
      // A remote order of nothing but missing or broken levels must not trap the player:
      // the built-in order is the one the shipped level files were made for.
      const bool remoteOrder = Context().remote != nullptr && Context().remote->Has(Remote::Level_Sort.key);
      if (remoteOrder) {
        engine::LogWarn("LEVEL_SORT_UNPLAYABLE",
                        "no level the remote Level_Sort names can be built; playing the built-in order");
        if (ChooseSortedLevel(Remote::SplitList(Remote::Level_Sort.def))) return;
      }
      ReportNothingPlayable();
      return;
    }
  }
}

bool LevelManager::ChooseSortedLevel(const std::vector<std::string>& levelSort) {
  totalLevelNumber = static_cast<int>(levelSort.size());
  if (totalLevelNumber <= 0) return false;
  std::shared_ptr<LevelData> chosen;
  const int i = FirstPlayable(GetLevelIndex(totalLevelNumber), totalLevelNumber, [&](int at) {
    const int k = CustomLevelActive() ? at : SortedLevelAt(at, levelSort);
    const std::string path = Loader::ResourcePath(SOFolderPath, "Level " + std::to_string(k));
    chosen = Loader::LoadLevelDataAsset(path);
    const std::string name = "'" + path + "'";
    return std::pair{IsBuildable(chosen.get(), name), name};
  });
  if (i < 0) return false;
  currentSO = std::move(chosen);
  return true;
}

int LevelManager::FirstPlayable(int first, int count,
                                const std::function<std::pair<bool, std::string>(int)>& playable) const {
  std::string skipped;
  for (int step = 0; step < count; ++step) {
    const int at = (first + step) % count;
    auto [ok, name] = playable(at);
    if (ok) {
      if (step > 0)
        engine::LogWarn("LEVEL_SKIPPED", "level " + skipped + " cannot be built (missing, broken or empty); " + name +
                                             " plays in its place");
      return at;
    }
    if (step == 0) skipped = std::move(name);
  }
  return -1;
}

void LevelManager::ReportNothingPlayable() const {
  engine::LogError("LEVEL_NONE_PLAYABLE", "no level of the " + std::to_string(totalLevelNumber) +
                                              " in this source can be built; the level stays empty");
}

bool LevelManager::IsBuildable(const LevelData* data, std::string_view name) const {
  if (data == nullptr) return false;  // missing or broken: the loader said why
  // One object the scene can make is the least a level needs: a list that is empty or names
  // only unknown templates would leave the player running on an empty road for ever.
  const bool any =
      std::any_of(data->levelObjects.begin(), data->levelObjects.end(),
                  [this](const Loader::LevelObject& record) { return scene().HasTemplate(record.Object); });
  if (!any && !data->levelObjects.empty())
    engine::LogWarn("LEVEL_TEMPLATE_UNKNOWN", "level " + std::string(name) +
                                                  " names no template the game has (the first is '" +
                                                  data->levelObjects.front().Object + "')");
  if (!any || finishTemplates.empty()) return any;
  // Objects but no end: the player would run past the last of them for ever.
  const bool finish =
      std::any_of(data->levelObjects.begin(), data->levelObjects.end(), [this](const Loader::LevelObject& record) {
        return std::find(finishTemplates.begin(), finishTemplates.end(), record.Object) != finishTemplates.end() &&
               scene().HasTemplate(record.Object);
      });
  if (!finish) {
    std::string names;
    for (const std::string& finishName : finishTemplates) names += (names.empty() ? "'" : ", '") + finishName + "'";
    engine::LogWarn("LEVEL_NO_FINISH",
                    "level " + std::string(name) + " has objects but no finish (" + names + "); it could never end");
  }
  return finish;
}

int LevelManager::SortedLevelAt(int i, const std::vector<std::string>& levelSort) const {
  const std::string& entry = levelSort[static_cast<std::size_t>(i)];
  // Level numbers are 1-based: 0, negatives and the lowest int name no file (and the lowest
  // int minus one would overflow).
  const std::optional<int> number = engine::ParseIntText(entry);
  if (number && *number >= 1) return *number - 1;
  engine::LogWarn("LEVEL_SORT_ENTRY_BAD", "Level_Sort entry " + std::to_string(i) + " (\"" + entry +
                                              "\") is not a level number from 1; playing Level " + std::to_string(i));
  return i;
}

void LevelManager::Initialize_Prefab() {
  if (currentLevelObject.empty()) return;
  engine::GameObject* instance = scene().Instantiate(currentLevelObject);
  _instancedLevelObject = instance;
  if (instance == nullptr) return;
  auto* objects = instance->GetComponent<Loader::LevelObjects>();
  if (objects == nullptr) return;  // a template level without a collectable or a key
  const int n = currentLevel + 1;
  const bool specialLevel = isBonusLevel || isFightLevel;
  if (MatchesLevelRate(Data().Collectable_Item_Rate(), n) && !specialLevel) objects->SetCollectable(currentLevel);
  if (MatchesLevelRate(Data().ChestKey_Shown_Rate(), n) &&
      Store().GetInt(Keys::KeyStatus(n), Keys::KeyStatusDefault) == 0 && !specialLevel)
    objects->SetKeyObject();
}

void LevelManager::Initialize_SO() {
  if (!currentSO) return;
  Loader::LevelEditor* loader = LevelEditor.get();
  if (loader == nullptr) {
    engine::LogWarn("LEVEL_LOADER_MISSING", "the level manager has no level loader; the level builds nothing");
    return;
  }
  loader->levelData = currentSO;
  loader->LoadData();
  // The flag, not isFightLevel: the normal level is built while the fight level is already
  // due, before the UI manager replaces it.
  const bool fightDue = FightLevelEnabled();
  const int n = currentLevel + 1;
  const GameData& data = Data();
  // One collectable at most: a pet wins over a skin or trail.
  if (MatchesLevelRate(data.Collectable_Pet_Rate(), n) && !isBonusLevel && data.Collectable_Pet_Status() && !fightDue)
    loader->SetCollectablePet(currentLevel, loader->collectableItem.get());
  else if (MatchesLevelRate(data.Collectable_Item_Rate(), n) && !isBonusLevel && !fightDue)
    loader->SetCollectable(currentLevel, loader->collectableItem.get());
  if (MatchesLevelRate(data.ChestKey_Shown_Rate(), n) &&
      Store().GetInt(Keys::KeyStatus(n), Keys::KeyStatusDefault) == 0 && !isBonusLevel && !fightDue)
    if (engine::GameObject* keyObject = loader->key.get()) keyObject->SetActive(true);
}

void LevelManager::LoadName() {
  // The opponent's plate, not the fight offer's (that one belongs to its screen).
  FakePlayerNameHandler* plate = nullptr;
  for (FakePlayerNameHandler* candidate : scene().FindObjectsOfType<FakePlayerNameHandler>())
    if (!candidate->isOffer) {
      plate = candidate;
      break;
    }
  UIManager* ui = CORE::UI;
  if (plate == nullptr || ui == nullptr) return;
  const int flag = Store().GetInt(Keys::SelectedFlag, Keys::SelectedOpponentDefault);
  const int name = Store().GetInt(Keys::SelectedName, Keys::SelectedOpponentDefault);
  const bool flagKnown = flag >= 0 && flag < static_cast<int>(ui->flagSprites.size());
  const bool nameKnown = name >= 0 && name < static_cast<int>(ui->fakeNames.size());
  if (!flagKnown || !nameKnown)
    engine::LogWarn("FIGHT_OPPONENT_UNKNOWN", "stored opponent flag " + std::to_string(flag) + " / name " +
                                                  std::to_string(name) +
                                                  " is outside the UI's lists; that part of the plate stays empty");
  plate->SetUI(flagKnown ? ui->flagSprites[static_cast<std::size_t>(flag)] : std::string(),
               nameKnown ? ui->fakeNames[static_cast<std::size_t>(name)] : std::string());
}

bool LevelManager::CustomLevelActive() const { return customLevel && Context().isEditor; }

void LevelManager::SetLevelText(const std::string& text) const {
  if (UIManager* ui = CORE::UI)
    if (engine::Label* label = ui->levelText.get()) label->text = text;
}

void LevelManager::SetPlayButtonTouchable(bool touchable) const {
  UIManager* ui = CORE::UI;
  engine::GameObject* button = ui != nullptr ? ui->buttonPlay.get() : nullptr;
  if (engine::Image* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr)
    image->raycastTarget = touchable;
}

}  // namespace Kavrin::Core
