// ItemPacks: the offer packs. Their names are written verbatim into settings keys
// ("MegaPack_Level_0") and analytics event names ("RW_StartAs_MegaPack"), so the names and
// values are part of the stored format and never change.
#pragma once

#include <cstdint>

namespace Kavrin::Core {

enum class ItemPacks : std::int32_t {
  MegaPack = 0,
  SinglePack = 1,
  MultiShotPack = 2,
};

// "MegaPack", "SinglePack" or "MultiShotPack"; empty for a value outside the enum.
[[nodiscard]] constexpr const char* ItemPackName(ItemPacks pack) {
  switch (pack) {
    case ItemPacks::MegaPack: return "MegaPack";
    case ItemPacks::SinglePack: return "SinglePack";
    case ItemPacks::MultiShotPack: return "MultiShotPack";
  }
  return "";
}

}  // namespace Kavrin::Core
