#include "engine/platform/device_info.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace engine::platform {
namespace {

// The number after the ':' of the first line starting with `key`, or every such line's
// largest with `all`.
double ProcField(const char* path, const std::string& key, bool all) {
  std::ifstream in(path);
  std::string line;
  double best = 0.0;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    char* end = nullptr;
    const double value = std::strtod(line.c_str() + colon + 1, &end);
    best = std::max(best, value);
    if (!all) break;
  }
  return best;
}

}  // namespace

DeviceInfo ReadDeviceInfo() {
  DeviceInfo info;
  info.memoryMB = static_cast<int>(ProcField("/proc/meminfo", "MemTotal", false) / 1024.0);
  info.processorMHz = static_cast<int>(ProcField("/proc/cpuinfo", "cpu MHz", true));
  return info;
}

}  // namespace engine::platform
