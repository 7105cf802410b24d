// Native remote configuration source: the whole file at a path, or nothing.
#include "engine/platform/remote_config_source.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::platform {

std::optional<std::string> LoadRemoteConfigText(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    LogWarn("REMOTE_CONFIG_UNREADABLE", "cannot open remote configuration '" + path + "' (" +
                                            std::strerror(errno) + "); using defaults for every value");
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // A directory opens but fails to read (EISDIR).
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    LogWarn("REMOTE_CONFIG_UNREADABLE", "cannot read remote configuration '" + path + "' (" +
                                            std::strerror(error) + "); using defaults for every value");
    return std::nullopt;
  }
  return text;
}

}  // namespace engine::platform
