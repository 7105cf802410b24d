// Native remote configuration source: the whole file at a path, or nothing.
#include "engine/platform/remote_config_source.h"

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace engine::platform {

std::optional<std::string> LoadRemoteConfigText(const std::string& path) {
  if (path.empty()) return std::nullopt;
  FileRead file = ReadRegularFile(path, kMaxRemoteConfigBytes);
  if (!file.ok()) {
    LogWarn(file.status == FileRead::Status::Refused ? "REMOTE_CONFIG_REFUSED" : "REMOTE_CONFIG_UNREADABLE",
            "remote configuration '" + path + "' " + file.whyNot + "; using defaults for every value");
    return std::nullopt;
  }
  return std::move(file.bytes);
}

}  // namespace engine::platform
