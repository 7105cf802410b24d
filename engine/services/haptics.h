// Haptics: the local backend of the haptics library. A preset is one of nine fixed feelings
// (selection, success, ..., soft impact). Playing one writes a "haptic" event to the event
// log on every platform,
//   {"type":"haptic","preset":"RigidImpact"}
// and hands the preset's vibration pattern to the vibrator the app installs (on the web the
// browser's vibration API, engine/platform/vibration.h; natively nothing moves).
// The device knows nothing of the player's vibration switch: the game checks it first.
// Left out: intensity and sharpness controls, continuous haptics, throttling (callers
// throttle their own hit feedback).
#pragma once

#include <functional>
#include <optional>
#include <span>

namespace engine {

class EventLog;

// Values as the game passes them.
enum class HapticPreset : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};
inline constexpr int kHapticPresetCount = 9;

// "Selection", ..., "SoftImpact": the name written to the event log.
const char* ToString(HapticPreset preset);
// The preset of a game value 0..8; nullopt outside.
std::optional<HapticPreset> HapticPresetFromInt(int value);
// Vibrate/pause durations in ms, starting with a vibration; short enough not to blur
// into each other when hits come every few frames.
std::span<const int> VibrationPattern(HapticPreset preset);

class HapticsDevice {
 public:
  using Vibrator = std::function<void(std::span<const int> patternMs)>;

  // `log` must outlive the device. Without a vibrator only the event is written.
  explicit HapticsDevice(EventLog& log, Vibrator vibrator = {});

  void Play(HapticPreset preset);
  // A raw game value; outside 0..8 logs HAPTIC_PRESET_UNKNOWN and plays nothing.
  void Play(int preset);

  [[nodiscard]] int playCount() const { return playCount_; }
  [[nodiscard]] std::optional<HapticPreset> lastPreset() const { return last_; }

 private:
  EventLog& log_;
  Vibrator vibrator_;
  int playCount_ = 0;
  std::optional<HapticPreset> last_;
};

}  // namespace engine
