// A world with a phone-sized screen and helpers to build UI trees and touch them.
#pragma once

#include "engine/ui/ui.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

inline void ExpectBox(const UIBox& actual, glm::vec2 min, glm::vec2 max, float eps = 1e-3f) {
  EXPECT_NEAR(actual.min.x, min.x, eps);
  EXPECT_NEAR(actual.min.y, min.y, eps);
  EXPECT_NEAR(actual.max.x, max.x, eps);
  EXPECT_NEAR(actual.max.y, max.y, eps);
}

class UIFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  World world;

  // 540 x 960: half the reference, so canvas units and pixels differ and y flips.
  UIFixture() { world.input.SetScreenSize(540, 960); }

  GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject& root = world.scene.CreateObject(name);
    root.AddComponent<Canvas>(glm::vec2(1080, 1920), sortOrder);
    return root;
  }
  // A fixed-size object pinned at `anchor` of its parent.
  GameObject& MakeRect(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 position = glm::vec2(0.f)) {
    GameObject& o = world.scene.CreateObject(name, &parent.transform());
    o.AddComponent<UIRect>(anchor, size, position);
    return o;
  }
  // An Image + Button; counts clicks into `clicks`.
  Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size, int& clicks) {
    GameObject& o = MakeRect(name, parent, anchor, size);
    o.AddComponent<Image>("rounded");
    Button& b = o.AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Centre of an object in screen pixels.
  static glm::vec2 Centre(const GameObject& o) { return o.GetComponent<UIRect>()->screenBox().center(); }

  void Down(glm::vec2 p, int finger = 0) { world.input.QueueFingerDown(finger, p); }
  void Move(glm::vec2 p, int finger = 0) { world.input.QueueFingerMove(finger, p); }
  void Up(glm::vec2 p, int finger = 0) { world.input.QueueFingerUp(finger, p); }
  void Frame() { world.Frame(kFrame); }
  void Tap(glm::vec2 p) {
    Down(p);
    Frame();
    Up(p);
    Frame();
  }
};

}  // namespace engine::testing
