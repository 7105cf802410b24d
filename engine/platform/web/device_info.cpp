/*
 * Fills in the web build's device facts: the browser's memory figure, and an OS judged from user
 * agent, platform hint and touch points together.
 */
#include "engine/platform/device_info.h"

#include "engine/platform/web/js_imports.h"

#include <array>
#include <string_view>

namespace engine::platform {

DeviceInfo ReadDeviceInfo() {
  DeviceInfo info;
  info.memoryMB = digitrunner_device_memory_mb();
  std::array<char, 1024> text{};
  digitrunner_device_browser(text.data(), static_cast<int>(text.size()));
  const std::string_view both(text.data());
  // An agent of 1023 bytes or more fills the buffer and cuts off the newline: all of it is then
  // agent, the hint empty.
  const auto split = both.find('\n');
  const std::string_view agent = both.substr(0, split);
  const std::string_view hint = split == std::string_view::npos ? std::string_view{} : both.substr(split + 1);
  info.os = OsFromBrowser(agent, hint, digitrunner_device_touch_points());
  return info;
}

}  // namespace engine::platform
