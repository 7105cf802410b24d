// UpgradeController: the five upgrade buttons of the main panel, reached as Instance. Each
// upgrade has a displayed level 1 to 20 that the player raises one step at a time, paying money
// or, when the money is short, watching a rewarded advert. By upgrade index:
//
//   index  upgrade       prices (remote list)         effect level rises by      player call
//   0      bullet count  UpgradePrice_Bullet_Count    Bullet_Upgrade_Increase_Value  UpgradeValuesSet(3)
//   1      income        UpgradePrice_Income          1                          (read on the track)
//   2      start count   UpgradePrice_Start_Count     StartCount_Upgrade_Increase_Value  (0), after the dollar
//   3      fire rate     UpgradePrice_FireRate        1                          next load; advert: (1)
//   4      range         UpgradePrice_Range           1                          next load; advert: (2)
//
// Keys: "upgrade<i>_levelbutton" (displayed level, price index) and "upgrade<i>_level" (the
// effect level the player reads). At displayed level N (1..19) the next step costs entry N − 1
// of the list; level 20 shows "MAX", turns grey and takes no taps.
//
// A button has two faces: the price face (coin and price) and the advert face (a video icon).
// A redraw turns it to the advert face when the money is short; only an advert purchase turns
// it back (a scene load restores the faces the scene was built with). Whichever face shows, a
// tap calls UpgradeButton, which decides between buying and the advert.
//
// A price list too short for a level, or holding a negative price, leaves that level
// unpriceable: the button reads "MAX" and cannot be bought (UPGRADE_PRICE_MISSING, once per
// upgrade). An advert that is refused, skipped or never answers changes nothing.
// Scene set-up (art/upgrade_buttons.cpp): five entries in every list, in upgrade-index order.
#pragma once

#include "player/feedback_sequence.h"

#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

class UpgradeController : public engine::Component {
 public:
  static constexpr int kUpgradeCount = 5;
  // A button's background as the renderer draws it: a named shape in a colour.
  struct Sprite {
    std::string name = "rounded";
    glm::vec4 colour{0.6f, 0.6f, 0.6f, 1.f};
  };

  static inline UpgradeController* Instance = nullptr;

  // --- scene set-up ---
  std::string dollarSignPrefab;                               // template of the falling dollar sign (start count)
  engine::Ref<engine::ParticleSystem> levelUpParticle;        // bullet count and start count
  engine::Ref<engine::ParticleSystem> incomeUpgradeParticle;  // income
  engine::Ref<Kavrin::Scripts::Main::FeedbackSequence> upgradeFeedback;  // with either particle
  std::vector<engine::Ref<engine::Label>> moneyText;                     // price label of each button
  std::vector<engine::Ref<engine::Label>> lvlText;                       // "Lv N" of each button
  std::vector<engine::Ref<engine::Button>> upgradeButtons;
  std::vector<engine::ObjectRef> priceButtons;  // the price face of each button
  std::vector<engine::ObjectRef> videoButtons;  // the advert face of each button
  std::vector<engine::ObjectRef> grayFilterObjects;
  std::vector<Sprite> grayBgSprites;
  int maxUpgradeLevel = 20;

  // --- state ---
  std::vector<int> powerCosts, incomeCosts, startCountCosts, fireRateCosts, rangeCosts;  // read at start
  int _lastSelectedUpgrade = 3;  // waiting for an advert's answer

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Bound to button i.
  void UpgradeButton(int upgradeIndex);
  // Redraws the five buttons; with isAnim, punches button upgradeIndex.
  void SetActiveUpgrades(int upgradeIndex, bool isAnim);
  // The rewarded advert's answer: 1 grants the step of _lastSelectedUpgrade.
  void UpgradeRewardedCallBack(int val);

  // What the next step from displayed level `level` costs: nothing for level 20 and above, or
  // for a level the list cannot price. An index outside 0..4 costs 9999.
  [[nodiscard]] std::optional<int> Price(int upgradeIndex, int level) const;
  // The displayed level and effect level of upgrade i as stored.
  [[nodiscard]] static int DisplayedLevel(int upgradeIndex);
  [[nodiscard]] static int EffectLevel(int upgradeIndex);
  // Whether button i shows its advert face.
  [[nodiscard]] bool ShowsAdvertFace(int upgradeIndex) const;

 private:
  void SetDefaults();
  [[nodiscard]] const std::vector<int>* Costs(int upgradeIndex) const;
  [[nodiscard]] int Increment(int upgradeIndex) const;
  // Adds the increment of i to the stored effect level and returns the new level.
  int RaiseEffectLevel(int upgradeIndex);
  void PlayLevelUp(const engine::Ref<engine::ParticleSystem>& particle);
  void DollarEffect();

  mutable std::array<bool, kUpgradeCount> warnedUnpriced_{};
};
