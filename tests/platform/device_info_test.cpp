// The machine's own figures reach the game (Linux: /proc).
#include "engine/platform/device_info.h"

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

TEST(DeviceInfo, LinuxReportsItsMemoryInMegabytes) {
  const DeviceInfo info = ReadDeviceInfo();
  EXPECT_GT(info.memoryMB, 64);
  EXPECT_LT(info.memoryMB, 64 * 1024 * 1024);  // MB, not kB
  EXPECT_GE(info.processorMHz, 0);             // virtual machines may not say
}

}  // namespace
}  // namespace engine::platform
