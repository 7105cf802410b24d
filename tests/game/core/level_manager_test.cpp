// LevelManager: which level a counter plays, building it with its collectable and key, the
// between-level offer, the level's states with what they save and report, and the special
// levels. Runs the real level files under assets/levels.
#include "core/level_data/level_objects.h"
#include "core/settings_keys.h"
#include "level_objects/props/collectable_shop_item.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "tests/game/level_fixture.h"

#include "art/special_level_templates.h"
#include "art/track_art.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
namespace Loader = Tools::LevelEditor::Independent;
using Core::GameStates;
using Core::LevelManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads levels through LevelFlowFixture and checks what LevelManager builds, offers, saves and
// reports. A test first writes the saved counter, the remote values or a configure hook and then
// calls LoadLevel, since the level is chosen during that load. Run moves time on for the offer,
// and StartGame, FinishGame and GameOver drive the states. Reload loads again on the same store,
// which carries progress from one load to the next. LastLevel counts from 0, while texts, reports
// and rates use LastLevel + 1. Bonus and fight levels replace a level that is already built.
constexpr double kPastOfferDelay = 1.25;  // OfferDelay is 1 s by default

// The expected level, read by the loader apart from the manager. Tests compare it with currentSO
// by content, so it need not be the same object.
std::shared_ptr<Loader::LevelData> LevelFile(const std::string& name) {
  return Loader::LoadLevelDataAsset("levels/" + name);
}

// --- which level plays ---

struct CounterCase {
  // The saved LastLevel, counted from 0. Past the 141 positions the order repeats its last 136,
  // positions 5 to 140: counter 276 gives 5 + (276 − 141) mod 136 = 140, and 277 gives 5 + 0 = 5.
  int counter;
  // The sort entries count files from 1, so entry 63 is the file Level 62.
  const char* file;
};

class LevelChoice : public LevelFlowFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(LevelChoice, DefaultLevelSortAndLoopPickTheFile) {
  store.SetInt(Keys::LastLevel, GetParam().counter);
  LoadLevel();
  ASSERT_NE(manager().currentSO, nullptr);
  const auto expected = LevelFile(GetParam().file);
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(*manager().currentSO, *expected);
  // One direct child per object in the file: a skipped or doubled object changes the count.
  EXPECT_EQ(static_cast<std::size_t>(levelRoot().childCount()), expected->levelObjects.size());
  EXPECT_EQ(manager().totalLevelNumber, 141);
  // The text follows the counter, not the file: counter 141 plays Level 5 but shows Level 142.
  EXPECT_EQ(levelText(), "Level " + std::to_string(GetParam().counter + 1));
}

// Level_Sort by default: position 7 holds 63; after the last of 141 positions the order
// restarts at position 5 (Level_Loop_StartLevel), whose entry is 6.
INSTANTIATE_TEST_SUITE_P(LevelManager, LevelChoice,
                         ::testing::Values(CounterCase{0, "Level 0"}, CounterCase{7, "Level 62"},
                                           CounterCase{8, "Level 65"}, CounterCase{140, "Level 140"},
                                           CounterCase{141, "Level 5"}, CounterCase{276, "Level 140"},
                                           CounterCase{277, "Level 5"}));

TEST_F(LevelFlowFixture, BadLevelSortEntryPlaysThePositionItself) {
  SetRemote(R"({"Level_Sort": "3*x*1"})");
  // Counter 1 picks the entry x, which is no number, so the position itself is used: Level 1. The
  // good entries beside it do not stand in for it.
  store.SetInt(Keys::LastLevel, 1);
  engine::LogCapture log;
  LoadLevel();
  EXPECT_TRUE(log.Has("LEVEL_SORT_ENTRY_BAD"));
  ASSERT_NE(manager().currentSO, nullptr);
  EXPECT_EQ(*manager().currentSO, *LevelFile("Level 1"));
}

TEST_F(LevelFlowFixture, LoopStartOutsideTheOrderLoopsFromItsLastLevel) {
  SetRemote(R"({"Level_Sort": "1*2*3", "Level_Loop_StartLevel": "7"})");
  // The order has positions 0 to 2, so start 7 lies outside and the loop shrinks to the last
  // position. Counter 5 then gives position 2, whose entry 3 is Level 2.
  store.SetInt(Keys::LastLevel, 5);
  engine::LogCapture log;
  LoadLevel();
  EXPECT_TRUE(log.Has("LEVEL_LOOP_START_OUT_OF_RANGE"));
  ASSERT_NE(manager().currentSO, nullptr);
  EXPECT_EQ(*manager().currentSO, *LevelFile("Level 2"));
}

// --- levels that cannot be built are skipped, never played as an empty road ---

struct UnbuildableCase {
  // Becomes part of the test's name, so only letters, digits and underscores can be used.
  const char* name;
  const char* remote;  // remote configuration, or "" for none
  // The saved counter, which must be the same after the load even when another level plays.
  int lastLevel;
  const char* level0;    // text written over "Level 0.json", or nullptr to keep it
  const char* plays;     // the file that must play
  const char* codes[2];  // log lines that must fire
};

class UnbuildableLevel : public LevelFlowFixture, public ::testing::WithParamInterface<UnbuildableCase> {
 protected:
  // A copy of the level files, so one can be broken.
  void UseLevelCopy() {
    // Process id and object address keep test processes that run at the same time from sharing a
    // folder and deleting each other's files.
    copy_ = std::filesystem::temp_directory_path() / ("digitrunner_levels_" + std::to_string(getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(copy_);
    std::filesystem::create_directories(copy_);
    std::filesystem::copy(std::string(DIGITRUNNER_SOURCE_DIR) + "/assets/levels", copy_ / "levels",
                          std::filesystem::copy_options::recursive);
    // Only the levels folder is under this root, so a test that needs other files from the asset
    // root cannot use the copy.
    engine::SetAssetRoot(copy_.string());
  }
  void TearDown() override {
    // copy_ stays empty in cases that use the shipped files, and then there is nothing to remove.
    if (!copy_.empty()) std::filesystem::remove_all(copy_);
  }
  std::filesystem::path copy_;
};

// For 1*999*3 and counter 1, entry 999 names the missing Level 998, so position 2 plays, which is
// Level 2. An entry that is out of range, such as 0 or the lowest int, gives the position itself
// instead; taking 1 from the lowest int would overflow. With 900*901 the whole order fails, and
// counter 3 falls back to Level 3.
TEST_P(UnbuildableLevel, TheNextLevelOfTheOrderThatCanBeBuiltPlays) {
  const UnbuildableCase& c = GetParam();
  // What must play, read from the shipped files before any is broken.
  const auto expected = LevelFile(c.plays);
  ASSERT_NE(expected, nullptr);
  if (c.level0 != nullptr) {
    UseLevelCopy();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the load.
    std::ofstream(copy_ / "levels" / "Level 0.json") << c.level0;
  }
  if (*c.remote != '\0') SetRemote(c.remote);
  store.SetInt(Keys::LastLevel, c.lastLevel);
  engine::LogCapture log;
  LoadLevel();
  for (const char* code : c.codes) {
    if (code == nullptr) continue;
    EXPECT_TRUE(log.Has(code)) << code;
  }
  ASSERT_NE(manager().currentSO, nullptr);
  EXPECT_EQ(*manager().currentSO, *expected);
  EXPECT_EQ(static_cast<std::size_t>(levelRoot().childCount()), expected->levelObjects.size());
  EXPECT_EQ(manager().currentLevel, c.lastLevel) << "skipping does not move the player's progress";
  EXPECT_EQ(store.GetInt(Keys::LastLevel), c.lastLevel);
}

// Well-formed and not empty, so the file gets past the checks for a broken or empty level and
// fails only because no object in it can be built.
constexpr const char* kUnknownTemplatesOnly = R"({"levelObjects": [{"Object": "NoSuchTemplate"}, {"Object": ""}]})";
// A road of numbers that never ends: the player ran on past the last one for ever.
constexpr const char* kObjectsWithoutAFinish = R"({"levelObjects": [{"Object": "EnemyNumber"}, {"Object": "Ground"}]})";

// Default Level_Sort: position 0 is Level 0, position 1 Level 1; position 3 Level 3.
INSTANTIATE_TEST_SUITE_P(
    LevelManager, UnbuildableLevel,
    ::testing::Values(
        UnbuildableCase{"order_names_a_missing_file",
                        R"({"Level_Sort": "1*999*3"})",
                        1,
                        nullptr,
                        "Level 2",
                        {"LEVEL_ASSET_MISSING", "LEVEL_SKIPPED"}},
        UnbuildableCase{
            "empty_level_file", "", 0, R"({"levelObjects": []})", "Level 1", {"LEVEL_EMPTY", "LEVEL_SKIPPED"}},
        UnbuildableCase{
            "broken_level_file", "", 0, R"({"levelObjects": [)", "Level 1", {"LEVEL_FILE_BROKEN", "LEVEL_SKIPPED"}},
        UnbuildableCase{"only_unknown_templates", "", 0, kUnknownTemplatesOnly, "Level 1", {"LEVEL_SKIPPED", nullptr}},
        UnbuildableCase{
            "objects_but_no_finish", "", 0, kObjectsWithoutAFinish, "Level 1", {"LEVEL_NO_FINISH", "LEVEL_SKIPPED"}},
        UnbuildableCase{
            "order_entry_zero", R"({"Level_Sort": "0"})", 0, nullptr, "Level 0", {"LEVEL_SORT_ENTRY_BAD", nullptr}},
        UnbuildableCase{"order_entry_lowest_int",
                        R"({"Level_Sort": "2*-2147483648"})",
                        1,
                        nullptr,
                        "Level 1",
                        {"LEVEL_SORT_ENTRY_BAD", nullptr}},
        UnbuildableCase{"order_of_missing_files_only",
                        R"({"Level_Sort": "900*901"})",
                        3,
                        nullptr,
                        "Level 3",
                        {"LEVEL_SORT_UNPLAYABLE", nullptr}}),
    [](const ::testing::TestParamInfo<UnbuildableCase>& info) { return std::string(info.param.name); });

TEST_F(LevelFlowFixture, NothingBuildableLeavesTheLevelEmptyAndPlayStillWorks) {
  engine::SetAssetRoot(std::string(DIGITRUNNER_SOURCE_DIR) + "/no-such-assets");
  engine::LogCapture log;
  LoadLevel();
  EXPECT_TRUE(log.Has("LEVEL_NONE_PLAYABLE"));
  EXPECT_EQ(levelRoot().childCount(), 0);
  // The play button opens after the offer delay even though no level was built.
  Run(kPastOfferDelay);
  EXPECT_TRUE(playButtonTouchable());
  manager().StartGame();
  EXPECT_EQ(data().GameState(), GameStates::OnGame);
}

TEST_F(LevelFlowFixture, ASpecialLevelThatCannotBeBuiltLeavesTheLevelInPlace) {
  LoadLevel();
  const std::vector<std::string> before = BuiltNames();
  // Both special levels are looked up under this path, so the one change makes both fail.
  manager().SOBonusPath = "no-such-folder";
  engine::LogCapture log;
  manager().LoadBonusLevel();
  manager().LoadFightLevel();
  EXPECT_TRUE(log.Has("BONUS_LEVEL_UNPLAYABLE"));
  EXPECT_TRUE(log.Has("FIGHT_LEVEL_UNPLAYABLE"));
  EXPECT_FALSE(manager().isBonusLevel);
  EXPECT_FALSE(manager().isFightLevel);
  EXPECT_EQ(BuiltNames(), before);
  EXPECT_EQ(levelText(), "Level 1");
}

TEST_F(LevelFlowFixture, TheLastLevelCounterSaturatesAndShowsItsNumber) {
  // Stored values of INT_MAX and INT_MAX − 1 both play as INT_MAX − 1, the highest counter whose
  // level number, counter + 1, still fits an int. At the win the counter is not advanced, and the
  // stored value stays as it was.
  for (const int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1}) {
    store.SetInt(Keys::LastLevel, stored);
    engine::LogCapture log;
    LoadLevel();
    EXPECT_EQ(levelText(), "Level 2147483647") << stored;
    EXPECT_EQ(manager().currentLevel, Core::GameData::kMaxLastLevel);
    manager().StartGame();
    manager().FinishGame();
    EXPECT_TRUE(log.Has("LAST_LEVEL_AT_LIMIT")) << stored;
    EXPECT_EQ(store.GetInt(Keys::LastLevel), stored) << "never wraps to a negative level";
    EXPECT_THAT(Analytics("level_completed").back().value("level", 0), 2147483647);
  }
}

TEST_F(LevelFlowFixture, CustomLevelCountsOnlyInAnAuthoringRun) {
  configure = [](LevelManager& levels) {
    levels.customLevel = true;
    levels.customLevelNo = 7;
  };
  store.SetInt(Keys::LastLevel, 2);
  LoadLevel();
  EXPECT_EQ(manager().currentLevel, 2);
  EXPECT_EQ(*manager().currentSO, *LevelFile("Level 2"));

  // The hook had set the override for the first load too; this flag is what makes it count.
  context.isEditor = true;
  Reload();
  EXPECT_EQ(manager().currentLevel, 7);
  // The override plays the file of that number, not the Level_Sort entry (63).
  EXPECT_EQ(*manager().currentSO, *LevelFile("Level 7"));
}

// --- the other level sources ---

// Registers three level templates "<prefix>Level 0..2", each with a LevelObjects holding an
// inactive collectable and key, and a child that names the level.
void RegisterTemplateLevels(engine::Scene& scene, const std::string& prefix) {
  // Each template makes a whole level from nothing, with collectable and key inactive, so one that
  // is shown after a load is the manager's doing.
  for (int i = 0; i < 3; ++i) {
    const std::string name = prefix + "Level " + std::to_string(i);
    // name is captured by value, because the template runs after this loop's string is gone.
    scene.RegisterTemplate(name, [name](engine::Scene& s) -> engine::GameObject& {
      engine::GameObject& root = s.CreateObject(name);
      auto& objects = root.AddComponent<Loader::LevelObjects>();
      objects.collectableObject = s.Instantiate("CollectableItem", &root.transform());
      objects.collectableObject->SetActive(false);
      objects.keyPrefabObject = s.Instantiate("ChestKey", &root.transform());
      objects.keyPrefabObject->SetActive(false);
      return root;
    });
  }
}

TEST_F(LevelFlowFixture, TemplateListPlaysByTheLoopAndShowsCollectableAndKey) {
  configure = [](LevelManager& levels) {
    levels.LevelListType = LevelManager::LevelListTypes::PrefabList;
    levels.levelPrefabs = {"Level 0", "Level 1", "Level 2"};
    // The names in levelPrefabs work only once templates of the same names are registered in this
    // scene.
    RegisterTemplateLevels(levels.scene(), "");
  };
  SetRemote(R"({"Level_Loop_StartLevel": "1"})");
  store.SetInt(Keys::LastLevel, 14);  // level 15: a collectable (every 5th) and a key (every 3rd)
  LoadLevel();
  // Counter 14 on 3 levels looping from 1: 1 + (14 - 3) mod 2 = 2.
  EXPECT_EQ(manager().currentLevelObject, "Level 2");
  engine::GameObject* level = manager()._instancedLevelObject.get();
  ASSERT_NE(level, nullptr);
  const auto* objects = level->GetComponent<Loader::LevelObjects>();
  EXPECT_TRUE(objects->collectableObject->activeSelf());
  EXPECT_TRUE(objects->keyPrefabObject->activeSelf());
  // The template search starts at item 0, which is not "Selected" before the shop has run.
  const auto* item = objects->collectableObject->GetComponent<CollectableShopItem>();
  EXPECT_EQ(item->itemID, 0);
}

TEST_F(LevelFlowFixture, TemplateFolderIsCountedThenPlayed) {
  configure = [](LevelManager& levels) {
    levels.LevelListType = LevelManager::LevelListTypes::PrefabFromFolder;
    levels.levelFolderPath = "Levels";
    RegisterTemplateLevels(levels.scene(), "Levels/");
    // Counts the registered templates under the folder name, so it must come after the
    // registration; a count taken earlier would miss them.
    levels.GetLevelCount();
  };
  store.SetInt(Keys::LastLevel, 1);
  LoadLevel();
  EXPECT_EQ(manager().levelObjectCount, 3);
  EXPECT_EQ(manager().totalLevelNumber, 3);
  EXPECT_EQ(manager().currentLevelObject, "Levels/Level 1");
  ASSERT_NE(manager()._instancedLevelObject.get(), nullptr);
  EXPECT_EQ(manager()._instancedLevelObject->name(), "Levels/Level 1");
}

TEST_F(LevelFlowFixture, LevelDataListBuildsThroughTheLoader) {
  configure = [](LevelManager& levels) {
    levels.LevelListType = LevelManager::LevelListTypes::ScriptableObjectList;
    // Index 2 holds Level 140 here, so a manager that used the counter as a file number, or went
    // through Level_Sort, would load another file.
    for (const char* name : {"Level 0", "Level 3", "Level 140"})
      levels.levelScriptableObjects.push_back(LevelFile(name));
  };
  store.SetInt(Keys::LastLevel, 2);
  LoadLevel();
  EXPECT_EQ(manager().totalLevelNumber, 3);
  EXPECT_EQ(*manager().currentSO, *LevelFile("Level 140"));
  EXPECT_EQ(static_cast<std::size_t>(levelRoot().childCount()), LevelFile("Level 140")->levelObjects.size());
}

TEST_F(LevelFlowFixture, EmptySourceBuildsNothing) {
  configure = [](LevelManager& levels) { levels.LevelListType = LevelManager::LevelListTypes::PrefabList; };
  LoadLevel();
  EXPECT_EQ(manager().totalLevelNumber, 0);
  EXPECT_EQ(manager()._instancedLevelObject.get(), nullptr);
}

TEST_F(LevelFlowFixture, LevelCountCountsTheLevelFiles) {
  configure = [](LevelManager& levels) { levels.GetLevelCount(); };
  LoadLevel();
  // Data files and level templates are counted apart; this test registers no level templates,
  // hence the 0 below.
  EXPECT_EQ(manager().scriptableObjectCount, 141);
  EXPECT_EQ(manager().levelObjectCount, 0);
}

// --- collectable and key on data levels ---

struct ScatterCase {
  // Counted from 1, as the rates and the key's stored status are; the saved counter is one less.
  int levelNumber;
  bool petsOn;
  bool keyCollected;
  const char* shows;  // "pet", "skin or trail", or "" for nothing
  bool keyShown;
};

class Scatter : public LevelFlowFixture, public ::testing::WithParamInterface<ScatterCase> {};

// Level 30 divides by 3, 5 and 6, so key, skin or trail, and pet are all due; one collectable is
// shown, the pet, unless pets are off. Level 12 divides by 6 and 3 but not by 5, so with pets off
// just the key remains.
TEST_P(Scatter, RatesFlagsAndKeyStatusDecide) {
  const ScatterCase& c = GetParam();
  if (!c.petsOn) SetRemote(R"({"Collectable_Pet_Status": "false"})");
  if (c.keyCollected) store.SetInt(Keys::KeyStatus(c.levelNumber), 1);
  store.SetInt(Keys::LastLevel, c.levelNumber - 1);
  LoadLevel();
  engine::GameObject* collectable = BuiltObject("CollectableItem");
  engine::GameObject* key = BuiltObject("ChestKey");
  // Both objects are built in each of these cases and merely switched on or off, so a null here
  // means the build failed, not that nothing was due.
  ASSERT_NE(collectable, nullptr);
  ASSERT_NE(key, nullptr);
  const std::string shows = c.shows;
  EXPECT_EQ(collectable->activeSelf(), !shows.empty());
  if (!shows.empty()) {
    const auto type = collectable->GetComponent<CollectableShopItem>()->itemType;
    if (shows == "pet")
      EXPECT_EQ(type, Loader::ShopItemType::Pet);
    else
      EXPECT_TRUE(type == Loader::ShopItemType::Skin || type == Loader::ShopItemType::Trail);
  }
  EXPECT_EQ(key->activeSelf(), c.keyShown);
}

// Defaults: skin or trail every 5th level, pet every 6th, key every 3rd.
INSTANTIATE_TEST_SUITE_P(LevelManager, Scatter,
                         ::testing::Values(ScatterCase{2, true, false, "", false},
                                           ScatterCase{5, true, false, "skin or trail", false},
                                           ScatterCase{6, true, false, "pet", true},
                                           ScatterCase{6, true, true, "pet", false},   // key of level 6 collected
                                           ScatterCase{30, true, false, "pet", true},  // the pet wins
                                           ScatterCase{30, false, false, "skin or trail", true},
                                           ScatterCase{12, false, false, "", true}));

TEST_F(LevelFlowFixture, CollectedKeyStaysHiddenWhenTheLevelIsReplayedAfterALoss) {
  store.SetInt(Keys::LastLevel, 5);  // level 6
  LoadLevel();
  ASSERT_TRUE(BuiltObject("ChestKey")->activeSelf());
  manager().StartGame();
  store.SetInt(Keys::KeyStatus(6), 1);  // what the key's pick-up stores
  manager().GameOver();
  // The loss keeps counter 5, so the same level 6 is built again and the stored key status is what
  // hides the key.
  Reload();
  EXPECT_EQ(data().LastLevel(), 5);
  EXPECT_FALSE(BuiltObject("ChestKey")->activeSelf());
}

TEST_F(LevelFlowFixture, FightLevelDueScattersNoCollectable) {
  store.SetInt(Keys::FightLevelEnable, 1);
  store.SetInt(Keys::LastLevel, 29);  // level 30 would show a pet
  LoadLevel();
  // The UI manager may already have replaced the level by the fight level; the searches'
  // marks tell whether a collectable was chosen for the normal one.
  EXPECT_FALSE(store.HasKey(Keys::PetPanelItem(0)));
  EXPECT_FALSE(store.HasKey(Keys::SkinPanelItem(1)));
}

// --- the between-level offer ---

TEST_F(LevelFlowFixture, FreshInstallationOffersOfLevelsOneToTen) {
  // One row per level, from level 1: the offers that level adds, empty where there is none. Level
  // 4 relies on the three wins before it, so the rows cannot be checked in another order.
  const std::vector<std::vector<std::string>> expected = {
      {},
      {"ShowStartOffer"},
      {"ShowSingleOfferItem"},
      {"ShowBonusOfferItem"},  // three wins made "BonusOfferAvailable" 3
      {"ShowOfferItem"},
      {"ShowSingleOfferItem"},
      {"ShowMultiShotItem"},
      {"ShowBonusOfferItem"},
      {"ShowSingleOfferItem"},
      {"ShowOfferItem"},
  };
  LoadLevel();
  for (std::size_t level = 0; level < expected.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    // Offers() keeps growing across the reloads, so what follows this count belongs to the current
    // level.
    const std::size_t before = Offers().size();
    EXPECT_FALSE(playButtonTouchable()) << "the play button waits for the offer";
    Run(kPastOfferDelay);
    EXPECT_TRUE(playButtonTouchable());
    const std::vector<std::string> all = Offers();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected[level]);
    manager().StartGame();
    // The win advances the saved counter, and the reload then builds the next level.
    manager().FinishGame();
    Reload();
  }
}

TEST_F(LevelFlowFixture, NoOfferWhileTheFightLevelIsDue) {
  store.SetInt(Keys::FightLevelEnable, 1);
  store.SetInt(Keys::LastLevel, 4);  // level 5 would offer the mega pack
  LoadLevel();
  // No offer appears, but the delay must still free the play button or the player would be stuck.
  Run(kPastOfferDelay);
  EXPECT_THAT(Offers(), IsEmpty());
  EXPECT_TRUE(playButtonTouchable());
}

TEST_F(LevelFlowFixture, OfferWaitsForTheRemoteDelay) {
  SetRemote(R"({"OfferDelay": "3"})");
  store.SetInt(Keys::LastLevel, 4);
  LoadLevel();
  // 2.5 s is past the default delay of 1 s but short of 3 s; with 1 s more, 3.5 s have passed.
  Run(2.5);
  EXPECT_THAT(Offers(), IsEmpty());
  EXPECT_FALSE(playButtonTouchable());
  Run(1.0);
  EXPECT_THAT(Offers(), ElementsAre("ShowOfferItem"));
}

TEST_F(LevelFlowFixture, BonusOfferIsAvailableBeforeAnyWinWasCounted) {
  store.SetInt(Keys::LastLevel, 3);  // level 4, "BonusOfferAvailable" never written
  LoadLevel();
  // An absent key counts as available, unlike a stored 0 or 1.
  Run(kPastOfferDelay);
  EXPECT_THAT(Offers(), ElementsAre("ShowBonusOfferItem"));
}

TEST_F(LevelFlowFixture, BonusOfferNeedsTwoWinsAfterTheBonusLevel) {
  store.SetInt(Keys::LastLevel, 3);  // level 4: the bonus offer
  LoadLevel();
  manager().LoadBonusLevel();
  // Loading the bonus level sets the count to 0; its own win below already counts as the first.
  EXPECT_EQ(store.GetInt(Keys::BonusOfferAvailable, -1), 0);
  manager().StartGame();
  manager().FinishGame();
  EXPECT_EQ(store.GetInt(Keys::BonusOfferAvailable, -1), 1);

  // Level 8 would offer the bonus level, but one win is not enough: the start offer instead.
  store.SetInt(Keys::LastLevel, 7);
  Reload();
  Run(kPastOfferDelay);
  EXPECT_EQ(Offers().back(), "ShowStartOffer");
  manager().StartGame();
  manager().FinishGame();
  EXPECT_EQ(store.GetInt(Keys::BonusOfferAvailable, -1), 2);
  // The win moved the counter to 8, so it is set back to replay level 8 with the count now at 2.
  store.SetInt(Keys::LastLevel, 7);
  Reload();
  Run(kPastOfferDelay);
  EXPECT_EQ(Offers().back(), "ShowBonusOfferItem");
}

// --- the level's states ---

TEST_F(LevelFlowFixture, WinSavesAdvancesAndReportsTheLevelJustPlayed) {
  store.SetInt(Keys::LastLevel, 9);
  LoadLevel();
  manager().StartGame();
  // SetMoney changes memory alone; the 420 found in the store below shows that the win saved it.
  data().SetMoney(420);
  manager().FinishGame();
  EXPECT_EQ(data().GameState(), GameStates::Win);
  EXPECT_EQ(data().LastLevel(), 10);
  EXPECT_EQ(store.GetInt(Keys::Money, -1), 420);
  ASSERT_EQ(Analytics("level_completed").size(), 1u);
  // The event carries 10 because the level played was 9 + 1. The counter has moved to 10 as well,
  // but there it stands for level 11.
  EXPECT_EQ(Analytics("level_completed")[0]["level"], 10);
  EXPECT_EQ(store.GetInt(Keys::BonusOfferAvailable, -1), 1);

  manager().FinishGame();  // a second end trigger
  // The state is Win by now, and an end counts only during play, so neither call advances or
  // reports.
  manager().GameOver();
  EXPECT_EQ(data().LastLevel(), 10);
  EXPECT_EQ(Analytics("level_completed").size(), 1u);
  EXPECT_TRUE(Analytics("level_failed").empty());
}

TEST_F(LevelFlowFixture, EndsAreIgnoredBeforePlayStarts) {
  LoadLevel();
  manager().FinishGame();
  manager().GameOver();
  EXPECT_EQ(data().GameState(), GameStates::PreGame);
  EXPECT_EQ(data().LastLevel(), 0);
}

TEST_F(LevelFlowFixture, LossKeepsTheLevel) {
  store.SetInt(Keys::LastLevel, 3);
  LoadLevel();
  manager().StartGame();
  manager().GameOver();
  EXPECT_EQ(data().GameState(), GameStates::Fail);
  EXPECT_EQ(data().LastLevel(), 3);
  EXPECT_EQ(Analytics("level_failed").size(), 1u);
  Reload();
  EXPECT_EQ(manager().currentLevel, 3);
}

TEST_F(LevelFlowFixture, FreshInstallationSavesNoMoneyOnceAndLaterLoadsKeepIt) {
  LoadLevel();
  EXPECT_EQ(store.GetInt(Keys::Money, -1), 0);
  EXPECT_EQ(store.GetInt(Keys::LastLevel, -1), 0) << "the installation is marked with its money";
  // Money earned before the first win (a failed level's retry) survives the next load.
  store.SetInt(Keys::Money, 75);
  // The counter is still 0, so a load that took 0 for a new installation would wipe the 75; the
  // presence of the stored key has to be the mark.
  Reload();
  EXPECT_EQ(data().Money(), 75);
  EXPECT_EQ(manager().currentLevel, 0);
  store.SetInt(Keys::LastLevel, 2);
  store.SetInt(Keys::Money, 300);
  Reload();
  EXPECT_EQ(data().Money(), 300);
}

TEST_F(LevelFlowFixture, RatingIsMarkedFromTheRemoteLevelOn) {
  store.SetInt(Keys::LastLevel, 1);  // level 2
  LoadLevel();
  // The threshold is inclusive: counter 1 is level 2, below 3, and counter 2 is level 3 itself.
  EXPECT_FALSE(store.HasKey(Keys::IsRateShow));
  store.SetInt(Keys::LastLevel, 2);  // level 3 = RateShowLevel
  Reload();
  EXPECT_EQ(store.GetInt(Keys::IsRateShow, 0), 1);
}

struct MilestoneCase {
  int lastLevel;
  std::vector<std::string> tokens;
  bool lvl75;
  bool counterEvent;
};

class StartMilestones : public LevelFlowFixture, public ::testing::WithParamInterface<MilestoneCase> {};

// In these cases level 10 sends a token and the counter event, level 75 a token and lvl75 but no
// counter event, levels 5 and 100 the counter event alone, and levels 1 and 25 nothing.
TEST_P(StartMilestones, PlayStartReportsTheLevelMilestones) {
  const MilestoneCase& c = GetParam();
  store.SetInt(Keys::LastLevel, c.lastLevel);
  LoadLevel();
  manager().StartGame();
  std::vector<std::string> tokens;
  for (const engine::Json& e : capture.OfType("attribution")) tokens.push_back(e.value("token", ""));
  EXPECT_EQ(tokens, c.tokens);
  const std::vector<engine::Json> custom = Analytics("custom");
  // The size is asserted first, both to prove absence and to guard the indexing in the branch.
  ASSERT_EQ(custom.size(), c.lvl75 ? 1u : 0u);
  if (c.lvl75) {
    EXPECT_EQ(custom[0]["name"], "lvl75");
    EXPECT_EQ(custom[0]["level"], 75);
  }
  const std::vector<engine::Json> mobile = capture.OfType("mobile_analytics");
  ASSERT_EQ(mobile.size(), c.counterEvent ? 1u : 0u);
  if (c.counterEvent) {
    EXPECT_EQ(mobile[0]["name"], "custom_level_counter_event");
    EXPECT_EQ(mobile[0]["params"]["EventLevelStart"], c.lastLevel + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(LevelManager, StartMilestones,
                         ::testing::Values(MilestoneCase{0, {}, false, false}, MilestoneCase{4, {}, false, true},
                                           MilestoneCase{9, {"lv10ah"}, false, true},
                                           MilestoneCase{24, {}, false, false},
                                           MilestoneCase{74, {"lv75fu"}, true, false},
                                           MilestoneCase{99, {}, false, true}));

// --- special levels ---

TEST_F(LevelFlowFixture, BonusLevelReplacesTheLevel) {
  store.SetInt(Keys::LastLevel, 3);
  LoadLevel();
  manager().LoadBonusLevel();
  EXPECT_TRUE(manager().isBonusLevel);
  EXPECT_EQ(*manager().currentSO, *LevelFile("Bonus Level"));
  EXPECT_EQ(static_cast<std::size_t>(levelRoot().childCount()), LevelFile("Bonus Level")->levelObjects.size());
  // No collectable is built here, not even a hidden one as on the levels of the order.
  EXPECT_EQ(BuiltObject("CollectableItem"), nullptr);
  EXPECT_EQ(levelText(), "Bonus Level");
  EXPECT_FLOAT_EQ(Scripts::Main::PlayerController::Instance->fireRate, 0.08f);
  EXPECT_FLOAT_EQ(Scripts::Main::PlayerController::Instance->range, 3.f);
  // Not a level of the order: its start is not reported as one.
  manager().StartGame();
  EXPECT_TRUE(Analytics("level_started").empty());
}

TEST_F(LevelFlowFixture, BonusLevelComesTooLateOnceTheLevelHasStarted) {
  // An advert answered after play began (the player tapped play while it showed).
  store.SetInt(Keys::LastLevel, 3);
  LoadLevel();
  const std::vector<std::string> before = BuiltNames();
  manager().StartGame();
  engine::LogCapture log;
  manager().LoadBonusLevel();
  EXPECT_TRUE(log.Has("BONUS_LEVEL_TOO_LATE"));
  EXPECT_FALSE(manager().isBonusLevel);
  EXPECT_EQ(BuiltNames(), before) << "the level being played stays";
  EXPECT_EQ(levelText(), "Level 4");
}

TEST_F(LevelFlowFixture, FightLevelShowsItsCameraAndOpponentPlate) {
  store.SetInt(Keys::SelectedFlag, 3);
  store.SetInt(Keys::SelectedName, 14);
  LoadLevel();
  auto& plate = world.scene.CreateObject("FakePlayerName").AddComponent<FakePlayerNameHandler>();
  manager().LoadFightLevel();
  EXPECT_TRUE(manager().isFightLevel);
  EXPECT_EQ(*manager().currentSO, *LevelFile("Fight Level"));
  EXPECT_TRUE(ui().fightCam->activeSelf());
  EXPECT_EQ(levelText(), "Boss Level");
  // The plate is filled after a wait: still empty at 0.75 s, filled by 1.25 s.
  Run(0.75);
  EXPECT_EQ(plate.myName, "");
  Run(0.5);
  EXPECT_EQ(plate.myFlag, "flag_jp");
  EXPECT_EQ(plate.myName, "Oz");
}

TEST_F(LevelFlowFixture, FightLevelBringsItsOpponentAndPlayStartsIt) {
  LoadLevel();
  manager().LoadFightLevel();
  engine::GameObject* fake = BuiltObject("FakePlayer");
  ASSERT_NE(fake, nullptr) << "the fight level's file places the opponent";
  auto* opponent = fake->GetComponent<Scripts::Main::PlayerController>();
  ASSERT_NE(opponent, nullptr);
  EXPECT_TRUE(opponent->isFakePlayer);
  EXPECT_NE(Scripts::Main::PlayerController::Instance, opponent) << "the player stays the scene's player";
  // Needed before StartGame: the opponent has just been built and has not started yet.
  Step();  // its Start
  {
    // The block limits the capture to StartGame, so lines from the load do not count.
    engine::LogCapture log;
    manager().StartGame();
    EXPECT_FALSE(log.Has("FIGHT_LEVEL_NO_OPPONENT"));
  }
  EXPECT_TRUE(opponent->fireLoopStarted());
  EXPECT_TRUE(world.sequences.IsRunning(opponent->_fakeCor)) << "its steering runs";
}

TEST_F(LevelFlowFixture, FightLevelWithoutItsOpponentSaysSo) {
  LoadLevel();
  manager().LoadFightLevel();
  // Removed at once; a plain Destroy would leave it in the scene until a step had run.
  world.scene.DestroyImmediate(*BuiltObject("FakePlayer"));
  engine::LogCapture log;
  manager().StartGame();
  EXPECT_TRUE(log.Has("FIGHT_LEVEL_NO_OPPONENT"));
}

TEST_F(LevelFlowFixture, NoOtherLevelHasAnOpponent) {
  for (const int lastLevel : {0, 3, 57}) {
    store.SetInt(Keys::LastLevel, lastLevel);
    LoadLevel();
    // Inactive objects are searched too, so a hidden opponent would also fail.
    EXPECT_EQ(world.scene.FindIncludingInactive("FakePlayer"), nullptr) << lastLevel;
    manager().LoadBonusLevel();
    EXPECT_EQ(world.scene.FindIncludingInactive("FakePlayer"), nullptr) << "bonus after " << lastLevel;
  }
}

TEST_F(LevelFlowFixture, FightLevelPutsThePlayerInItsHalfFromNothing) {
  // The player starts before the UI manager swaps the fight level in: its start value and
  // place are the normal level's until the fight level sets them.
  store.SetInt(Keys::UpgradeLevel(2), 5);
  LoadLevel();
  Scripts::Main::PlayerController& player = *Scripts::Main::PlayerController::Instance;
  // Checked first, so that the 0 below is known to come from the fight level and not to have been
  // there all along.
  ASSERT_EQ(player.myValue, 4);
  manager().LoadFightLevel();
  EXPECT_EQ(player.myValue, 0) << "both runners start the fight at 0";
  EXPECT_FLOAT_EQ(player.transform().position().x, -art::kFightHalfCentreX);
}

TEST_F(LevelFlowFixture, TheOpponentsPlateNotTheOffersShowsTheStoredOpponent) {
  store.SetInt(Keys::SelectedFlag, 6);
  store.SetInt(Keys::SelectedName, 0);
  LoadLevel();
  // The fight offer's plate belongs to its screen; a shown one must not take the name.
  auto& offerPlate = world.scene.CreateObject("fightUIEnc").AddComponent<FakePlayerNameHandler>();
  // isOffer is the mark that keeps this plate from being taken for the opponent's.
  offerPlate.isOffer = true;
  manager().LoadFightLevel();
  // Longer than the plate's wait, so an empty offer name afterwards means it was passed over, not
  // that it is too early.
  Run(1.25);
  const auto* plate = BuiltObject("FakePlayer")->GetComponentInChildren<FakePlayerNameHandler>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->myFlag, "flag_in");
  EXPECT_EQ(plate->myName, "Ada");
  EXPECT_EQ(offerPlate.myName, "");
}

struct RoadCase {
  const char* name;
  bool bonus;  // else the fight level
};

class RoadAfterASpecialLevel : public LevelFlowFixture, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadAfterASpecialLevel, EndsWhereTheSpecialLevelsOwnGroundBegins) {
  LoadLevel();
  art::BuildTrackArt(world.scene);
  // A step lets the track start and lay the normal road, so the later checks cover a change and
  // not a first build.
  Step();
  const auto& road = *world.scene.Find("Track")->GetComponent<art::TrackArt>();
  // One unit before the start gives a negative length, so max() below yields 0 pieces; the fight
  // case keeps this value.
  float endZ = art::kRoadStartZ - 1.f;  // the arena brings its own twin road: none is laid
  if (GetParam().bonus) {
    manager().LoadBonusLevel();
    // Held in a local: a range-for over the member of a temporary reads freed memory.
    const auto bonusLevel = LevelFile("Bonus Level");
    // The bonus road stops where the finish object stands, read from its place in the file.
    for (const Loader::LevelObject& o : bonusLevel->levelObjects)
      if (o.Object == art::kBonusFinishTemplateName) endZ = o.RootTransfrom.LocalPosition.z;
  } else {
    manager().LoadFightLevel();
  }
  Step();
  EXPECT_FLOAT_EQ(road.roadEndZ(), endZ);
  // Rounded up, so the road has no gap before its end: a length of 2.5 pieces takes 3, and the
  // last one runs on past endZ.
  const int pieces = std::max(0, static_cast<int>(std::ceil((endZ - art::kRoadStartZ) / art::kRoadPieceLength)));
  EXPECT_EQ(road.pieceCount(), pieces);
  Step();  // the old pieces go at the end of the frame
  // Counted in the scene as well, since pieceCount() could be right while old pieces were still
  // lying there.
  int laid = 0;
  for (const engine::Transform* child : world.scene.Find("Track")->transform().children())
    if (child->gameObject().name() == "roadPiece") ++laid;
  EXPECT_EQ(laid, pieces);
}

INSTANTIATE_TEST_SUITE_P(LevelFlowFixture, RoadAfterASpecialLevel,
                         ::testing::Values(RoadCase{"Bonus", true}, RoadCase{"Fight", false}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Kavrin::Testing
