// RewardItem: reading an entry and showing it on the segment.
#include "economy/reward_item.h"

#include "core/level_data/shop_items.h"
#include "economy/daily_reward_system.h"

#include "engine/core/log.h"

#include <charconv>
#include <set>

namespace {

constexpr const char* kDamagedLabel = "EMPTY";

// Empty pieces are kept and the result has at least one field, because the text after the last
// colon is added even when empty. "1:Skin:2" gives three fields, "0:" gives "0" and an empty one,
// and an empty entry gives one empty field.
std::vector<std::string> Fields(std::string_view entry) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t colon = entry.find(':', begin);
    fields.emplace_back(entry.substr(begin, colon == std::string_view::npos ? std::string_view::npos : colon - begin));
    if (colon == std::string_view::npos) return fields;
    begin = colon + 1;
  }
}

// `out` may already be written when this returns false: "-5" parses and fails only on the sign,
// "12x" stores 12 and fails because text is left over. Callers must drop the value on failure, as
// damaged() does by replacing the whole payout.
bool WholeNumber(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

RewardItem::Payout RewardItem::Read(std::string_view entry, int skins, int trails) {
  using Kind = Payout::Kind;
  const std::vector<std::string> fields = Fields(entry);
  Payout payout;
  payout.label = fields.size() > 1 ? fields[1] : "";
  auto damaged = [&payout] {
    payout = Payout{Kind::Nothing, 0, kDamagedLabel, true};
    return payout;
  };
  if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) return damaged();
  if (fields[0] == "0") {
    if (!WholeNumber(fields[1], payout.value)) return damaged();
    payout.kind = Kind::Money;
    return payout;
  }
  if (fields[0] == "1" || fields[0] == "2") {
    const bool skin = fields[0] == "1";
    if (fields.size() < 3 || !WholeNumber(fields[2], payout.value)) return damaged();
    // Index 0 is refused as well as an index at or past the count, so with 10 skins the entries
    // for 1 to 9 pay.
    if (payout.value < 1 || payout.value >= (skin ? skins : trails)) return damaged();
    payout.kind = skin ? Kind::Skin : Kind::Trail;
    return payout;
  }
  return payout;  // another kind: its label, and nothing to pay
}

RewardItem::Payout RewardItem::Read(std::string_view entry) {
  const auto counts = Kavrin::Tools::LevelEditor::Independent::CurrentShopItemCounts();
  return Read(entry, counts.skins, counts.trails);
}

void RewardItem::Start() {
  DailyRewardSystem* wheel = dailyRewardSystem.get();
  if (wheel == nullptr) return;
  wheel->LoadItemList();  // whichever starts first, the wheel or a segment
  // An itemID outside the list leaves an empty entry, which Read reports as damaged, so the
  // segment shows the damage label instead of reading past the list.
  _dataVal = itemID >= 0 && itemID < static_cast<int>(wheel->itemList.size())
                 ? wheel->itemList[static_cast<size_t>(itemID)]
                 : std::string();
  _dataValArray = Fields(_dataVal);
  const Payout reward = payout();
  if (reward.damaged) {
    // Shared by all segments and kept across scene loads, keyed by index and entry: the same bad
    // pair is logged once, a changed entry again.
    static std::set<std::string> reported;
    if (reported.insert(std::to_string(itemID) + "=" + _dataVal).second)
      engine::LogWarn("SPINNER_SEGMENT_BAD", "wheel segment " + std::to_string(itemID) + " has the entry \"" +
                                                 _dataVal + "\", which pays nothing sensible; it pays nothing");
  }
  if (engine::Label* label = _itemValue.get()) label->text = reward.label;
  if (engine::Image* image = _itemImage.get()) {
    const std::vector<std::string>* pictures = reward.kind == Payout::Kind::Skin    ? &wheel->rewardSkinImage
                                               : reward.kind == Payout::Kind::Trail ? &wheel->rewardTrailImage
                                                                                    : nullptr;
    // The picture lists begin with item 1, so skin 2 takes rewardSkinImage[1]. Read lets no item
    // below 1 through, which keeps the index from going negative; a list too short for the item
    // falls back to the money picture.
    const bool picture = pictures != nullptr && reward.value - 1 < static_cast<int>(pictures->size());
    image->sprite = picture ? (*pictures)[static_cast<size_t>(reward.value - 1)] : wheel->rewardMoneyImage;
    // An item's picture shows its own colours; the money shape keeps the segment's tint.
    if (picture) image->color = glm::vec4(1.f);
  }
}
