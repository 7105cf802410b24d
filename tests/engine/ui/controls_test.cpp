// Clicking by name for scripts (and every refusal it logs), toggles, listener lists.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/core/log.h"

namespace engine::testing {
namespace {

// Checks three routes into the controls: clicking by object name, a toggle changed by taps, clicks
// or plain setters, and the listener list that carries the notifications. ClickByNameTest builds
// one clickable button and counts its clicks, so a refusal shows as an unchanged counter plus a
// log code. ToggleTest records what its listener hears, which separates a change of value from a
// notification. The last test uses an event alone, with no scene.
class ClickByNameTest : public UIFixture {
 protected:
  // These initialisers run in declaration order: the panel needs the canvas, and the button needs
  // the panel and the counter, so keep this order.
  GameObject* canvas = &MakeCanvas("canvas");
  GameObject* panel = &world.scene.CreateObject("panelRevive", &canvas->transform());
  int clicks = 0;
  Button* button = &MakeButton("reviveNoThanksButton", *panel, {0.5f, 0.3f}, {300, 120}, clicks);
};

// The caption has a label but no control of its own, so the second click has to climb to the
// button above it. One click by each name makes 2, and success logs nothing.
TEST_F(ClickByNameTest, ClicksAnInteractableControlFoundByItsOwnOrAChildName) {
  MakeRect("caption", button->gameObject(), {0.5f, 0.5f}, {200, 60}).AddComponent<Label>("No thanks");
  LogCapture log;
  EXPECT_TRUE(ClickByName(world.scene, "reviveNoThanksButton"));
  EXPECT_TRUE(ClickByName(world.scene, "caption"));
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(log.records().empty());
}

// One row of the refusal table: a trace name, the change that spoils the click, and the log code
// expected for it.
struct Refusal {
  const char* name;
  // The objects come in as arguments because the scene is rebuilt after each case; pointers stored
  // in the table would go stale.
  std::function<void(Scene&, GameObject& canvas, GameObject& panel, Button& button)> arrange;
  const char* code;
};

// A control that exists but is blocked gives UI_CLICK_REFUSED. With the Button component gone, the
// image still bears the name, yet the answer becomes UI_CLICK_NOT_FOUND.
TEST_F(ClickByNameTest, RefusesWhatAFingerCouldNotTapAndLogsWhy) {
  // Each case starts from a clickable button and breaks one thing.
  const Refusal cases[] = {
      {"panel hidden", [](Scene&, GameObject&, GameObject& p, Button&) { p.SetActive(false); }, "UI_CLICK_REFUSED"},
      {"not interactable", [](Scene&, GameObject&, GameObject&, Button& b) { b.interactable = false; },
       "UI_CLICK_REFUSED"},
      {"button disabled", [](Scene&, GameObject&, GameObject&, Button& b) { b.SetEnabled(false); }, "UI_CLICK_REFUSED"},
      {"group not interactable",
       [](Scene&, GameObject&, GameObject& p, Button&) { p.AddComponent<CanvasGroup>().interactable = false; },
       "UI_CLICK_REFUSED"},
      {"group lets touches through",
       [](Scene&, GameObject&, GameObject& p, Button&) { p.AddComponent<CanvasGroup>().blocksRaycasts = false; },
       "UI_CLICK_REFUSED"},
      {"not popped in yet",
       [](Scene&, GameObject&, GameObject&, Button& b) { b.transform().SetLocalScale(glm::vec3(0.f)); },
       "UI_CLICK_REFUSED"},
      {"canvas disabled",
       [](Scene&, GameObject& c, GameObject&, Button&) { c.GetComponent<Canvas>()->SetEnabled(false); },
       "UI_CLICK_REFUSED"},
      {"on no canvas", [](Scene&, GameObject&, GameObject& p, Button&) { p.transform().SetParent(nullptr); },
       "UI_CLICK_REFUSED"},
      {"button removed, image kept", [](Scene& s, GameObject&, GameObject&, Button& b) { s.Destroy(b); },
       "UI_CLICK_NOT_FOUND"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(world.scene, *canvas, *panel, *button);
    // Capturing starts after the arrange step, so records made by the set-up don't enter the
    // count.
    LogCapture log;
    // No frame runs between the change and this call, so the change must already count, even the
    // Destroy of the button.
    EXPECT_FALSE(ClickByName(world.scene, "reviveNoThanksButton"));
    EXPECT_EQ(log.Count(c.code), 1);
    // The counter isn't reset between cases, so a stray click would fail this case and the ones
    // after it.
    EXPECT_EQ(clicks, 0);
    // Rebuild a clean scene for the next case.
    world.scene.Clear();
    // The old objects went with Clear, so the three pointers must be set again before the next
    // case uses them.
    canvas = &MakeCanvas("canvas");
    panel = &world.scene.CreateObject("panelRevive", &canvas->transform());
    button = &MakeButton("reviveNoThanksButton", *panel, {0.5f, 0.3f}, {300, 120}, clicks);
  }
}

// The title exists but has no control on it or above it, so it gets the same code as a name that
// matches nothing.
TEST_F(ClickByNameTest, UnknownNamesAndPlainObjectsAreNotFound) {
  MakeRect("title", *panel, {0.5f, 0.9f}, {600, 100}).AddComponent<Label>("Revive?");
  LogCapture log;
  EXPECT_FALSE(ClickByName(world.scene, "buttonNowhere"));
  EXPECT_FALSE(ClickByName(world.scene, "title"));
  EXPECT_EQ(log.Count("UI_CLICK_NOT_FOUND"), 2);
  // A null refusal means nothing blocks the button, which shows that the two failures come from
  // the names and not from the set-up.
  EXPECT_EQ(ClickRefusal(*button), nullptr);
}

class ToggleTest : public UIFixture {
 protected:
  GameObject* canvas = &MakeCanvas("canvas");
  GameObject* object = &MakeRect("soundToggle", *canvas, {0.5f, 0.5f}, {200, 100});
  // Anchored to the right edge, the knob spans x 160 to 240 of the 200 wide toggle, so a tap on
  // the toggle's centre at 100 misses it.
  GameObject* knob = &MakeRect("knob", *object, {1, 0.5f}, {80, 80});
  Toggle* toggle = nullptr;
  // The notified values in order; a silent change leaves no entry.
  std::vector<bool> changes;

  ToggleTest() {
    object->AddComponent<Image>("rounded");
    toggle = &object->AddComponent<Toggle>(true);
    toggle->SetGraphic(knob);
    // Added once the toggle has its starting value, so the list is empty when a test begins.
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    UIEventSystem::Ensure(world.scene);
  }
};

// The toggle starts on: the tap turns it off, the click by name turns it on again, and both
// notify. Once it isn't interactable, neither a scripted click nor a tap changes the value or adds
// to the two entries.
TEST_F(ToggleTest, TapsAndClicksFlipItAndNotify) {
  Tap(Centre(*object));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(knob->activeSelf()) << "the on-graphic hides while off";
  EXPECT_TRUE(ClickByName(world.scene, "soundToggle"));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(knob->activeSelf());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  toggle->interactable = false;
  EXPECT_FALSE(toggle->Click());
  Tap(Centre(*object));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, SettingTheValueNotifiesOnlyOnChange) {
  toggle->SetIsOn(true);
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);  // restoring a saved setting
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  // The silent setter skips the listeners but still updates the graphic.
  EXPECT_TRUE(knob->activeSelf());
}

// The first invoke calls one listener, which removes the second before its turn and adds a late
// one that has to wait. The second invoke adds another late listener, yet "late" appears once,
// from the one added earlier.
TEST(UIEventList, RemovedListenersAreSkippedEvenMidInvoke) {
  UIEvent<int> event;
  std::vector<std::string> calls;
  // Captured by reference, because the id is known only after the first listener has been added.
  int second = 0;
  event.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.RemoveListener(second);
    event.AddListener([&](int) { calls.push_back("late"); });  // runs from the next invoke
  });
  second = event.AddListener([&](int) { calls.push_back("second"); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  // False, since the id was already removed during the invoke.
  EXPECT_FALSE(event.RemoveListener(second));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
  event.RemoveAllListeners();
  EXPECT_EQ(event.listenerCount(), 0);
}

}  // namespace
}  // namespace engine::testing
