// The interface's building blocks, shared by the screen files of art/: the UI palette, the
// reference canvas, and a small builder for rects, images, labels, buttons and dialogs that
// names every object like the field that will refer to it.
// Leaves out the screens themselves (art/ui_screens.cpp, art/upgrade_buttons.cpp,
// art/shop_screens.cpp).
#pragma once

#include "art/screen_bleed.h"
#include "ui/ui_manager.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace art::screens {

using engine::GameObject;
using Kavrin::Core::UIManager;

// Palette: bright, flat, readable on a phone in daylight.
inline const glm::vec4 kWhite{1.f};
inline const glm::vec4 kInk{0.13f, 0.15f, 0.24f, 1.f};
inline const glm::vec4 kGreen{0.22f, 0.78f, 0.36f, 1.f};
inline const glm::vec4 kBlue{0.2f, 0.55f, 0.96f, 1.f};
inline const glm::vec4 kOrange{1.f, 0.58f, 0.12f, 1.f};
inline const glm::vec4 kPink{0.95f, 0.36f, 0.6f, 1.f};
inline const glm::vec4 kPurple{0.55f, 0.38f, 0.95f, 1.f};
inline const glm::vec4 kRed{0.92f, 0.28f, 0.3f, 1.f};
inline const glm::vec4 kGold{1.f, 0.82f, 0.2f, 1.f};
inline const glm::vec4 kQuiet{0.55f, 0.58f, 0.66f, 1.f};       // secondary ("no thanks") buttons
inline const glm::vec4 kPlate{0.08f, 0.1f, 0.18f, 0.55f};      // dark translucent plates on the track view
inline const glm::vec4 kBackdrop{0.f, 0.f, 0.f, 0.6f};         // dims the game behind a dialog
inline const glm::vec4 kKeyNotHeld{0.35f, 0.36f, 0.42f, 1.f};  // key icons before they are collected
inline const glm::vec4 kLoadingSky{0.35f, 0.62f, 0.95f, 1.f};

inline constexpr glm::vec2 kReference{1080.f, 1920.f};
// A desktop window shows the screens as a phone-shaped column, not stretched corner to corner.
inline constexpr float kMaxAspect = 9.f / 16.f;
inline constexpr float kCaptionSize = 64.f;
inline constexpr float kTitleSize = 96.f;
inline constexpr float kSmallSize = 40.f;
inline constexpr float kAmountSize = 120.f;  // money amounts on the level-end cards

// Where an object sits in its parent: an anchor point, a size, an offset, a pivot.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 size{100.f};
  glm::vec2 position{0.f};
  glm::vec2 pivot{0.5f};
};

// Anchored to the parent's centre, `offset` from it.
inline Place Centre(glm::vec2 size, glm::vec2 offset = glm::vec2(0.f)) { return {{0.5f, 0.5f}, size, offset}; }

// Taps on `button` (an object with a Button) call `action`.
template <class F>
void OnClick(GameObject& button, F action) {
  button.GetComponent<engine::Button>()->onClick.AddListener(std::move(action));
}
// Taps on `button` call `method` of `target` while the target lives.
template <class T>
void BindClick(GameObject& button, T& target, void (T::*method)()) {
  OnClick(button, [ref = engine::Ref<T>(&target), method] {
    if (T* t = ref.get()) (t->*method)();
  });
}

class ScreenBuilder {
 public:
  ScreenBuilder(engine::Scene& scene, UIManager& manager) : scene_(scene), manager_(&manager) {}

  GameObject& Node(std::string name, GameObject& parent, const Place& place) {
    GameObject& object = scene_.CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<engine::UIRect>(place.anchor, place.size, place.position);
    rect.pivot = place.pivot;
    return object;
  }
  GameObject& Stretched(std::string name, GameObject& parent) {
    GameObject& object = scene_.CreateObject(std::move(name), &parent.transform());
    object.AddComponent<engine::UIRect>().Stretch();
    return object;
  }
  // A whole-screen panel, listed by the state dump while shown; `backdrop` dims what is behind
  // and takes the touches meant for it, out to the screen's edges past the safe area.
  GameObject& Screen(std::string name, GameObject& parent, bool shown, bool backdrop = false) {
    GameObject& screen = Stretched(std::move(name), parent);
    screen.AddComponent<engine::Panel>();
    if (backdrop) {
      screen.AddComponent<engine::Image>("", kBackdrop);
      screen.AddComponent<ScreenBleed>();
    }
    screen.SetActive(shown);
    return screen;
  }
  engine::Image& Picture(std::string name, GameObject& parent, const Place& place, std::string sprite,
                         glm::vec4 colour) {
    return Node(std::move(name), parent, place).AddComponent<engine::Image>(std::move(sprite), colour);
  }
  engine::Label& Text(std::string name, GameObject& parent, const Place& place, std::string text, float size,
                      glm::vec4 colour = kWhite) {
    auto& label = Node(std::move(name), parent, place).AddComponent<engine::Label>(std::move(text), size);
    label.color = colour;
    return label;
  }
  // A rounded button with a centred caption (named `captionName`, or name + "Caption").
  GameObject& Button(std::string name, GameObject& parent, const Place& place, glm::vec4 colour, std::string caption,
                     void (UIManager::*operation)() = nullptr, std::string captionName = {}) {
    GameObject& button = Node(name, parent, place);
    button.AddComponent<engine::Image>("rounded", colour);
    auto& control = button.AddComponent<engine::Button>();
    if (operation != nullptr)
      control.onClick.AddListener([ui = engine::Ref<UIManager>(manager_), operation] {
        if (UIManager* m = ui.get()) (m->*operation)();
      });
    const float fontSize = place.size.y < 120.f ? kSmallSize : kCaptionSize;
    GameObject& label = Stretched(captionName.empty() ? name + "Caption" : std::move(captionName), button);
    label.AddComponent<engine::Label>(std::move(caption), fontSize).color = kWhite;
    return button;
  }
  // A button paid for with an advert: the video icon at its left, the caption beside it.
  GameObject& AdvertButton(std::string name, GameObject& parent, const Place& place, glm::vec4 colour,
                           std::string caption, void (UIManager::*operation)() = nullptr,
                           std::string captionName = {}) {
    GameObject& button = Button(name, parent, place, colour, std::move(caption), operation, captionName);
    const std::string labelName = captionName.empty() ? button.name() + "Caption" : captionName;
    const float icon = std::min(84.f, place.size.y - 40.f);
    auto* label = button.transform().Find(labelName)->gameObject().GetComponent<engine::UIRect>();
    label->anchoredPosition = {icon / 2.f, 0.f};
    Picture(button.name() + "Icon", button, {{0.f, 0.5f}, {icon, icon}, {30.f + icon / 2.f, 0.f}}, "icon_video", kWhite)
        .raycastTarget = false;
    return button;
  }
  // A late-revealed secondary button: hidden until NoThanksButton shows it.
  GameObject& NoThanks(std::string name, GameObject& parent, glm::vec2 offset, void (UIManager::*operation)() = nullptr,
                       std::string captionName = {}) {
    GameObject& button = Button(std::move(name), parent, Centre({420.f, 110.f}, offset), kQuiet, "No thanks", operation,
                                std::move(captionName));
    button.SetActive(false);
    return button;
  }
  // A dialog: a dimmed screen with a white card in the middle and a title on the card.
  GameObject& Dialog(std::string name, GameObject& parent, glm::vec2 cardSize, std::string title,
                     std::string titleName = {}) {
    GameObject& screen = Screen(name, parent, false, true);
    GameObject& card = Node(name + "Card", screen, Centre(cardSize));
    card.AddComponent<engine::Image>("rounded", kWhite);
    Text(titleName.empty() ? name + "Title" : std::move(titleName), card,
         {{0.5f, 1.f}, {cardSize.x - 80.f, 140.f}, {0.f, -40.f}, {0.5f, 1.f}}, std::move(title), 80.f, kInk);
    return screen;
  }
  [[nodiscard]] GameObject& Card(GameObject& dialog) const {
    return dialog.transform().Find(dialog.name() + "Card")->gameObject();
  }
  [[nodiscard]] UIManager& manager() const { return *manager_; }
  [[nodiscard]] engine::Scene& scene() const { return scene_; }

 private:
  engine::Scene& scene_;
  UIManager* manager_;
};

}  // namespace art::screens
