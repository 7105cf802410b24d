// DeviceQualitySetter: the one-time choice on creation.
#include "core/services/device_quality_setter.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"

#include "engine/core/json.h"
#include "engine/services/analytics.h"
#include "engine/world/world.h"

namespace Kavrin::Core {
namespace {

constexpr int kMediumLowMemoryAboveMB = 2048;  // more than this and up to the next: medium-low
constexpr int kMediumLowMemoryUpToMB = 5120;
constexpr int kSlowProcessorBelowMHz = 2200;
constexpr float kLowQualityFixedStep = 0.0333334f;  // 30 physics steps a second
constexpr int kLevelBeforeGameData = -1;

}  // namespace

void DeviceQualitySetter::Awake() {
  const GameContext& context = Context();
  // Only Android phones are judged.
  if (!context.isAndroid) return;
  const int memory = context.deviceMemoryMB;
  const int processor = context.processorMHz;
  // A figure the platform does not tell (0: a browser never gives the processor speed, most
  // give no memory) is not held against the phone: judged by it, every phone would look slow.
  const bool memoryKnown = memory > 0;
  const bool processorKnown = processor > 0;
  const bool mediumLowMemory = memoryKnown && memory > kMediumLowMemoryAboveMB && memory <= kMediumLowMemoryUpToMB;
  const bool slowProcessor = processorKnown && processor < kSlowProcessorBelowMHz;
  // The processor test sits in the first branch, so a slow phone with little memory
  // still gets medium-low.
  if (mediumLowMemory || slowProcessor) {
    GraphicsQualityPreset = MEDIUM_LOW_QUALITY;
    SetQualityMediumLow();
  } else if (memoryKnown && memory <= kMediumLowMemoryAboveMB) {
    GraphicsQualityPreset = LOW_QUALITY;
    SetQualityLow();
  } else {
    return;
  }
  // The reported index is the medium-low one whichever preset was chosen.
  if (context.analytics == nullptr) return;
  const int level = CORE::Data != nullptr ? CORE::Data->LastLevel() + 1 : kLevelBeforeGameData;
  context.analytics->Custom("device_quality_setting", level,
                            {{"quality_index", MEDIUM_LOW_QUALITY}, {"memory", memory}, {"processor", processor}});
}

void DeviceQualitySetter::SetQualityLow() {
  IsLowQuality = true;
  VSync = false;
  world().time.SetFixedDeltaTime(kLowQualityFixedStep);
}

void DeviceQualitySetter::SetQualityMediumLow() {
  IsMediumLowQuality = true;
  VSync = false;
  world().time.SetFixedDeltaTime(kLowQualityFixedStep);
}

}  // namespace Kavrin::Core
