// What the machine says about itself, for the game's graphics-quality choice and the platform
// rules (the Android variants of the remote keys). Figures the platform does not tell are 0.
//   native  memory from /proc/meminfo, processor speed from /proc/cpuinfo (the fastest core);
//           a desktop, never a phone
//   web     the phone's system from the browser (OsFromBrowser), navigator.deviceMemory (a
//           coarse figure in GB, Chromium only); no processor speed
#pragma once

#include <string_view>

namespace engine::platform {

enum class DeviceOs { Other, Android, IOS };

struct DeviceInfo {
  DeviceOs os = DeviceOs::Other;
  int memoryMB = 0;
  int processorMHz = 0;
};

[[nodiscard]] DeviceInfo ReadDeviceInfo();

// The system a browser runs on, from what it says: `userAgent` (navigator.userAgent),
// `platformHint` (navigator.userAgentData.platform where there is one, else
// navigator.platform) and `maxTouchPoints`. An iPad in desktop mode calls itself a Mac; only
// its touch screen gives it away.
[[nodiscard]] DeviceOs OsFromBrowser(std::string_view userAgent, std::string_view platformHint, int maxTouchPoints);

[[nodiscard]] const char* DeviceOsName(DeviceOs os);  // "android", "ios", "other"

}  // namespace engine::platform
