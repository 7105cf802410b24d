// NumberReadout: shows a number of the game in an interface label. The claim card's amount is
// an EnemyNumberController ("levelEndEnc") whose value the level end keeps setting; its 3D
// digits have no place on a screen-space card, so the card reads the value here and draws it
// as text. The shown figure counts up from 0 when the readout appears and then follows the
// value at the same pace, so a needle sweeping over the bands makes it climb and fall.
// Leaves out the number's own digit meshes (left undrawn) and any rule: it only reads.
#pragma once

#include "level_objects/enemies/enemy_number_controller.h"

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

namespace art {

class NumberReadout : public engine::Component {
 public:
  // A fresh readout reaches its value in this time; later changes move at the same speed.
  static constexpr float kCountUpSeconds = 0.6f;

  engine::Ref<Kavrin::Scripts::Main::EnemyNumberController> source;
  engine::Ref<engine::Label> label;

  void OnEnable() override;
  void Update() override;

  [[nodiscard]] long long shown() const { return shown_; }

 private:
  void Write();

  long long shown_ = 0;
  double exact_ = 0.0;  // the figure between whole steps
};

}  // namespace art
