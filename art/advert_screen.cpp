// The house advert's screen, top to bottom.
#include "art/advert_screen.h"

#include "art/app_icon.h"
#include "art/screen_bleed.h"
#include "ui/house_advert.h"

#include "engine/render/texture.h"
#include "engine/ui/ui.h"

#include <string>
#include <utility>

namespace art {
namespace {

using namespace screens;
using Kavrin::Core::HouseAdvert;

constexpr int kAdvertCanvasOrder = 200;  // over the loading screen too
constexpr int kIconPixels = 256;
// These names are the keys the textures are registered under and looked up by, so both uses must
// go through the same constant.
constexpr const char* kIconTexture = "HouseAdvertIcon";
constexpr const char* kSkyTexture = "HouseAdvertSky";
const glm::vec4 kSkyTop{0.16f, 0.42f, 0.92f, 1.f};
const glm::vec4 kSkyBottom{0.47f, 0.78f, 1.f, 1.f};

// The game's own picture of itself, made once for the whole run.
void RegisterAdvertTextures() {
  // Both textures are registered in the same call, so finding the icon is enough to skip the sky
  // too. A second build therefore draws nothing again.
  if (engine::Textures().Find(kIconTexture) != nullptr) return;
  const std::vector<std::uint8_t> pixels = DrawAppIcon(kIconPixels, IconShape::Rounded);
  engine::TextureImage icon{kIconPixels, kIconPixels, pixels, false, true};
  engine::Textures().Register(kIconTexture, std::move(icon));
  engine::TextureImage sky = engine::MakeGradientTexture(kSkyBottom, kSkyTop);
  // Without repeat, filtering at the edges cannot blend the top colour into the bottom one.
  sky.repeat = false;
  engine::Textures().Register(kSkyTexture, std::move(sky));
}

}  // namespace

void BuildHouseAdvert(ScreenBuilder& b, GameObject& root) {
  // Must come before the sprites below, which refer to the textures by name.
  RegisterAdvertTextures();
  GameObject& canvas = b.scene().CreateObject("advertCanvas", &root.transform());
  canvas.AddComponent<engine::Canvas>(kReference, kAdvertCanvasOrder).maxAspect = kMaxAspect;
  // The component sits on the canvas, not on the screen it controls, so switching the screen off
  // leaves the component's own object active. The rest of this function builds the parts and hands
  // it those it has to change.
  auto& advert = canvas.AddComponent<HouseAdvert>();

  // A full-screen picture: it takes every touch meant for the game beneath.
  GameObject& screen = b.Screen("panelHouseAdvert", canvas, false);
  screen.AddComponent<engine::Image>(engine::TextureSprite(kSkyTexture), kWhite);
  screen.AddComponent<ScreenBleed>();
  advert.screen = &screen;

  b.Text("houseAdvertTag", screen, {{0.5f, 1.f}, {500.f, 70.f}, {0.f, -70.f}, {0.5f, 1.f}}, "Advertisement",
         kSmallSize);
  GameObject& skip =
      b.Button("houseAdvertSkip", screen, {{0.f, 1.f}, {250.f, 100.f}, {40.f, -50.f}, {0.f, 1.f}}, kPlate, "SKIP");
  BindClick(skip, advert, &HouseAdvert::Skip);
  // Skip and close both start hidden; the component holds a reference to each so that it can show
  // them.
  skip.SetActive(false);
  advert.skipButton = &skip;
  GameObject& plate =
      b.Node("houseAdvertCountdownPlate", screen, {{1.f, 1.f}, {120.f, 120.f}, {-40.f, -40.f}, {1.f, 1.f}});
  plate.AddComponent<engine::Image>("circle", kPlate);
  advert.countdown = &b.Text("houseAdvertCountdown", plate, Centre({120.f, 120.f}), "5", kCaptionSize);
  advert.countdownPlate = &plate;
  // Same corner, size and offset as the countdown plate, so the close button appears exactly where
  // the number was.
  GameObject& close =
      b.Button("houseAdvertClose", screen, {{1.f, 1.f}, {120.f, 120.f}, {-40.f, -40.f}, {1.f, 1.f}}, kWhite, "");
  // The icon covers the middle of the button. If it took touches, it would be the topmost thing
  // there and the button would not get the tap.
  b.Picture("houseAdvertCloseIcon", close, Centre({64.f, 64.f}), "icon_close", kInk).raycastTarget = false;
  BindClick(close, advert, &HouseAdvert::Close);
  close.SetActive(false);
  advert.closeButton = &close;

  // The game itself: its icon, its name, what a run is about.
  b.Picture("houseAdvertIcon", screen, {{0.5f, 0.64f}, {540.f, 540.f}}, engine::TextureSprite(kIconTexture), kWhite)
      .raycastTarget = false;
  b.Text("houseAdvertTitle", screen, {{0.5f, 0.44f}, {1000.f, 160.f}}, "DIGIT RUNNER", 120.f);
  b.Text("houseAdvertTagline", screen, {{0.5f, 0.38f}, {1000.f, 80.f}}, "Run, shoot and grow your number!", 48.f);
  const struct {
    const char* icon;
    const char* words;
  } features[] = {{"icon_fire_rate", "Faster shots"}, {"icon_bullet", "Bigger numbers"}, {"icon_income", "More coins"}};
  for (int i = 0; i < 3; ++i) {
    // Centres the row on the middle tile: i = 0, 1, 2 gives x = -320, 0, 320. Tiles are 290 wide,
    // which leaves gaps of 30.
    const float x = (static_cast<float>(i) - 1.f) * 320.f;
    const std::string name = "houseAdvertFeature" + std::to_string(i);
    GameObject& tile = b.Node(name, screen, {{0.5f, 0.26f}, {290.f, 230.f}, {x, 0.f}});
    tile.AddComponent<engine::Image>("rounded", kPlate).raycastTarget = false;
    // The icon sits 30 above the tile's centre and the words 70 below it, which keeps the two
    // apart.
    b.Picture(name + "Icon", tile, Centre({100.f, 100.f}, {0.f, 30.f}), features[i].icon, kGold).raycastTarget = false;
    b.Text(name + "Words", tile, Centre({280.f, 60.f}, {0.f, -70.f}), features[i].words, 36.f);
  }

  advert.message =
      &b.Text("houseAdvertMessage", screen, {{0.5f, 0.14f}, {1000.f, 80.f}}, "Your reward is coming", kSmallSize);
  b.Picture("houseAdvertBarBack", screen, {{0.5f, 0.09f}, {860.f, 44.f}}, "rounded", kPlate).raycastTarget = false;
  // Shares the backing's anchor but is 20 narrower and 16 lower, so the backing shows as a rim.
  engine::Image& bar = b.Picture("houseAdvertProgress", screen, {{0.5f, 0.09f}, {840.f, 28.f}}, "rounded", kGold);
  bar.fillMethod = engine::ImageFill::Horizontal;
  // Starts empty. The fill is a share of the width, so 0.5 would show 420 of the 840.
  bar.fillAmount = 0.f;
  bar.raycastTarget = false;
  advert.progress = &bar;
}

}  // namespace art
