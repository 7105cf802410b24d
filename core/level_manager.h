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
// not an integer plays the level at that position itself, as if the order were 1, 2, 3, ...
// (LEVEL_SORT_ENTRY_BAD); a missing template or level file builds nothing
// (LEVEL_TEMPLATE_UNKNOWN, LEVEL_ASSET_MISSING) and the play button still works.
// The development override customLevel counts only in an authoring run (Context().isEditor).
// Leaves out the screens themselves (ui/) and what the level objects do.
#pragma once

#include "core/level_data/level_data.h"
#include "core/level_data/level_editor.h"

#include "engine/scene/scene.h"

#include <memory>
#include <string>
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
  void LoadBonusLevel();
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
  // The level file position i of Level_Sort names (0-based k of "Level k").
  [[nodiscard]] int SortedLevelAt(int i, const std::vector<std::string>& levelSort) const;
  void SetLevelText(const std::string& text) const;
  void SetPlayButtonTouchable(bool touchable) const;
  // Frees the loaded assets nothing references: a no-op here, as level data and templates
  // are released with their last reference.
  void FreeUnreferencedAssets() const {}
};

}  // namespace Kavrin::Core
