// Haptics device: every preset's event name and pattern reaches the log and the vibrator;
// unknown raw values play nothing.
#include "engine/services/haptics.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/event_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(HapticsDevice, EveryPresetWritesItsNameAndVibratesItsPattern) {
  const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                         "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
  EventLog log;
  EventCapture events(log);
  std::vector<std::vector<int>> patterns;
  HapticsDevice device(log, [&](std::span<const int> ms) { patterns.emplace_back(ms.begin(), ms.end()); });

  for (int value = 0; value < kHapticPresetCount; ++value) device.Play(value);

  const std::vector<Json> haptics = events.OfType("haptic");
  ASSERT_EQ(haptics.size(), 9u);
  ASSERT_EQ(patterns.size(), 9u);
  for (int value = 0; value < kHapticPresetCount; ++value) {
    EXPECT_EQ(haptics[value]["preset"], names[value]);
    ASSERT_FALSE(patterns[value].empty()) << names[value];
    // Odd entries are vibrations and must move the motor; nothing may be long enough to
    // blur into the next hit.
    for (size_t i = 0; i < patterns[value].size(); i += 2) EXPECT_GT(patterns[value][i], 0);
    int total = 0;
    for (int ms : patterns[value]) total += ms;
    EXPECT_LE(total, 250) << names[value];
  }
  EXPECT_EQ(device.playCount(), 9);
  EXPECT_EQ(device.lastPreset(), HapticPreset::SoftImpact);
}

TEST(HapticsDevice, UnknownRawPresetPlaysNothing) {
  EventLog log;
  EventCapture events(log);
  int vibrations = 0;
  HapticsDevice device(log, [&](std::span<const int>) { ++vibrations; });
  LogCapture logs;

  device.Play(9);
  device.Play(-1);

  EXPECT_EQ(logs.Count("HAPTIC_PRESET_UNKNOWN"), 2);
  EXPECT_TRUE(events.OfType("haptic").empty());
  EXPECT_EQ(vibrations, 0);
  EXPECT_EQ(device.playCount(), 0);
}

TEST(HapticsDevice, WithoutVibratorStillRecordsThePreset) {
  EventLog log;
  EventCapture events(log);
  HapticsDevice device(log);
  device.Play(HapticPreset::RigidImpact);
  ASSERT_EQ(events.OfType("haptic").size(), 1u);
  EXPECT_EQ(events.OfType("haptic")[0]["preset"], "RigidImpact");
}

}  // namespace
}  // namespace engine
