// ItemTypes: what an offer item gives (start value, bullet value, multishot). The number is
// part of the stored offer-level keys ("MegaPack_Level_0"), so the values never change.
#pragma once

#include <cstdint>

namespace Kavrin::Core {

enum class ItemTypes : std::int32_t {
  StartCount = 0,
  BulletCount = 1,
  MultiShot = 2,
};

}  // namespace Kavrin::Core
