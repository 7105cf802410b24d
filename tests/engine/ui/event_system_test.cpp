// Fingers through the event system: taps click, drags and releases elsewhere cancel, the
// topmost target wins, groups and inactive panels block, steering can tell UI touches.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/core/log.h"

namespace engine::testing {
namespace {

class EventSystemTest : public UIFixture {
 protected:
  GameObject* canvas = nullptr;
  Button* play = nullptr;
  int clicks = 0;

  EventSystemTest() {
    canvas = &MakeCanvas("canvas");
    // Upper half: canvas y 1340..1540 is pixels y 190..290, so a y flip would miss it.
    play = &MakeButton("buttonPlay", *canvas, {0.5f, 0.75f}, {400, 200}, clicks);
    UIEventSystem::Ensure(world.scene);
  }
};

TEST_F(EventSystemTest, TapInsideClicksOnceAndPressesWhileHeld) {
  const glm::vec2 p(270, 240);
  Down(p);
  Frame();
  EXPECT_TRUE(play->pressed());
  EXPECT_EQ(clicks, 0) << "no click before the finger lifts";
  Move(p + glm::vec2(6, -5));  // a wobble under the threshold
  Frame();
  Up(p + glm::vec2(6, -5));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play->pressed());
  Frame();
  EXPECT_EQ(clicks, 1);

  Down({270, 720});  // the mirror image of the button's place
  Up({270, 720});
  Frame();
  EXPECT_EQ(clicks, 1);

  Down(p);  // down and up within one frame still clicks
  Up(p);
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DragBeyondTheThresholdOrReleaseOutsideCancels) {
  const glm::vec2 p(270, 240);
  Down(p);
  Frame();
  Move(p + glm::vec2(11, 0));  // past 10 px ...
  Frame();
  EXPECT_FALSE(play->pressed());
  Move(p);  // ... and back: still cancelled
  Frame();
  Up(p);
  Frame();
  EXPECT_EQ(clicks, 0);

  Down(p);
  Frame();
  Move({10, 10});
  Move({271, 241});  // leaves and returns between two frames: never seen away
  Frame();
  Up({271, 241});
  Frame();
  EXPECT_EQ(clicks, 1);

  // A finger that slides off the button within the threshold but lifts outside it.
  Down({270, 195});
  Frame();
  Up({270, 187});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragThresholdIsAdjustable) {
  UIEventSystem::Find(world.scene)->dragThreshold = 30.f;
  Down({200, 240});
  Frame();
  Up({225, 240});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TopmostTargetWins) {
  int under = 0;
  int over = 0;
  int child = 0;
  int popup = 0;
  GameObject& menu = MakeRect("menu", *canvas, {0.5f, 0.5f}, {1000, 1000});  // canvas 460..1460 high
  MakeButton("under", menu, {0.5f, 0.5f}, {400, 400}, under);
  Button& overButton = MakeButton("over", menu, {0.5f, 0.5f}, {200, 200}, over);  // later sibling
  MakeButton("child", overButton.gameObject(), {1, 1}, {100, 100}, child);        // the over button's corner
  const glm::vec2 centre = Centre(overButton.gameObject());                       // 270, 480

  Tap(centre);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap(centre + glm::vec2(70, 0));  // only the under button there
  EXPECT_EQ(under, 1);
  Tap(centre + glm::vec2(48, -48));  // the child sits on its parent's corner
  EXPECT_EQ(child, 1);
  EXPECT_EQ(over, 1);

  // A canvas made earlier but sorted higher covers everything.
  GameObject& popupCanvas = world.scene.CreateObject("popupCanvas");
  Canvas& pc = popupCanvas.AddComponent<Canvas>(glm::vec2(1080, 1920), 10);
  MakeButton("popupButton", popupCanvas, {0.5f, 0.5f}, {300, 300}, popup);
  GameObject& lowCanvas = MakeCanvas("lowCanvas", 5);
  int low = 0;
  MakeButton("lowButton", lowCanvas, {0.5f, 0.5f}, {300, 300}, low);
  Tap(centre);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(low, 0);
  pc.SetEnabled(false);
  Tap(centre);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, CaptionsPassTouchesToTheButtonAndBlockersStopThem) {
  GameObject& caption = MakeRect("caption", play->gameObject(), {0.5f, 0.5f}, {300, 80});
  caption.AddComponent<Label>("PLAY");
  Tap({270, 240});
  EXPECT_EQ(clicks, 1) << "a label is no raycast target by default";
  caption.GetComponent<Label>()->raycastTarget = true;
  Tap({270, 240});
  EXPECT_EQ(clicks, 2) << "a hit child finds the button above it";

  GameObject& shade = world.scene.CreateObject("shade", &canvas->transform());  // full screen
  shade.AddComponent<Image>("", glm::vec4(0, 0, 0, 0));                         // invisible, still catches touches
  Tap({270, 240});
  EXPECT_EQ(clicks, 2);
  shade.GetComponent<Image>()->raycastTarget = false;
  Tap({270, 240});
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, CanvasGroupsAndInactivePanelsBlock) {
  GameObject& panel = world.scene.CreateObject("panelMain", &canvas->transform());
  play->transform().SetParent(&panel.transform(), false);
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();

  group.interactable = false;
  Down({270, 240});
  Frame();
  EXPECT_FALSE(play->pressed());
  Up({270, 240});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(play->Click()) << "scripts obey the group too";
  EXPECT_EQ(clicks, 0);

  // A non-interactable group still takes the touch: the button beneath it gets nothing.
  int beneath = 0;
  MakeButton("beneath", *canvas, {0.5f, 0.75f}, {400, 200}, beneath).transform().SetSiblingIndex(0);
  Tap({270, 240});
  EXPECT_EQ(beneath, 0);
  group.blocksRaycasts = false;  // now touches fall through to the one beneath
  Tap({270, 240});
  EXPECT_EQ(beneath, 1);
  EXPECT_EQ(clicks, 0);

  group.interactable = true;
  group.blocksRaycasts = true;
  panel.SetActive(false);
  Tap({270, 240});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(beneath, 2);
  EXPECT_FALSE(play->Click());
  group.SetEnabled(false);  // a disabled group does nothing
  panel.SetActive(true);
  group.interactable = false;
  Tap({270, 240});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ControlThatStopsBeingInteractableWhileHeldDoesNotClick) {
  Down({270, 240});
  Frame();
  ASSERT_TRUE(play->pressed());
  play->interactable = false;
  Frame();
  EXPECT_FALSE(play->pressed());
  play->interactable = true;
  Up({270, 240});
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ButtonScaledToZeroCannotBeHit) {
  play->transform().SetLocalScale(glm::vec3(0.f));
  Tap({270, 240});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(IsPointerOverUI(world.scene, {270, 240}));
}

TEST_F(EventSystemTest, ClickListenerMayHideItsPanelAndDestroyTheButton) {
  play->onClick.AddListener([&] {
    play->gameObject().SetActive(false);
    world.scene.DestroyImmediate(play->gameObject());
  });
  Tap({270, 240});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.scene.Find("buttonPlay"), nullptr);
  Tap({270, 240});
  EXPECT_EQ(clicks, 1);
}

// A steering component made before the event system, so it updates first in each frame.
class Steering : public Component {
 public:
  std::vector<bool> seen;  // IsFingerOverUI of finger 0, each frame it is down
  void Update() override {
    const Finger* f = world().input.finger(0);
    if (f == nullptr) return;
    if (UIEventSystem* ui = UIEventSystem::Find(scene())) seen.push_back(ui->IsFingerOverUI(0));
  }
};

TEST(EventSystemSteering, FingersThatWentDownOnUIStayMarkedWhateverTheUpdateOrder) {
  World world;
  world.input.SetScreenSize(540, 960);
  Steering& steering = world.scene.CreateObject("player").AddComponent<Steering>();
  GameObject& root = world.scene.CreateObject("canvas");
  root.AddComponent<Canvas>();
  GameObject& panel = world.scene.CreateObject("panelMain", &root.transform());
  GameObject& button = world.scene.CreateObject("buttonPlay", &panel.transform());
  button.AddComponent<UIRect>(glm::vec2(0.5f), glm::vec2(400, 200));
  button.AddComponent<Image>();
  // Play hides the main panel at once, as the game does on its first tap.
  button.AddComponent<Button>().onClick.AddListener([&] { panel.SetActive(false); });
  UIEventSystem& ui = UIEventSystem::Ensure(world.scene);
  EXPECT_EQ(&UIEventSystem::Ensure(world.scene), &ui) << "one per scene";

  world.input.QueueFingerDown(0, {270, 480});
  world.Frame(1.0 / 60);
  world.input.QueueFingerUp(0, {270, 480});
  world.Frame(1.0 / 60);
  EXPECT_FALSE(panel.activeSelf()) << "the tap went through";
  EXPECT_EQ(steering.seen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(ui.IsFingerOverUI(0)) << "still answered in the lift frame, after the click";

  steering.seen.clear();
  world.Frame(1.0 / 60);
  world.input.QueueFingerDown(0, {270, 480});  // the panel is gone: this one steers
  world.Frame(1.0 / 60);
  world.input.QueueFingerMove(0, {300, 480});
  world.Frame(1.0 / 60);
  EXPECT_EQ(steering.seen, (std::vector<bool>{false, false}));
  EXPECT_FALSE(ui.IsFingerOverUI(0));
  EXPECT_FALSE(ui.IsFingerOverUI(3)) << "no such finger";
}

TEST(EventSystemSetup, SecondEventSystemDisablesItself) {
  World world;
  UIEventSystem& first = UIEventSystem::Ensure(world.scene);
  LogCapture log;
  UIEventSystem& second = world.scene.CreateObject("another").AddComponent<UIEventSystem>();
  EXPECT_TRUE(log.Has("UI_EVENT_SYSTEM_DUPLICATE"));
  EXPECT_FALSE(second.enabled());
  EXPECT_TRUE(first.enabled());
  EXPECT_EQ(UIEventSystem::Find(world.scene), &first);
  EXPECT_EQ(first.gameObject().name(), "EventSystem");
}

}  // namespace
}  // namespace engine::testing
