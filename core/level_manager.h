// LevelManager: the spine of the game flow. At every scene load it picks the level by the loop
// rule, builds it (from a template or from level data through the level loader), scatters
// the collectable and the chest key, holds the play button until the between-level offer has
// been chosen (OfferDelay seconds later), and then moves the game state through the level:
// OnGame when play starts, Win or Fail at the end, with what each step saves and reports.
// It also swaps the level for the bonus and the fight level.
//
// Level sources (LevelListType): template names (PrefabList), templates named
// "{levelFolderPath}/Level {i}" (PrefabFromFolder), level data held by the scene
// (ScriptableObjectList), or level data files "{SOFolderPath}/Level {k}.json" under the asset
// root, ordered by the remote Level_Sort list of 1-based level numbers
// (ScriptableObjectFromFolder, the game's source). Special levels: "{SOBonusPath}/Bonus Level"
// and "{SOBonusPath}/Fight Level".
//
// Its Start must run before the UI manager's, which may replace the level by the fight level:
// the scene builder creates the level manager first (creation order is start order).
// Bad data, with what is done instead: a loop start outside 0..N-1 loops from the nearest
// valid index (LEVEL_LOOP_START_OUT_OF_RANGE, core/level_rules.h); a Level_Sort entry that is
// not a level number from 1 plays the level at that position itself, as if the order were
// 1, 2, 3, ... (LEVEL_SORT_ENTRY_BAD). A level that cannot be built — its template or file
// missing, the file broken or over the limits of core/level_data/level_data.h, or no object in
// it that the scene can make, or none of finishTemplates (LEVEL_NO_FINISH) — would leave the
// player on an empty road or one without an end, with no way to win or lose, so the next position of the order that can
// be built plays instead (LEVEL_SKIPPED, after the reason's own line); LastLevel is not changed by it. When no position
// of a remote Level_Sort can be built, the built-in order is used (LEVEL_SORT_UNPLAYABLE); when nothing at all can be
// built, the level stays empty (LEVEL_NONE_PLAYABLE) and the play button still works. A bonus or fight level that
// cannot be built is refused (BONUS_LEVEL_UNPLAYABLE, FIGHT_LEVEL_UNPLAYABLE) and the level it was to replace plays on.
// The development override customLevel counts only in an authoring run (Context().isEditor).
// Leaves out the screens themselves (ui/) and what the level objects do.
#pragma once

#include "core/level_data/level_data.h"
#include "core/level_data/level_editor.h"

#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kavrin::Core {

class LevelManager : public engine::Component {
 public:
  enum class LevelListTypes {
    PrefabList = 0,
    PrefabFromFolder = 1,
    ScriptableObjectList = 2,
    ScriptableObjectFromFolder = 3,
  };
  using LevelData = Tools::LevelEditor::Independent::LevelData;

  // --- scene set-up ---
  LevelListTypes LevelListType = LevelListTypes::ScriptableObjectFromFolder;
  std::vector<std::string> levelPrefabs;                           // PrefabList
  std::vector<std::shared_ptr<LevelData>> levelScriptableObjects;  // ScriptableObjectList
  std::string levelFolderPath;                                     // PrefabFromFolder
  int levelObjectCount = 0;                                        // templates in that folder (GetLevelCount)
  std::string SOFolderPath;                                        // ScriptableObjectFromFolder
  std::string SOBonusPath;                                         // holds "Bonus Level" and "Fight Level"
  int scriptableObjectCount = 0;                                   // level files in SOFolderPath (GetLevelCount)
  bool customLevel = false;                                        // development override: a fixed level...
  int customLevelNo = 0;                                           // ...this 0-based one
  // Templates that end a level (the finish line, the bonus finish, the fight arena): a level
  // file naming none of them could never be won or lost. Empty: not checked.
  std::vector<std::string> finishTemplates;
  engine::Ref<Tools::LevelEditor::Independent::LevelEditor> LevelEditor;

  // --- per scene load ---
  int currentLevel = 0;                     // 0-based index of the level being played
  int startIndexAfterLoop = 0;              // where the order starts again after the last level
  std::string currentLevelObject;           // chosen template (template sources)
  std::shared_ptr<LevelData> currentSO;     // chosen level data (data sources)
  engine::ObjectRef _instancedLevelObject;  // the instance of currentLevelObject
  bool isBonusLevel = false;
  bool isFightLevel = false;
  int totalLevelNumber = 0;  // levels in the active source; the enemy numbers read it

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The play button: the level starts.
  void StartGame();
  // The level is won (ignored unless a level is being played).
  void FinishGame();
  // The level is lost (ignored unless a level is being played). LastLevel stays.
  void GameOver();
  void LevelUp();
  // Replaces the level by the bonus level (after the bonus offer's advert), before play only:
  // once the level has started it is refused (BONUS_LEVEL_TOO_LATE) and the level plays on.
  // False when refused (too late, or BONUS_LEVEL_UNPLAYABLE): nothing changed.
  bool LoadBonusLevel();
  // Replaces the level by the fight level (the UI manager, when "FightLevelEnable" is 1).
  void LoadFightLevel();
  // Marks the rating request as done; no prompt is shown.
  void RateThisApp();
  // Authoring: counts the templates "{levelFolderPath}/Level 0", "Level 1", ... and the level
  // files "{SOFolderPath}/Level 0.json", ... that exist, counting up from 0 until one is
  // missing; an empty path counts at the root.
  void GetLevelCount();
  // The loop rule on currentLevel, `levelCount` and startIndexAfterLoop; 0 for an empty source.
  [[nodiscard]] int GetLevelIndex(int levelCount) const;

 private:
  void ShowOffer();
  void SetCurrentLevelObject();
  void Initialize_Prefab();
  void Initialize_SO();
  void LoadName();

  [[nodiscard]] bool CustomLevelActive() const;
  // Chooses currentSO from the level files `levelSort` orders; false when none can be built.
  bool ChooseSortedLevel(const std::vector<std::string>& levelSort);
  // The first position from `first` on (wrapping round `count`) that `playable` accepts, or -1.
  // `playable` answers whether that position can be built and how to name it in the log.
  [[nodiscard]] int FirstPlayable(int first, int count,
                                  const std::function<std::pair<bool, std::string>(int)>& playable) const;
  void ReportNothingPlayable() const;
  // Level data with at least one object whose template the scene knows; `name` says which
  // level in the log line when it has none.
  [[nodiscard]] bool IsBuildable(const LevelData* data, std::string_view name) const;
  // The level file position i of Level_Sort names (0-based k of "Level k").
  [[nodiscard]] int SortedLevelAt(int i, const std::vector<std::string>& levelSort) const;
  void SetLevelText(const std::string& text) const;
  void SetPlayButtonTouchable(bool touchable) const;
  // Frees the loaded assets nothing references: a no-op here, as level data and templates
  // are released with their last reference.
  void FreeUnreferencedAssets() const {}
};

}  // namespace Kavrin::Core
