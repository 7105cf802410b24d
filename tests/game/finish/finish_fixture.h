// Set-up for the finish tests: the gate fixture (game data, haptics, templates, a bare player
// and pooled test shots) plus the finish section built the way a level builds it — the
// "Finish" template, its start (ten pieces), then the pieces' own start.
#pragma once

#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/finish_multiplier_trigger.h"
#include "level_objects/finish/finish_system_controller.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/finish/gate_level_end_handler.h"
#include "tests/game/gates/gate_fixture.h"

#include <vector>

namespace Kavrin::Testing {

class FinishFixture : public GateFixture {
 protected:
  using Finish = SCRIPTS::MAIN::FinishSystemController;
  using Combo = SCRIPTS::MAIN::ComboBlockHandler;
  using Block = SCRIPTS::MAIN::BlockHandler;
  using Stage = SCRIPTS::MAIN::GateLevelEndHandler;
  using Door = SCRIPTS::MAIN::GateHandler;

  // The finish at the origin: the combo finish or the gate-stage finish.
  void BuildFinish(bool combo) {
    data->isHumanGunLevelEndActive = combo;
    ASSERT_NE(world.scene.Instantiate(art::kFinishTemplate), nullptr);
    Step();  // the finish builds its pieces...
    Step();  // ...and they start
  }
  [[nodiscard]] Finish& finish() const { return *Finish::Instance; }

  // The pieces along the runway, in order.
  template <class T>
  [[nodiscard]] std::vector<T*> PiecesOf() const {
    std::vector<T*> out;
    for (const engine::Transform* piece : finish().blockParent.get()->transform().children())
      if (T* handler = piece->gameObject().GetComponent<T>()) out.push_back(handler);
    return out;
  }
  [[nodiscard]] std::vector<Combo*> Pieces() const { return PiecesOf<Combo>(); }
  [[nodiscard]] std::vector<Stage*> Stages() const { return PiecesOf<Stage>(); }

  [[nodiscard]] static bool ClubGateShown(const Combo& combo) {
    return combo.transform().GetChild(3)->gameObject().activeSelf();
  }
  [[nodiscard]] static engine::GameObject& PassTriggerOf(const engine::Component& piece) {
    return piece.gameObject().GetComponentInChildren<SCRIPTS::MAIN::FinishMultiplierTrigger>(true)->gameObject();
  }
  // The player runs through the piece's pass trigger.
  void Pass(const engine::Component& piece) {
    Touch(PassTriggerOf(piece).transform().position() + glm::vec3(0.f, 1.f, 0.f));
  }
};

}  // namespace Kavrin::Testing
