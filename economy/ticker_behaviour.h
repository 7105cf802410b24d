// TickerBehaviour: the flap above the wheel's rim. Every collision that begins (a peg knocking
// it) plays the tick and a soft haptic; the segment sensor (tagged "Kol") it entered last is
// the one it points at. Each frame, once the wheel was told to stop and stands exactly still,
// it pays that segment once: money is added and saved, a skin or trail is stored as owned
// through the shop (the item in use stays Selected), the back button reads "GET " + the label,
// the ticker turns static and the confetti shows. Hiding the ticker clears the paid flag.
#pragma once

#include "core/services/sfx_manager.h"

#include "engine/physics2d/physics2d.h"
#include "engine/scene/scene.h"

class DailyRewardSystem;

class TickerBehaviour : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> WheelRG;
  engine::Audio::ClipId TickClip = engine::Audio::kNoClip;
  engine::Ref<DailyRewardSystem> rwSystem;
  engine::ObjectRef _lastObject;
  bool _isRewarded = false;
  int ticks = 0;  // collisions that began, for scripts and tests

  void Update() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Pay();
};
