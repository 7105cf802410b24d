// FinishSystemController: the finish runway behind the end of the level. When the scene
// starts it builds ten pieces one spacing ("LevelEndBlock_Rate") apart under `blockParent`,
// valued from the remote lists; each pass through a piece adds one more, so the runway never
// ends. Two variants, chosen by GameData::isHumanGunLevelEndActive:
//   combo finish  rows of value blocks (ComboBlockHandler); with "LevelEndBlock_Gate_Status"
//                 on, every "LevelEnd_Gate_Rate"-th piece is a club gate valued from
//                 "LevelEnd_Gate_Values", and club members ("LastGateValueIndex" stored) start
//                 beyond their checkpoint ("LastCheckPointIndex") and see their club badge;
//   gate stage    stages with a door that opens for a high enough value (GateLevelEndHandler).
// Indices past the end of a value list repeat its last element.
// Leaves out the player's side of every contact (finish line, blocks, money, doors, club gates)
// and the club panel's looks (the UI manager's SetClubPanel).
#pragma once

#include "level_objects/gates/gate_materials.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kavrin::SCRIPTS::MAIN {

class FinishSystemController : public engine::Component {
 public:
  static inline FinishSystemController* Instance = nullptr;  // set on creation

  // --- template ---
  std::string blockComboPrefab;              // combo piece (ComboBlockHandler)
  std::string gateStagePrefab;               // gate-stage piece (GateLevelEndHandler)
  engine::ObjectRef blockParent;             // parent of every piece
  std::vector<std::string> clubRankSprites;  // six badge images
  std::vector<Material> clubRankMats;        // club particle material, entry k − 1 for club level k
  engine::ObjectRef clubParentObject;        // the club badge display
  engine::Ref<engine::TextMesh> clubText;
  engine::Ref<engine::Image> clubSprite1;
  engine::Ref<engine::Image> clubSprite2;
  engine::Ref<engine::MeshRenderer> particle1;
  engine::Ref<engine::MeshRenderer> particle2;

  // --- scene start ---
  std::vector<int> blockValues;  // "LevelEndBlock_Values"
  std::vector<int> gateValues;   // "LevelEnd_Gate_Values"

  // --- runtime ---
  float _globalZIndex = 0.f;  // local z of the last piece built
  float _globalZRate = 0.f;   // spacing of the pieces
  std::int32_t _globalBlockIndex = 0;
  std::int32_t _gateValueIndex = 0;  // index into gateValues of the next club gate
  std::string _levelEndPrefab;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Appends `amount` pieces to the runway.
  void CreateBlocks(int amount);
  // Announces the club of the club gate just passed (the player calls it after passing one).
  void PlayParticle();

 private:
  void ShowClubBadge();

  bool comboFinish_ = false;  // which variant _levelEndPrefab is
};

}  // namespace Kavrin::SCRIPTS::MAIN
