// The reward wheel's objects and bodies.
#include "art/reward_wheel_screen.h"

#include "art/screen_builder.h"
#include "art/shop_icons.h"
#include "core/services/sfx_manager.h"
#include "economy/daily_reward_system.h"
#include "economy/reward_item.h"
#include "economy/ticker_behaviour.h"

#include "engine/physics2d/physics2d.h"

#include <array>
#include <cmath>
#include <string>

namespace art {
namespace {

using namespace screens;
using ItemType = Kavrin::Tools::LevelEditor::Independent::ShopItemType;

// Builds the reward wheel's screen, hidden at first, and wires it to its DailyRewardSystem. The
// wheel is laid out twice: UI rects in canvas units for drawing, and transforms with 2D bodies and
// colliders in units of kWheelUnit for the turning. BuildRewardWheel makes the system first,
// because BuildSegment stores its address in each RewardItem, and the wheel's body before the
// ticker, whose TickerBehaviour refers to it. The system in turn receives pointers to the wheel,
// both bodies and the buttons, whose taps call its StartRotate or Close.
constexpr int kSegments = DailyRewardSystem::kSegments;
// With 14 segments a step is about 25.71 degrees and half a step 12.86; the float 360 keeps the
// division from being cut to 25.
constexpr float kStep = 360.f / kSegments;
constexpr float kHalfStep = kStep / 2.f;
constexpr float kWheelSize = 800.f;  // canvas units
constexpr float kLabelRadius = 300.f;
constexpr float kIconRadius = 195.f;
constexpr float kPegRadius = 380.f;
constexpr float kPegSize = 34.f;
// The 2D world (units of kWheelUnit).
constexpr float kWheelMass = 1.f;
constexpr float kWheelInertia = 1.f;  // the −300 push turns it about once a second
// Pegs sit 380 / 150 = 2.53 units out, so with this radius their tops reach 2.63. The flap's tip
// hangs at 2.75 - 0.25 = 2.5, about 0.13 below that, which is what lets a passing peg push it.
constexpr float kPegBody = 0.1f;
// Neighbouring sensor centres lie 2 * 2.3 * sin(12.86 degrees) = 1.02 apart, less than two radii
// (1.1), so on the circle through their centres the sensors overlap slightly and leave no gap. The
// one at the top spans 1.75 to 2.85 and takes in the flap's tip at 2.5.
constexpr float kSensorRadius = 0.55f;
constexpr float kSensorDistance = 2.3f;
// The flap's middle, and its size: its tip reaches in among the pegs, and it is wide enough
// that a peg at full speed cannot pass it within one step unseen.
constexpr glm::vec2 kTickerAt{0.f, 2.75f};
constexpr glm::vec2 kTickerSize{0.26f, 0.5f};
constexpr float kTickerMass = 0.005f;
constexpr float kTickerSpring = 0.006f;  // torque per degree: back between pegs, yet hardly a brake
constexpr float kTickerDamping = 0.0001f;
// At 80 degrees the flap's lowest corner is at about 2.79, above the peg tops at 2.63. The spring
// then pulls back with 0.006 * 80 = 0.48.
constexpr float kTickerSwing = 80.f;  // far enough to let a peg by

// Used modulo 7, so 14 segments run through the list twice and no two neighbours match, not even
// 13 and 0. A count of 15 would put two segments of the first colour side by side.
const std::array<glm::vec4, 7> kSegmentColours{{{0.95f, 0.3f, 0.35f, 1.f},
                                                {1.f, 0.6f, 0.15f, 1.f},
                                                {0.98f, 0.8f, 0.2f, 1.f},
                                                {0.3f, 0.78f, 0.4f, 1.f},
                                                {0.22f, 0.6f, 0.96f, 1.f},
                                                {0.55f, 0.4f, 0.95f, 1.f},
                                                {0.95f, 0.4f, 0.7f, 1.f}}};
const glm::vec4 kRim{0.32f, 0.2f, 0.5f, 1.f};
const glm::vec4 kPeg{1.f, 0.97f, 0.85f, 1.f};
const glm::vec4 kTicker{0.95f, 0.22f, 0.3f, 1.f};

// Sine goes to x and cosine to y because the angle runs clockwise from 12 o'clock: 0 degrees gives
// (0, distance) and 90 gives (distance, 0). The result has the unit of `distance`, so it serves
// both the canvas and the 2D world.
glm::vec2 Along(float clockwiseDegrees, float distance) {
  const float a = glm::radians(clockwiseDegrees);
  return {distance * std::sin(a), distance * std::cos(a)};
}

// Label, picture and sensor are children of the turned wedge, so all three use the same local
// angle, kHalfStep, whatever i is. For i = 3 the wedge turns by 12.86 - 77.14 = -64.29 degrees,
// clockwise by its sign; the half step to its middle then makes 77.14, which is 3 steps.
void BuildSegment(ScreenBuilder& b, GameObject& wheel, DailyRewardSystem& system, int i) {
  const std::string n = std::to_string(i);
  // The wedge fills clockwise from 12 o'clock; turned so segment i's middle points i steps
  // clockwise from the top when the wheel stands at 0.
  GameObject& segment = b.Stretched("segment" + n, wheel);
  engine::Image& wedge = segment.AddComponent<engine::Image>("circle", kSegmentColours[static_cast<size_t>(i) % 7]);
  wedge.fillMethod = engine::ImageFill::Radial;
  wedge.fillAmount = 1.f / kSegments;
  wedge.raycastTarget = false;
  segment.transform().SetLocalEulerAngles({0.f, 0.f, kHalfStep - static_cast<float>(i) * kStep});
  auto& item = segment.AddComponent<RewardItem>();
  item.itemID = i;
  item.dailyRewardSystem = &system;
  // Child 0 the label, child 1 the picture, both along the wedge's middle, reading outwards.
  engine::Label& label =
      b.Text("segmentLabel" + n, segment, Centre({200.f, 60.f}, Along(kHalfStep, kLabelRadius)), "", 40.f);
  // Tilts the text to the wedge's middle line. For segment 0 this cancels the wedge's own turn, so
  // its label stands upright at the top.
  label.gameObject().transform().SetLocalEulerAngles({0.f, 0.f, -kHalfStep});
  engine::Image& icon =
      b.Picture("segmentIcon" + n, segment, Centre({96.f, 96.f}, Along(kHalfStep, kIconRadius)), "icon_coin", kGold);
  icon.raycastTarget = false;
  icon.gameObject().transform().SetLocalEulerAngles({0.f, 0.f, -kHalfStep});
  item._itemValue = &label;
  item._itemImage = &icon;
  // Made after the label and the picture, so that those keep child places 0 and 1. It has no rect:
  // its position is in the 2D world's units.
  GameObject& sensor = b.scene().CreateObject("segmentSensor" + n, &segment.transform());
  sensor.SetTag("Kol");
  const glm::vec2 at = Along(kHalfStep, kSensorDistance);
  sensor.transform().SetLocalPosition({at.x, at.y, 0.f});
  sensor.AddComponent<engine::CircleCollider2D>(kSensorRadius).isTrigger = true;
}

}  // namespace

DailyRewardSystem& BuildRewardWheel(ScreenBuilder& b, GameObject& canvas, GameObject* entryButton) {
  engine::Scene& scene = b.scene();
  GameObject& screen = b.Screen("rewardSpinObject", canvas, false, true);
  auto& system = screen.AddComponent<DailyRewardSystem>();
  system.entryButton = entryButton;
  b.Text("rewardSpinTitle", screen, {{0.5f, 1.f}, {900.f, 130.f}, {0.f, -190.f}, {0.5f, 1.f}}, "LUCKY WHEEL", 100.f,
         kGold);

  GameObject& stage = b.Node("wheelStage", screen, Centre({kWheelSize, kWheelSize}, {0.f, 160.f}));
  b.Picture("wheelRim", stage, Centre({kWheelSize + 70.f, kWheelSize + 70.f}), "circle", kRim).raycastTarget = false;

  GameObject& wheel = b.Node("CenterWheel", stage, Centre({kWheelSize, kWheelSize}));
  wheel.AddComponent<engine::Image>("circle", kWhite).raycastTarget = false;
  auto& wheelBody = wheel.AddComponent<engine::Rigidbody2D>();
  wheelBody.mass = kWheelMass;
  wheelBody.inertia = kWheelInertia;
  wheelBody.angularDrag = 0.f;  // it turns freely until told to stop
  wheelBody.writesPosition = false;
  wheel.AddComponent<engine::HingeJoint2D>();  // pinned at its centre
  system.CenterWheel = &wheel;
  system.RG_Wheel = &wheelBody;
  for (int i = 0; i < kSegments; ++i) BuildSegment(b, wheel, system, i);
  for (int j = 0; j < kSegments; ++j) {
    // Pegs on the segment borders.
    const float at = (static_cast<float>(j) + 0.5f) * kStep;
    GameObject& peg =
        b.Picture("peg" + std::to_string(j), wheel, Centre({kPegSize, kPegSize}, Along(at, kPegRadius)), "circle", kPeg)
            .gameObject();
    peg.GetComponent<engine::Image>()->raycastTarget = false;
    const glm::vec2 body = Along(at, kPegRadius / kWheelUnit);
    // The rect holds the peg's place in canvas units for drawing; the transform holds the same
    // spot in the 2D world, 2.53 from the centre, for the collider. Both come from kPegRadius, so
    // they move together.
    peg.transform().SetLocalPosition({body.x, body.y, 0.f});
    peg.AddComponent<engine::CircleCollider2D>(kPegBody);
  }
  b.Picture("wheelHub", wheel, Centre({130.f, 130.f}), "circle", kGold).raycastTarget = false;
  b.Picture("wheelHubStar", wheel, Centre({80.f, 80.f}), "icon_star", kWhite).raycastTarget = false;

  // The ticker hangs from its top above the rim and swings about it.
  const float hingeY = kTickerAt.y + kTickerSize.y / 2.f;
  // The pivot at the top middle makes the drawing turn about the hinge, 3.0 * 150 = 450 canvas
  // units up, while the transform holds the body's middle at 2.75.
  GameObject& ticker = b.Node("ticker", stage, {{0.5f, 0.5f}, {90.f, 110.f}, {0.f, hingeY * kWheelUnit}, {0.5f, 1.f}});
  ticker.transform().SetLocalPosition({kTickerAt.x, kTickerAt.y, 0.f});
  b.Picture("tickerArrow", ticker, Centre({110.f, 90.f}), "icon_arrow", kTicker)
      .gameObject()
      .transform()
      .SetLocalEulerAngles({0.f, 0.f, -90.f});
  auto& tickerBody = ticker.AddComponent<engine::Rigidbody2D>();
  tickerBody.bodyType = engine::RigidbodyType2D::Static;  // free only while the wheel turns
  tickerBody.mass = kTickerMass;
  tickerBody.writesPosition = false;
  ticker.AddComponent<engine::BoxCollider2D>(kTickerSize);
  auto& hinge = ticker.AddComponent<engine::HingeJoint2D>();
  // Both anchors name one point: 0.25 above the body's middle at 2.75 is 3.0, the value of hingeY.
  // Changing only one would make the joint drag the flap out of place.
  hinge.anchor = {0.f, kTickerSize.y / 2.f};
  hinge.connectedAnchor = {0.f, hingeY};
  hinge.useSpring = true;
  hinge.springTorquePerDegree = kTickerSpring;
  hinge.springDamping = kTickerDamping;
  hinge.useLimits = true;
  hinge.lowerAngle = -kTickerSwing;
  hinge.upperAngle = kTickerSwing;
  auto& tick = ticker.AddComponent<TickerBehaviour>();
  // The clip is set only if a sound manager is found and its list reaches the Tick entry;
  // otherwise TickClip keeps its default and the wheel is built all the same.
  if (const auto* sfx = scene.FindObjectOfType<Kavrin::Core::SFXManager>(true))
    if (sfx->SoundList.size() > static_cast<size_t>(Kavrin::Core::SFXManager::Sounds::Tick))
      tick.TickClip = sfx->SoundList[static_cast<size_t>(Kavrin::Core::SFXManager::Sounds::Tick)];
  tick.WheelRG = &wheelBody;
  tick.rwSystem = &system;
  system.tickerRb = &tickerBody;

  // Item 0 is left out, so list position 0 holds item 1 and position 6 holds item 7. The lists
  // hold sprite names, not pictures.
  for (int i = 1; i <= 7; ++i) {
    system.rewardSkinImage.push_back(ShopIconSprite(ItemType::Skin, i));
    system.rewardTrailImage.push_back(ShopIconSprite(ItemType::Trail, i));
  }
  system.rewardMoneyImage = "icon_coin";

  GameObject& spin = b.Button("buttonSpin", screen, Centre({560.f, 170.f}, {0.f, -440.f}), kGreen, "SPIN");
  b.Picture("buttonSpinIcon", spin, {{0.f, 0.5f}, {84.f, 84.f}, {70.f, 0.f}}, "icon_video", kWhite).raycastTarget =
      false;
  BindClick(spin, system, &DailyRewardSystem::StartRotate);
  system.StartButton = &spin;
  // Shares its centre with the spin button and would cover it, so it starts hidden.
  GameObject& back = b.Button("rewardSpinBack", screen, Centre({640.f, 170.f}, {0.f, -440.f}), kGreen, "GET");
  BindClick(back, system, &DailyRewardSystem::Close);
  back.SetActive(false);
  system.backButton = &back;
  GameObject& noThanks = b.NoThanks("rewardSpinNoThanks", screen, {0.f, -640.f});
  BindClick(noThanks, system, &DailyRewardSystem::Close);
  system.noThanksButton = &noThanks;
  return system;
}

}  // namespace art
