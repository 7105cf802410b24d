// What the machine says about itself, for the game's graphics-quality choice. Figures the
// platform does not tell are 0.
//   native  memory from /proc/meminfo, processor speed from /proc/cpuinfo (the fastest core)
//   web     navigator.deviceMemory (a coarse figure in GB, Chromium only); no processor speed
#pragma once

namespace engine::platform {

struct DeviceInfo {
  int memoryMB = 0;
  int processorMHz = 0;
};

[[nodiscard]] DeviceInfo ReadDeviceInfo();

}  // namespace engine::platform
