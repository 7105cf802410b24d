// The shop screens: a white card of tiles low on the screen, the tab strip on top of it, and
// above them the 3D preview (the player's number, or the pet on its stage) through the
// shop's own camera.
#include "art/shop_screens.h"

#include "art/mesh_shapes.h"
#include "art/player_templates.h"
#include "art/screen_builder.h"
#include "art/shop_icons.h"
#include "art/skins.h"
#include "economy/pet_shop_system.h"
#include "economy/shop_controller.h"
#include "economy/shop_item.h"
#include "economy/tab_controller.h"

#include "engine/render/camera_rig.h"
#include "engine/render/mesh.h"
#include "engine/world/world.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace art {
namespace {

using namespace screens;
using ItemType = ShopController::ItemType;

const glm::vec4 kTile{0.9f, 0.93f, 0.98f, 1.f};          // an item's plain background
const glm::vec4 kTileInUse{1.f, 0.9f, 0.55f, 1.f};       // shows through on the item in use
const glm::vec4 kTileLocked{0.12f, 0.14f, 0.24f, 0.7f};  // darkens an item not yet found
const glm::vec4 kAdvertBadge{0.93f, 0.22f, 0.3f, 1.f};
const glm::vec4 kTabClosed{0.56f, 0.66f, 0.9f, 1.f};
const glm::vec4 kHint{0.45f, 0.48f, 0.58f, 1.f};

constexpr float kTileSize = 224.f;
constexpr float kTileStep = 244.f;
constexpr float kIconSize = 176.f;
constexpr float kBorder = 12.f;
constexpr float kCardWidth = 1040.f;
constexpr float kCardBottom = 30.f;
constexpr float kTabOpenScale = 1.06f;
constexpr float kTabSeconds = 0.15f;

// The preview: close behind the number and a little above, looking down past it so the number
// stands in the upper part of the screen, over the tiles.
constexpr int kShopCameraPriority = 30;
constexpr glm::vec3 kShopCameraOffset{0.f, 1.6f, -3.8f};
constexpr glm::vec3 kShopCameraLookAt{0.f, -0.64f, 0.f};
// The pet stage floats in the sky well below the track, out of every other view.
constexpr glm::vec3 kPetStageAt{0.f, -40.f, 0.f};
constexpr int kPetCameraPriority = 40;
// In front of the pet (pets face +z, the way they run), so it looks at the player.
constexpr glm::vec3 kPetCameraAt{0.f, 1.f, 3.f};
constexpr glm::vec3 kPetLookAt{0.f, -0.6f, 0.f};
constexpr float kPetScale = 1.6f;

struct Tab {
  const char* name;
  const char* caption;
  const char* panel;
  ItemType type;
  int items;
};
const std::array<Tab, 3> kTabs{{{"shopTab0", "SKINS", "skinPanel", ItemType::Skin, kSkinCount},
                                {"shopTab1", "TRAILS", "trailPanel", ItemType::Trail, kTrailCount},
                                {"shopTab2", "SYMBOLS", "moneyPanel", ItemType::Money, 8}}};

std::string TilePrefix(ItemType type) {
  switch (type) {
    case ItemType::Skin: return "skinPanelItem";
    case ItemType::Trail: return "trailPanelItem";
    case ItemType::Money: return "moneyPanelItem";
    case ItemType::Pet: return "petPanelItem";
  }
  return "skinPanelItem";
}

// One tile: its plain face, the select border with the in-use fill inside it (both go when
// the item is no longer in use), the plain face again over them for items not in use, the
// icon, the dark cover of a locked item and the lock badge on top.
ShopItem& BuildTile(ScreenBuilder& b, GameObject& parent, ItemType type, int index, glm::vec2 at) {
  const std::string name = TilePrefix(type) + std::to_string(index);
  GameObject& tile = b.Node(name, parent, Centre({kTileSize, kTileSize}, at));
  tile.AddComponent<engine::Image>("rounded", kTile);
  auto& control = tile.AddComponent<engine::Button>();
  auto& item = tile.AddComponent<ShopItem>();
  item.itemType = type;
  item.itemIndex = index;
  control.onClick.AddListener([ref = engine::Ref<ShopItem>(&item)] {
    if (ShopItem* i = ref.get()) i->Touch();
  });

  GameObject& border =
      b.Picture(name + "Border", tile, Centre({kTileSize + 2 * kBorder, kTileSize + 2 * kBorder}), "rounded", kGreen)
          .gameObject();
  border.GetComponent<engine::Image>()->raycastTarget = false;
  b.Picture(name + "InUse", border, Centre({kTileSize, kTileSize}), "rounded", kTileInUse).raycastTarget = false;
  border.SetActive(false);
  engine::Image& unlock = b.Picture(name + "Unlock", tile, Centre({kTileSize, kTileSize}), "rounded", kTile);
  unlock.raycastTarget = false;
  engine::Image& icon =
      b.Picture(name + "Icon", tile, Centre({kIconSize, kIconSize}), ShopIconSprite(type, index), kWhite);
  icon.raycastTarget = false;
  // Not owned yet: a video badge says "free for an advert"; the dark cover of an item not yet
  // found lies over it, with a lock of its own.
  GameObject& badge = b.Node(name + "Lock", tile, {{1.f, 0.f}, {76.f, 76.f}, {-6.f, 6.f}, {1.f, 0.f}});
  badge.AddComponent<engine::Image>("circle", kAdvertBadge).raycastTarget = false;
  b.Picture(name + "LockIcon", badge, Centre({48.f, 48.f}), "icon_video", kWhite).raycastTarget = false;
  engine::Image& locked = b.Picture(name + "Locked", tile, Centre({kTileSize, kTileSize}), "rounded", kTileLocked);
  locked.raycastTarget = false;
  b.Picture(name + "LockedIcon", locked.gameObject(), Centre({84.f, 84.f}), "icon_lock", kWhite).raycastTarget = false;

  item.selectBorder = &border;
  item.unlockBG = &unlock.gameObject();
  item.itemIcon = &icon.gameObject();
  item.lockedBG = &locked.gameObject();
  item.itemLockedIcon = &badge;
  return item;
}

// A grid of `count` tiles, `columns` wide, its first row `top` above the parent's centre.
void BuildGrid(ScreenBuilder& b, GameObject& parent, ItemType type, int count, int columns, float top, float step,
               std::vector<engine::Ref<ShopItem>>& into) {
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    const int column = i % columns;
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.f) * step;
    into.emplace_back(&BuildTile(b, parent, type, i, {x, top - static_cast<float>(row) * step}));
  }
}

// The green advert button under the tiles.
GameObject& FreeButton(ScreenBuilder& b, std::string name, GameObject& card, float y, const char* caption) {
  GameObject& button = b.AdvertButton(std::move(name), card, Centre({600.f, 160.f}, {0.f, y}), kGreen, caption);
  button.SetActive(false);
  return button;
}

GameObject& BackButton(ScreenBuilder& b, std::string name, GameObject& screen) {
  return b.Button(std::move(name), screen, {{0.f, 1.f}, {220.f, 100.f}, {30.f, -180.f}, {0.f, 1.f}}, kPlate, "BACK");
}

void BuildTabs(ScreenBuilder& b, ShopController& shop, GameObject& screen, GameObject& card) {
  const float cardTop = kCardBottom + card.GetComponent<engine::UIRect>()->sizeDelta.y;
  GameObject& strip =
      b.Node("allTopButtons", screen, {{0.5f, 0.f}, {kCardWidth, 130.f}, {0.f, cardTop - 14.f}, {0.5f, 0.f}});
  auto& tabs = strip.AddComponent<TabController>();
  tabs.tabCount = static_cast<int>(kTabs.size());
  GameObject& panels = b.Stretched("allPanels", card);
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const Tab& tab = kTabs[i];
    GameObject& button = b.Button(tab.name, strip, Centre({340.f, 130.f}, {(static_cast<float>(i) - 1.f) * 336.f, 0.f}),
                                  i == 0 ? kWhite : kTabClosed, tab.caption);
    engine::Label* caption =
        button.transform().Find(std::string(tab.name) + "Caption")->gameObject().GetComponent<engine::Label>();
    caption->color = i == 0 ? kInk : kWhite;
    caption->fontSize = 48.f;
    if (i == 0) button.transform().SetLocalScale(glm::vec3(kTabOpenScale));
    auto& animation = button.AddComponent<TabButtonAnimation>();
    animation.onPlay = [&world = b.scene().world(), object = engine::ObjectRef(&button),
                        image = engine::Ref<engine::Image>(button.GetComponent<engine::Image>()),
                        label = engine::Ref<engine::Label>(caption)](std::string_view clip) {
      const bool open = clip == "openShopButton";
      if (engine::Image* i = image.get()) i->color = open ? kWhite : kTabClosed;
      if (engine::Label* l = label.get()) l->color = open ? kInk : kWhite;
      if (GameObject* o = object.get()) {
        world.tweens.Kill(*o);
        world.tweens.Scale(*o, open ? kTabOpenScale : 1.f, kTabSeconds).SetEase(engine::Ease::OutBack);
      }
    };
    OnClick(button, [ref = engine::Ref<ShopController>(&shop), tabsRef = engine::Ref<TabController>(&tabs),
                     object = engine::ObjectRef(&button), index = static_cast<int>(i)] {
      if (TabController* t = tabsRef.get())
        if (GameObject* o = object.get()) t->SetTabFront(*o);
      if (ShopController* s = ref.get()) s->SelectTopPanel(index);
    });
    shop.allTopButtons.emplace_back(&button);

    GameObject& panel = b.Stretched(tab.panel, panels);
    BuildGrid(b, panel, tab.type, tab.items, 4, 290.f, kTileStep, shop.Items(tab.type));
    panel.SetActive(i == 0);
    shop.allPanels.emplace_back(&panel);
  }
  // The open tab in front from the start.
  if (engine::Transform* first = strip.transform().GetChild(0)) tabs.SetTabFront(first->gameObject());
}

void BuildMainShop(ScreenBuilder& b, ShopController& shop, GameObject& canvas) {
  GameObject& screen = b.Screen("shopPanel", canvas, false);
  GameObject& back = BackButton(b, "backButton", screen);
  BindClick(back, shop, &ShopController::BacktoMenu);
  shop.backButton = &back;

  GameObject& card = b.Node("shopCard", screen, {{0.5f, 0.f}, {kCardWidth, 1040.f}, {0.f, kCardBottom}, {0.5f, 0.f}});
  card.AddComponent<engine::Image>("rounded", kWhite);
  BuildTabs(b, shop, screen, card);
  b.Text("shopHint", card, Centre({900.f, 60.f}, {0.f, -170.f}), "Tap an item to try it on", kSmallSize, kHint);
  GameObject& free = FreeButton(b, "freeButton", card, -340.f, "GET FREE");
  BindClick(free, shop, &ShopController::GetLastSelectedItem);
  shop.freeButton = &free;
  shop.shopPanel = &screen;
}

void BuildPetShop(ScreenBuilder& b, ShopController& shop, GameObject& canvas) {
  GameObject& screen = b.Screen("petShopPanel", canvas, false);
  BindClick(BackButton(b, "petShopBackButton", screen), shop, &ShopController::BackFromPetPanel);
  GameObject& card = b.Node("petShopCard", screen, {{0.5f, 0.f}, {kCardWidth, 980.f}, {0.f, kCardBottom}, {0.5f, 0.f}});
  card.AddComponent<engine::Image>("rounded", kWhite);
  BuildGrid(b, card, ItemType::Pet, kPetCount, 3, 300.f, 270.f, shop.petPanelItems);
  b.Text("petShopHint", card, Centre({900.f, 60.f}, {0.f, -180.f}), "Pets run beside you and shoot too", kSmallSize,
         kHint);
  GameObject& free = FreeButton(b, "petPanelFreeButton", card, -340.f, "ADOPT FREE");
  BindClick(free, shop, &ShopController::GetLastSelectedItem);
  shop.petPanelFreeButton = &free;
  shop.petShopPanel = &screen;
}

// The preview cameras and the pet stage, in the world.
void BuildPreviews(engine::Scene& scene, ShopController& shop) {
  GameObject* body = FindPlayerBody(scene);
  GameObject& shopCamera = scene.CreateObject("shopCamera", &shop.transform());
  auto& view = shopCamera.AddComponent<engine::VirtualCamera>();
  view.priority = kShopCameraPriority;
  view.follow = body;
  view.followOffset = kShopCameraOffset;
  view.lookAt = body;
  view.lookAtOffset = kShopCameraLookAt;
  shopCamera.SetActive(false);
  shop.shopCamera = &shopCamera;

  GameObject& stage = scene.CreateObject("petScene");
  stage.transform().SetPosition(kPetStageAt);
  static const std::shared_ptr<const engine::Mesh> kStageMesh = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    AppendCylinder(*mesh, {0.f, -0.06f, 0.f}, 0.75f, 0.12f, 40, {1.f, 0.86f, 0.42f, 1.f}, {0.95f, 0.6f, 0.3f, 1.f});
    AppendCylinder(*mesh, {0.f, -0.22f, 0.f}, 0.62f, 0.2f, 40, {0.95f, 0.6f, 0.3f, 1.f}, {0.85f, 0.48f, 0.26f, 1.f});
    return mesh;
  }();
  GameObject& platform = scene.CreateObject("petStage", &stage.transform());
  platform.AddComponent<engine::MeshRenderer>(kStageMesh);
  auto& pets = stage.AddComponent<PetShopSystem>();
  for (int i = 0; i < kPetCount; ++i) {
    GameObject* pet = scene.Instantiate(kPetModelTemplatePrefix + std::to_string(i), &stage.transform());
    if (pet == nullptr) continue;
    pet->transform().SetLocalPosition(glm::vec3(0.f));
    pet->transform().SetLocalScale(glm::vec3(kPetScale));
    pet->SetActive(false);
    pets.allPets.emplace_back(pet);
  }
  GameObject& petCamera = scene.CreateObject("petCamera", &stage.transform());
  petCamera.transform().SetLocalPosition(kPetCameraAt);
  auto& petView = petCamera.AddComponent<engine::VirtualCamera>();
  petView.priority = kPetCameraPriority;
  petView.lookAt = &platform;
  petView.lookAtOffset = kPetLookAt;
  petView.cut = true;
  stage.SetActive(false);
  shop.petScene = &stage;
  shop.petShop = &pets;
}

}  // namespace

ShopController& BuildShopScreens(ScreenBuilder& b, GameObject& canvas, GameObject& mainPanel) {
  engine::Scene& scene = b.scene();
  GameObject& root = scene.CreateObject("ShopController");
  auto& shop = root.AddComponent<ShopController>();
  shop.startPanel = &mainPanel;
  BuildMainShop(b, shop, canvas);
  BuildPetShop(b, shop, canvas);
  BuildPreviews(scene, shop);
  if (engine::Transform* button = mainPanel.transform().Find("buttonShop"))
    BindClick(button->gameObject(), shop, &ShopController::OpenShopPanel);
  if (engine::Transform* button = mainPanel.transform().Find("buttonPetShop"))
    BindClick(button->gameObject(), shop, &ShopController::OpenPetShopPanel);
  return shop;
}

}  // namespace art
