#include "engine/platform/device_info.h"

#include "engine/platform/web/js_imports.h"

namespace engine::platform {

DeviceInfo ReadDeviceInfo() {
  DeviceInfo info;
  info.memoryMB = digitrunner_device_memory_mb();
  return info;
}

}  // namespace engine::platform
