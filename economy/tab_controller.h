// The shop's tab strip. TabController moves the tapped tab in front of its siblings (tabs
// overlap like folder tabs, and later siblings draw over earlier ones); TabButtonAnimation is
// the animation of one tab button with its two clips, "openShopButton" and "closeShopButton",
// whose look art/ gives through `onPlay`.
#pragma once

#include "engine/scene/scene.h"

#include <functional>
#include <string>
#include <string_view>

class TabController : public engine::Component {
 public:
  int tabCount = 0;

  void SetTabFront(engine::GameObject& tabObject) const { tabObject.transform().SetSiblingIndex(tabCount); }
};

class TabButtonAnimation : public engine::Component {
 public:
  std::function<void(std::string_view clip)> onPlay;
  std::string lastClip;  // the clip played last, for scripts and tests

  void Play(std::string_view clip) {
    lastClip = std::string(clip);
    if (onPlay) onPlay(clip);
  }
};
