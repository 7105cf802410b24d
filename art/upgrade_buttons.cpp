// The upgrade buttons: five chunky cards above the play button, each saying what it raises,
// its level, and what the next step costs.
#include "art/upgrade_buttons.h"

#include "art/font_glyphs.h"
#include "art/player_templates.h"
#include "art/screen_builder.h"
#include "economy/upgrade_controller.h"

#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/world/world.h"

#include <array>
#include <string>

namespace art {
namespace {

using namespace screens;

// Builds the row of upgrade buttons and the controller that runs them. BuildUpgradeButtons
// registers the dollar sign template, creates the controller, hangs its particle effects and punch
// feedback on the player's body, then makes one button per upgrade and hands its parts to the
// controller's lists. A click goes back to the controller with the button's index, so that index
// ties together the look, the widgets and the upgrade. The player's body has to be in the scene
// before the call, or the effects fall back to the controller's own object.
constexpr const char* kDollarSignTemplate = "DollarSign";
constexpr float kDollarSignScale = 2.2f;
const glm::vec4 kDollarGold{1.f, 0.8f, 0.15f, 1.f};

struct UpgradeLook {
  const char* name;
  const char* icon;
  glm::vec4 colour;
};
// The order is the upgrade index: entry i dresses the button that calls UpgradeButton(i), so
// moving a row here without the controller would mislabel the upgrades.
const std::array<UpgradeLook, UpgradeController::kUpgradeCount> kLooks{{
    {"BULLET", "icon_bullet", {0.2f, 0.55f, 0.96f, 1.f}},
    {"INCOME", "icon_income", {0.2f, 0.72f, 0.38f, 1.f}},
    {"START", "icon_start", {0.55f, 0.38f, 0.95f, 1.f}},
    {"FIRE RATE", "icon_fire_rate", {1.f, 0.55f, 0.12f, 1.f}},
    {"RANGE", "icon_range", {0.93f, 0.34f, 0.58f, 1.f}},
}};
const glm::vec4 kGreyButton{0.62f, 0.64f, 0.7f, 1.f};
const glm::vec4 kGreyFilter{0.5f, 0.52f, 0.58f, 0.55f};
const glm::vec4 kFacePlate{0.06f, 0.08f, 0.16f, 0.45f};
const glm::vec4 kAdvertRed{0.93f, 0.22f, 0.3f, 1.f};

// Drawn sizes are equal; the stored sizes differ by the rest scale of each button.
constexpr float kShownWidth = 188.f;
constexpr float kShownHeight = 226.f;
// Centre to centre: 188-wide cards leave gaps of 12, and five of them span 4 * 200 + 188 = 988
// units.
constexpr float kSpacing = 200.f;
constexpr float kWideRest = 0.9f;
constexpr float kNarrowRest = 1.05f;

engine::GameObject& BuildDollarSign(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kDollarSignTemplate);
  const GlyphMeshes& glyphs = GameGlyphs();
  engine::GameObject& sign = scene.CreateObject("sign", &root.transform());
  sign.transform().SetLocalScale(glm::vec3(kDollarSignScale));
  // Without a money glyph the sign stays an empty object, so the template can still be created.
  if (!glyphs.money.empty()) sign.AddComponent<engine::MeshRenderer>(glyphs.money.front(), kDollarGold);
  return root;
}

// A burst of sparks rising from the player's middle.
engine::ParticleSystem& Sparks(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec4 start,
                               glm::vec4 end) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.transform().SetLocalPosition({0.f, 0.6f, 0.f});
  auto& system = object.AddComponent<engine::ParticleSystem>();
  // The preset replaces the whole settings block, so it has to come before the overrides below.
  system.main = engine::ParticlePresetSettings(engine::ParticlePreset::PickUp);
  system.main.burstCount = 28;
  system.main.upward = 0.8f;
  system.main.speed = 4.f;
  system.main.startColor = start;
  system.main.endColor = end;
  return system;
}

// A face: a plate along the button's foot with an icon and a label.
engine::GameObject& Face(ScreenBuilder& b, std::string name, GameObject& button, float width, const char* icon,
                         glm::vec4 plate, glm::vec4 iconColour, std::string labelName, std::string text) {
  GameObject& face = b.Node(std::move(name), button, {{0.5f, 0.f}, {width - 20.f, 54.f}, {0.f, 12.f}, {0.5f, 0.f}});
  face.AddComponent<engine::Image>("rounded", plate).raycastTarget = false;
  // The name parameter has been moved from by now, so the icon's name is built from the face
  // object's own.
  b.Picture(face.name() + "Icon", face, {{0.f, 0.5f}, {44.f, 44.f}, {28.f, 0.f}}, icon, iconColour).raycastTarget =
      false;
  b.Text(std::move(labelName), face, {{0.5f, 0.5f}, {width - 80.f, 50.f}, {20.f, 0.f}}, std::move(text), 34.f);
  return face;
}

}  // namespace

UpgradeController& BuildUpgradeButtons(ScreenBuilder& b, GameObject& container) {
  engine::Scene& scene = b.scene();
  // A template may already be there when the buttons are built again in the same scene.
  if (!scene.HasTemplate(kDollarSignTemplate)) scene.RegisterTemplate(kDollarSignTemplate, BuildDollarSign);

  GameObject& root = scene.CreateObject("UpgradeController");
  auto& controller = root.AddComponent<UpgradeController>();
  controller.dollarSignPrefab = kDollarSignTemplate;

  // Effects on the player: sparks at its feet, a punch of its body.
  GameObject* playerBody = FindPlayerBody(scene);
  engine::Transform* body = playerBody != nullptr ? &playerBody->transform() : nullptr;
  // Without a body the sparks still need a parent, so the controller's pointers to them are set
  // either way; the punch below then has no target and does nothing.
  engine::Transform* effectParent = body != nullptr ? body : &root.transform();
  controller.levelUpParticle = &Sparks(scene, "levelUpParticle", *effectParent, glm::vec4(1.f, 0.92f, 0.35f, 1.f),
                                       glm::vec4(1.f, 0.55f, 0.15f, 0.f));
  controller.incomeUpgradeParticle = &Sparks(scene, "incomeUpgradeParticle", *effectParent,
                                             glm::vec4(0.45f, 1.f, 0.5f, 1.f), glm::vec4(1.f, 0.9f, 0.3f, 0.f));
  auto& feedback = root.AddComponent<Kavrin::Scripts::Main::FeedbackSequence>();
  feedback.effect = [&world = scene.world(),
                     target = engine::ObjectRef(body != nullptr ? &body->gameObject() : nullptr)] {
    if (GameObject* object = target.get()) {
      // A second upgrade can come within the 0.3 seconds of the last punch. Stopping that punch
      // and restoring the scale keeps the new one from starting at a half-swollen size. This takes
      // the body's resting scale to be 1; any other would be lost here.
      world.tweens.Kill(*object);
      object->transform().SetLocalScale(glm::vec3(1.f));
      world.tweens.PunchScale(*object, glm::vec3(0.25f), 0.3f, 8, 1.f);
    }
  };
  controller.upgradeFeedback = &feedback;

  for (int i = 0; i < UpgradeController::kUpgradeCount; ++i) {
    const UpgradeLook& look = kLooks[static_cast<size_t>(i)];
    // The first three buttons rest at 0.9 and the last two at 1.05. The size is divided by the
    // rest scale and the scale then multiplies it back: 188 / 0.9 is about 208.9 stored, 188 /
    // 1.05 about 179, and both are drawn 188 wide.
    const float rest = i < 3 ? kWideRest : kNarrowRest;
    const std::string n = std::to_string(i);
    GameObject& button =
        b.Node("upgradeButton" + n, container,
               Centre({kShownWidth / rest, kShownHeight / rest}, {(static_cast<float>(i) - 2.f) * kSpacing, 0.f}));
    button.transform().SetLocalScale(glm::vec3(rest));
    button.AddComponent<engine::Image>("rounded", look.colour);
    auto& control = button.AddComponent<engine::Button>();
    // The index is captured by value because the loop variable is gone by the time of a click, and
    // the controller through a reference that is checked first.
    control.onClick.AddListener([ref = engine::Ref<UpgradeController>(&controller), i] {
      if (UpgradeController* c = ref.get()) c->UpgradeButton(i);
    });

    // The content is laid out at the drawn size: it undoes the button's rest scale.
    GameObject& content = b.Node("upgradeContent" + n, button, Centre({kShownWidth, kShownHeight}));
    content.transform().SetLocalScale(glm::vec3(1.f / rest));
    b.Text("upgradeName" + n, content, {{0.5f, 1.f}, {kShownWidth - 12.f, 40.f}, {0.f, -10.f}, {0.5f, 1.f}}, look.name,
           28.f);
    b.Picture("upgradeIcon" + n, content, {{0.5f, 1.f}, {70.f, 70.f}, {0.f, -52.f}, {0.5f, 1.f}}, look.icon, kWhite)
        .raycastTarget = false;
    engine::Label& level = b.Text("lvlText" + n, content,
                                  {{0.5f, 0.f}, {kShownWidth - 12.f, 42.f}, {0.f, 68.f}, {0.5f, 0.f}}, "Lv 1", 34.f);
    // Made after the name, icon and level but before the two faces, so it dims the former while
    // the price or advert face is drawn over it. It takes no raycasts, which leaves clicks to the
    // button beneath.
    GameObject& grey = b.Stretched("grayFilter" + n, content);
    grey.AddComponent<engine::Image>("rounded", kGreyFilter).raycastTarget = false;
    grey.SetActive(false);
    GameObject& price =
        Face(b, "priceButton" + n, content, kShownWidth, "icon_coin", kFacePlate, kGold, "moneyText" + n, "400");
    GameObject& video =
        Face(b, "videoButton" + n, content, kShownWidth, "icon_video", kAdvertRed, kWhite, "videoText" + n, "FREE");
    // Both faces sit in the same place at the button's foot, so one of them has to be hidden; the
    // price is the one shown at first.
    video.SetActive(false);

    // These lists run in parallel: each gets exactly one entry per pass, so position i in any of
    // them belongs to upgrade i. Skipping an entry for one button would shift all the later ones.
    controller.upgradeButtons.emplace_back(&control);
    controller.lvlText.emplace_back(&level);
    controller.moneyText.emplace_back(
        price.transform().Find("moneyText" + n)->gameObject().GetComponent<engine::Label>());
    controller.priceButtons.emplace_back(&price);
    controller.videoButtons.emplace_back(&video);
    controller.grayFilterObjects.emplace_back(&grey);
    controller.grayBgSprites.push_back({"rounded", kGreyButton});
  }
  return controller;
}

}  // namespace art
