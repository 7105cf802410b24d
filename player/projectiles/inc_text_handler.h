// IncTextHandler: the pooled floating "+N" text that rises from a gate. The gate spawns it and
// sets its text; the text floats 0.5 up over 0.3 s while fading out over 0.2 s, then goes
// back to the pool. Returned, it is opaque white again, so a reused text starts visible.
#pragma once

#include "engine/pool/pool.h"
#include "engine/scene/component.h"

namespace engine {
class TextMesh;
}

namespace Kavrin::Scripts::Main {

class IncTextHandler : public engine::Component, public engine::Poolable {
 public:
  static constexpr float kRise = 0.5f;
  static constexpr float kRiseSeconds = 0.3f;
  static constexpr float kFadeSeconds = 0.2f;

  void Start() override;
  void OnSpawned() override;
  void OnDespawned() override;

 private:
  engine::TextMesh* Text();

  engine::TextMesh* text_ = nullptr;  // the text of this object, fetched at start
};

}  // namespace Kavrin::Scripts::Main
