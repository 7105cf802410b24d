// The claim dial: ring slices from the payout's table, captions on them, the needle on top.
#include "art/claim_dial.h"

#include "core/CORE.h"
#include "ui/claim_multiplier_table.h"
#include "ui/dynamic_bar_needle.h"
#include "ui/ui_manager.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace art {
namespace {

using namespace screens;
using Kavrin::Core::ClaimMultiplierTable;

constexpr float kOuterRadius = 430.f;
constexpr float kInnerRadius = 265.f;
constexpr float kSliceCaptionSize = 44.f;
constexpr float kNeedleWidth = 22.f;
constexpr float kNeedleShort = 12.f;  // the tip stays inside the ring's edge
constexpr float kHubSize = 70.f;

struct BandLook {
  float multiplier;
  glm::vec4 colour;
};

glm::vec4 ColourOf(float multiplier) {
  const BandLook looks[] = {{3.f, kRed}, {2.5f, kOrange}, {2.f, kGreen}, {1.5f, kBlue}};
  for (const BandLook& look : looks)
    if (look.multiplier == multiplier) return look.colour;
  return kQuiet;
}

// "3", "2.5": narrow slices have room for the number only.
std::string Number(float multiplier) {
  char text[16];
  const bool whole = std::floor(multiplier) == multiplier;
  std::snprintf(text, sizeof text, whole ? "%.0f" : "%.1f", static_cast<double>(multiplier));
  return text;
}

}  // namespace

void BuildClaimDial(ScreenBuilder& b, engine::GameObject& card, glm::vec2 pivot) {
  const glm::vec2 disc(2.f * kOuterRadius);
  engine::GameObject& dial = b.Node("dynamicBar", card, Centre(disc, pivot));
  int band = 0;
  for (const ClaimMultiplierTable::Sector& sector : ClaimMultiplierTable::DialSectors(kClaimDialReach)) {
    const std::string name = "dynamicBarBand" + std::to_string(band++);
    // The fill runs clockwise from the slice's 12 o'clock, so the slice is turned to its band's
    // upper angle and cut down to its lower one.
    engine::Image& slice = b.Picture(name, dial, Centre(disc), "circle", ColourOf(sector.multiplier));
    slice.fillMethod = engine::ImageFill::Radial;
    slice.fillAmount = (sector.toDegrees - sector.fromDegrees) / 360.f;
    slice.transform().SetLocalEulerAngles({0.f, 0.f, sector.toDegrees});
    // The caption stands on the ring's middle line, turned with it.
    const float middle = 0.5f * (sector.fromDegrees + sector.toDegrees);
    const float radius = 0.5f * (kOuterRadius + kInnerRadius);
    const glm::vec2 at = radius * glm::vec2(-std::sin(glm::radians(middle)), std::cos(glm::radians(middle)));
    engine::Label& caption =
        b.Text(name + "Caption", dial, Centre({140.f, 70.f}, at), Number(sector.multiplier), kSliceCaptionSize);
    caption.transform().SetLocalEulerAngles({0.f, 0.f, middle});
  }
  b.Picture("dynamicBarHollow", dial, Centre(glm::vec2(2.f * kInnerRadius)), "circle", kWhite);
  b.Picture("dynamicBarIndicators", card,
            {{0.5f, 0.5f}, {kNeedleWidth, kOuterRadius - kNeedleShort}, pivot, {0.5f, 0.f}}, "rounded", kInk)
      .gameObject()
      .AddComponent<Kavrin::Core::DynamicBarNeedle>();
  b.Picture("dynamicBarHub", card, Centre(glm::vec2(kHubSize), pivot), "circle", kInk);
}

void ClaimMultiplierCaption::Update() {
  engine::Label* text = label.get();
  const Kavrin::Core::UIManager* ui = Kavrin::Core::CORE::UI;
  if (text == nullptr || ui == nullptr) return;
  const std::string caption = "CLAIM x" + Number(ui->collectedGetMultiplier());
  if (text->text != caption) text->text = caption;
}

}  // namespace art
