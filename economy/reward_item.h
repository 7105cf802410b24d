// RewardItem: one segment of the reward wheel. Its entry of Spinner_Reward_Sort is fields
// split at ':' — the kind, the label, and for skins and trails the item index:
//   "0:750"          money: the label is the amount, it pays the amount
//   "1:Skin:2"       skin 2: the label and the skin's picture; it pays the skin (as owned)
//   "2:Trail:1"      trail 1, the same for trails
//   "3:Pas"          any other kind: the label, the money picture, it pays nothing
// An entry that says none of these sensibly (missing fields, an amount that is not a whole
// number of at least 0, an item the shop lacks) is damage: logged once (SPINNER_SEGMENT_BAD),
// the segment pays nothing and its label says so ("EMPTY").
// Child 0 carries the label, child 1 the picture; the segment's sensor (tagged "Kol") lies
// below it, so the ticker finds its segment from the sensor it touched last.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <string>
#include <string_view>
#include <vector>

class DailyRewardSystem;

class RewardItem : public engine::Component {
 public:
  struct Payout {
    enum class Kind { Money, Skin, Trail, Nothing } kind = Kind::Nothing;
    int value = 0;  // the amount, or the item index
    std::string label;
    bool damaged = false;
  };

  int itemID = 0;  // the segment's index, 0 to 13
  engine::Ref<DailyRewardSystem> dailyRewardSystem;
  engine::Ref<engine::Image> _itemImage;
  engine::Ref<engine::Label> _itemValue;
  std::vector<std::string> _dataValArray;
  std::string _dataVal;

  void Start() override;
  [[nodiscard]] const std::string& GetSegmentData() const { return _dataVal; }
  [[nodiscard]] Payout payout() const { return Read(_dataVal); }

  // What an entry pays; `skins` and `trails` count the shop's items (0 and up).
  [[nodiscard]] static Payout Read(std::string_view entry, int skins, int trails);
  [[nodiscard]] static Payout Read(std::string_view entry);  // with the live shop's counts
};
