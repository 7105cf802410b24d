// The claim panel's dial and the advert claim's caption. The dial is cut from the very table
// the payout reads (ClaimMultiplierTable::DialSectors): one ring slice per band about the
// needle's pivot, so the band under the needle is always the band paid. The needle is the
// object "dynamicBarIndicators" (with its DynamicBarNeedle swing), pivoting at the ring's
// centre. Leaves out the claim's rules (UIManager) and the rest of the card (ui_screens.cpp).
#pragma once

#include "art/screen_builder.h"

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

#include <glm/vec2.hpp>

namespace art {

// The dial shows the bands this far either side of straight up: past the needle's swing.
inline constexpr float kClaimDialReach = 62.f;

// Builds "dynamicBar" (the slices "dynamicBarBand<i>" with their captions, and the hollow),
// the needle and its hub on `card`, the pivot at `pivot` from the card's centre.
void BuildClaimDial(screens::ScreenBuilder& b, engine::GameObject& card, glm::vec2 pivot);

// "CLAIM x2.5": the advert claim says the multiplier under the needle, read from the UI
// manager every frame.
class ClaimMultiplierCaption : public engine::Component {
 public:
  engine::Ref<engine::Label> label;
  void Update() override;
};

}  // namespace art
