// ShopController: the shop of skins, trails, money symbols and pets. So far only the money
// symbol choice that every number's digit display reads; the shop screens complete it.
#pragma once

#include "engine/scene/component.h"

class ShopController : public engine::Component {
 public:
  static inline ShopController* instance = nullptr;

  int selectedMoneyPanelItem = 0;
  int previewMoneyPanelItemIndex = -1;  // money symbol being previewed, −1 for none

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  [[nodiscard]] int GetSelectedMoney() const {
    return previewMoneyPanelItemIndex != -1 ? previewMoneyPanelItemIndex : selectedMoneyPanelItem;
  }
};
