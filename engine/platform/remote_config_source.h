// Where the remote configuration text comes from in this build.
//   native  the file at `path` (empty path: none; unreadable: REMOTE_CONFIG_UNREADABLE)
//   web     globalThis.digitrunnerRemoteConfigText, set by the page after it fetched
//           remote_config.json beside itself (path ignored; null or undefined: none)
// Parsing is RemoteConfig::FromJsonText (engine/services/remote_config.h).
#pragma once

#include <optional>
#include <string>

namespace engine::platform {

[[nodiscard]] std::optional<std::string> LoadRemoteConfigText(const std::string& path);

}  // namespace engine::platform
