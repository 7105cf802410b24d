// Haptics: preset names, the vibration pattern table and the device.
#include "engine/services/haptics.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/event_log.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

struct PresetRow {
  const char* name;
  std::vector<int> patternMs;
};

// Impacts are single pulses scaled by weight; the notification presets are small rhythms a
// thumb can tell apart (success: two quick taps, warning: long-short, failure: three taps).
const std::array<PresetRow, kHapticPresetCount>& PresetTable() {
  static const std::array<PresetRow, kHapticPresetCount> table = {{
      {"Selection", {8}},
      {"Success", {20, 60, 30}},
      {"Warning", {40, 80, 20}},
      {"Failure", {30, 50, 30, 50, 60}},
      {"LightImpact", {10}},
      {"MediumImpact", {20}},
      {"HeavyImpact", {35}},
      {"RigidImpact", {12}},
      {"SoftImpact", {6}},
  }};
  return table;
}

}  // namespace

const char* ToString(HapticPreset preset) { return PresetTable()[static_cast<int>(preset)].name; }

std::optional<HapticPreset> HapticPresetFromInt(int value) {
  if (value < 0 || value >= kHapticPresetCount) return std::nullopt;
  return static_cast<HapticPreset>(value);
}

std::span<const int> VibrationPattern(HapticPreset preset) { return PresetTable()[static_cast<int>(preset)].patternMs; }

HapticsDevice::HapticsDevice(EventLog& log, Vibrator vibrator) : log_(log), vibrator_(std::move(vibrator)) {}

void HapticsDevice::Play(HapticPreset preset) {
  ++playCount_;
  last_ = preset;
  log_.Write("haptic", {{"preset", ToString(preset)}});
  if (vibrator_) vibrator_(VibrationPattern(preset));
}

void HapticsDevice::Play(int preset) {
  const std::optional<HapticPreset> known = HapticPresetFromInt(preset);
  if (!known) {
    LogWarn("HAPTIC_PRESET_UNKNOWN", "haptic preset " + std::to_string(preset) + " is not 0..8; nothing played");
    return;
  }
  Play(*known);
}

}  // namespace engine
